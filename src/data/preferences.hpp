#pragma once
// The player's preferences that the settings file does not hold: one side
// file beside it (user data folder + "/Preferences.txt"), a line
// "key = value" each (docs/preferences.md). Options to come join this file;
// keys this version does not know are kept as they were read and written
// back, so a newer game's choices survive an older one.

#include <string>
#include <utility>
#include <vector>

namespace gb {

class AppServices;

struct Preferences {
  // A bomb's blast shakes the board and flashes the screen.
  bool screenShake = true;
  // Music plays, at this share of the game's volume (0 to 1).
  bool music = true;
  float musicVolume = 0.6f;
  // Beams, beacons, bombs and teams told apart by shapes and patterns too.
  bool colourBlind = false;
  // Lines of keys this version does not know, in file order.
  std::vector<std::pair<std::string, std::string>> others;

  static std::string Path(const AppServices& services);
  // The defaults when the file is missing; a line that is not "key = value"
  // or a value that does not read is passed over, leaving that default.
  static Preferences Load(AppServices& services);
  // Written atomically, like every save; false (and logged) on failure.
  bool Save(AppServices& services) const;

  static Preferences Parse(const std::string& text);
  std::string Text() const;

  bool operator==(const Preferences&) const = default;
};

}  // namespace gb
