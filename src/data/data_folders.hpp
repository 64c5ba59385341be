#pragma once
// Where the desktop game finds its packaged data (examples and campaign
// maps). An installed game reads PREFIX/share/gridbeam next to its
// PREFIX/bin; a game run from its build tree reads the build's own data
// folder, which the build fills with a copy of data/ and the compiled
// campaign. The source tree is never read at run time.

#include <filesystem>
#include <string>

namespace gb {

// `executable` is the running program's path. An installed layout next to it
// wins; otherwise the build tree's folder, when it exists; otherwise the
// folder the build would install to.
std::string PackagedDataFolder(const std::filesystem::path& executable, const std::string& buildDataFolder,
                               const std::string& installDataFolder);

// The running program's own path (the link /proc/self/exe where there is
// one, else argv[0] made absolute).
std::filesystem::path RunningExecutable(const char* argv0);

}  // namespace gb
