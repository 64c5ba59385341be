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

}  // namespace gb
