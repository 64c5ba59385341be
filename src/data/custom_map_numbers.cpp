#include "data/custom_map_numbers.hpp"

#include <set>
#include <string>

#include "data/save_system.hpp"
#include "engine/app_services.hpp"

namespace gb {

namespace {

// The numbers of the files named as the game names custom maps ("Map7.gsv":
// no sign, no leading zero), read once from the folder's listing.
std::set<int> MapNumbers(AppServices& services) {
  const std::string folder = SaveSystem::CustomMapFolder(services);
  FileSystem& files = services.files();
  if (!files.IsDirectory(folder)) files.CreateDirectories(folder);
  std::set<int> numbers;
  const std::string prefix = "Map", suffix = ".gsv";
  for (const std::string& name : files.ListFiles(folder)) {
    if (name.size() <= prefix.size() + suffix.size() || name.compare(0, prefix.size(), prefix) != 0 ||
        name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
      continue;
    const std::string digits = name.substr(prefix.size(), name.size() - prefix.size() - suffix.size());
    if (digits.size() > 7 || digits[0] == '0' || digits.find_first_not_of("0123456789") != std::string::npos) continue;
    numbers.insert(std::stoi(digits));
  }
  return numbers;
}

}  // namespace

int NewCustomMapNumber(AppServices& services) {
  const std::set<int> taken = MapNumbers(services);
  int n = 1;
  while (taken.count(n)) ++n;
  return n;
}

int HighestCustomMapNumber(AppServices& services) {
  const std::set<int> taken = MapNumbers(services);
  return taken.empty() ? 0 : *taken.rbegin();
}

}  // namespace gb
