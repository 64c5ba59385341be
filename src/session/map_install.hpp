#pragma once
// Puts a map file given on the command line (a .gsv file or the text form of
// a map) into a user-data folder as custom map `number`, so that the level
// player can open it like any custom map. The file itself is only read.

#include <string>

#include "engine/app_services.hpp"

namespace gb {

// False, with the reason, when the file cannot be read, is not a map, or
// cannot be stored.
bool InstallMapFile(AppServices& services, const std::string& path, int number, std::string* why);

}  // namespace gb
