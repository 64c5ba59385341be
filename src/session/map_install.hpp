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

// Sets the game up to edit the map file `path` in the editor (gridbeam --edit):
// a temporary user-data folder of its own holding copies of the player's
// settings and progress (the language, the tiles the player's stars open)
// and, when the file reads as a map, the map as custom map 1, which the
// editor's test plays read; the shared state names the file and custom
// map 1. A file that cannot be read is left as it is: the editor opens a
// fresh map and says why. Returns the folder, or nothing with the reason
// when none can be made.
std::string StartEditingMapFile(AppServices& services, const std::string& path, std::string* why);

}  // namespace gb
