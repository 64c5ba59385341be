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
