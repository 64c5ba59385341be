#pragma once
// Deleting a custom map. Custom maps are numbered 1 to the number of files
// without a gap (a gap would hide the last map from the list), so each map
// above the deleted one moves down one number: its file is renamed and the
// number inside it rewritten, so that the editor saves it back to the same
// file.

#include <string>

namespace gb {

class AppServices;

// False, with the reason, when map `number` is not there or a file cannot
// be moved; the maps already moved stay moved.
bool DeleteCustomMap(AppServices& services, int number, std::string* why);

}  // namespace gb

namespace gb {

class MapFormat;

// A map from a share code as a new custom map at the lowest free number:
// a map of the player's own from now on (not of the campaign, not won, no
// record), its texts held to the editor's limits. Its number, or 0 with the
// reason when the map is not one the editor could make or its file cannot
// be written (nothing is written then).
int ImportSharedMap(AppServices& services, MapFormat map, std::string* why);

}  // namespace gb
