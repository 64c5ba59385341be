#pragma once
// Puts a map file given on the command line (a .gsv file or the text form of
// a map) among the app services' files as custom map `number`, so that the
// level player can open it like any custom map. The file itself is only
// read, through `source` (the disk, where the user's file lies).

#include <string>

#include "engine/app_services.hpp"

namespace gb {

// False, with the reason, when the file cannot be read, is not a map, or
// cannot be stored.
bool InstallMapFile(const FileSystem& source, const std::string& path, AppServices& services, int number,
                    std::string* why);

}  // namespace gb
