/*
 * Looks for the packaged data beside the executable first, then in the build tree, and falls back
 * to the install folder without testing that it exists.
 */
#include "data/data_folders.hpp"

namespace gb {

namespace fs = std::filesystem;

std::string PackagedDataFolder(const fs::path& executable, const std::string& buildDataFolder,
                               const std::string& installDataFolder) {
  std::error_code ec;
  // For /opt/g/bin/game this gives /opt/g/share/gridbeam; the ".." is resolved in the text of the
  // path, not on disk.
  const fs::path installedNextToUs = (executable.parent_path() / ".." / "share" / "gridbeam").lexically_normal();
  if (fs::is_directory(installedNextToUs / "CampaignMaps", ec)) return installedNextToUs.string();
  if (!buildDataFolder.empty() && fs::is_directory(buildDataFolder, ec)) return buildDataFolder;
  return installDataFolder;
}

fs::path RunningExecutable(const char* argv0) {
  std::error_code ec;
  fs::path self = fs::read_symlink("/proc/self/exe", ec);
  if (!ec && !self.empty()) return self;
  return fs::absolute(argv0 ? fs::path(argv0) : fs::path(), ec);
}

}  // namespace gb
