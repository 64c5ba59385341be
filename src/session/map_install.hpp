#pragma once
// Puts a map file given on the command line (a .gsv file or the text form of
// a map) among the app services' files as custom map `number`, so that the
// level player can open it like any custom map. The file itself is only
// read, through `source` (the disk, where the user's file lies).

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/app_services.hpp"

namespace gb {

// The map a file holds, as the bytes of its .gsv form: a .gsv file as it
// is, any other file read as the text form. None, with the reason, when the
// file cannot be read or does not hold a map.
std::optional<std::vector<uint8_t>> ReadMapFile(const FileSystem& source, const std::string& path, std::string* why);

// Stores such bytes as custom map `number`; false, with the reason, when
// they cannot be stored or read back.
bool InstallMap(const std::vector<uint8_t>& gsv, AppServices& services, int number, std::string* why);

// Both of the above.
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
