/*
 * Holds the settings in memory and copies them to and from their file form. Loading takes either
 * all values from the file or all defaults, never a mix. The calls without arguments pass
 * services() to the overloads that do the work.
 */
#include "data/settings_data.hpp"

#include "data/save_system.hpp"
#include "data/settings_format.hpp"
#include "engine/app_services.hpp"

namespace gb {

void SettingsData::SetDefaults(const std::string& versionText) {
  soundon = true;
  soundvolume = kDefaultVolume;
  loadedlanguage = "English";
  version = versionText;
  buttonsize = 1;
}

void SettingsData::CopyFrom(const SettingsFormat& file) {
  soundon = file.soundon;
  soundvolume = file.soundvolume;
  // A text absent from the file becomes an empty one, and ToFormat then writes it as present.
  loadedlanguage = file.loadedlanguage.value_or(std::string());
  version = file.version.value_or(std::string());
  buttonsize = file.buttonsize;
}

SettingsFormat SettingsData::ToFormat() const {
  SettingsFormat f;
  f.soundon = soundon;
  f.soundvolume = soundvolume;
  f.loadedlanguage = loadedlanguage;
  f.version = version;
  f.buttonsize = buttonsize;
  return f;
}

void SettingsData::LoadSettings() { LoadSettings(services()); }

void SettingsData::LoadSettings(AppServices& services) {
  if (auto file = SaveSystem::LoadSettings(services)) {
    CopyFrom(*file);
    return;
  }
  // Defaults are saved at once; a file that did not decode is moved aside by that save.
  SetDefaults(services.versionText);
  SaveSettings(services);
}

void SettingsData::SaveSettings() { SaveSettings(services()); }
bool SettingsData::SaveSettings(AppServices& services) const { return SaveSystem::SaveSettings(services, *this); }
void SettingsData::EraseSettings() { EraseSettings(services()); }
// Removes only the file; the values in memory stay.
bool SettingsData::EraseSettings(AppServices& services) { return SaveSystem::EraseSettings(services); }

}  // namespace gb
