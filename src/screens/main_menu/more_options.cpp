#include "screens/main_menu/more_options.hpp"

#include <cmath>
#include <string>

#include "data/preferences.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "i18n/translation.hpp"
#include "screens/common/extra_texts.hpp"
#include "screens/common/menu_look.hpp"
#include "screens/common/menu_widgets.hpp"
#include "screens/common/music_player.hpp"

namespace gb {

void MoreOptions::Start() {
  const Preferences p = Preferences::Load(services());
  if (musicToggle) musicToggle->SetIsOn(p.music, false);
  if (musicSlider) musicSlider->SetValue(p.musicVolume, false);
  if (colourBlindToggle) colourBlindToggle->SetIsOn(p.colourBlind, false);
  ShowPercent(p.musicVolume);
}

void MoreOptions::ShowPercent(float share) {
  if (musicPercent) musicPercent->text = std::to_string(static_cast<int>(std::lround(share * 100))) + "%";
}

void MoreOptions::SetMusic(bool on) {
  Preferences p = Preferences::Load(services());
  p.music = on;
  p.Save(services());
  if (music) music->Apply(p);
}

void MoreOptions::SetMusicVolume(float share) {
  Preferences p = Preferences::Load(services());
  p.musicVolume = share;
  p.Save(services());
  ShowPercent(share);
  if (music) music->Apply(p);
}

void MoreOptions::SetColourBlind(bool on) {
  Preferences p = Preferences::Load(services());
  p.colourBlind = on;
  p.Save(services());
}

MoreOptions* BuildMoreOptions(Scene& s, const MenuLook& m, GameObject* d, float top, MusicPlayer* music) {
  // On an object of its own: the dialog is hidden at start, and the
  // widgets must show the file's choices before it first opens.
  MoreOptions* o = s.CreateObject("More options")->AddComponent<MoreOptions>();
  o->music = music;
  const menu_ui::TextLook caption{22, TextAlign::Left, m.style.text, false, true};
  auto check = [&](const std::string& name, float y, float width, const std::string& id) {
    GameObject* row = menu_ui::Box(s, name, d, {{0, 1}, {40, y}, {width, 36}, {0, 0.5f}});
    Toggle* t = menu_ui::CheckBox(s, m, row);
    Translate(menu_ui::Text(s, "Caption", row, {{0, 0.5f}, {38, 0}, {width - 40, 32}, {0, 0.5f}}, "", caption),
              id, &ExtraTexts());
    return t;
  };
  o->musicToggle = check("Music", top, 150, "OPTIONS_MUSIC");
  o->musicSlider = menu_ui::MenuSlider(s, m, "Music volume", d, {{0, 1}, {196, top}, {250, 30}, {0, 0.5f}}, 0, 1);
  o->musicPercent = menu_ui::Text(s, "Music percent", d, {{1, 1}, {-40, top}, {90, 32}, {1, 0.5f}}, "",
                                  {24, TextAlign::Right, m.style.text, true, true});
  o->colourBlindToggle = check("Colour-blind", top - 52, 500, "OPTIONS_COLOURBLIND");
  o->musicToggle->onValueChanged.AddListener([o](bool on) { o->SetMusic(on); });
  o->musicSlider->onValueChanged.AddListener([o](float v) { o->SetMusicVolume(v); });
  o->colourBlindToggle->onValueChanged.AddListener([o](bool on) { o->SetColourBlind(on); });
  return o;
}

}  // namespace gb
