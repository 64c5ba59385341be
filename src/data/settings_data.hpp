#pragma once
// The player's options (a component of the main menu), stored in the
// settings file.

#include <string>

#include "engine/component.hpp"

namespace gb {

class AppServices;
class SettingsFormat;

class SettingsData : public ComponentBase<SettingsData> {
 public:
  SettingsData() { updates_ = false; }

  bool soundon = true;
  float soundvolume = kDefaultVolume;  // mixer level in decibels; -80 is silence
  std::string loadedlanguage = "English";
  std::string version;  // the version text when the settings were first made
  float buttonsize = 1;  // a value below 0.5 is replaced by 1 where it is used

  static constexpr float kDefaultVolume = -20;

  // Reads the settings file; without one, takes the defaults (this
  // version's text) and writes the file at once.
  void LoadSettings();
  void LoadSettings(AppServices& services);
  void SaveSettings();
  bool SaveSettings(AppServices& services) const;
  void EraseSettings();
  bool EraseSettings(AppServices& services);

  void SetDefaults(const std::string& versionText);
  void CopyFrom(const SettingsFormat& file);
  SettingsFormat ToFormat() const;
};

}  // namespace gb
