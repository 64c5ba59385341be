#pragma once
// The options kept in the preferences file (docs/preferences.md) that the
// options dialog shows under the settings: music on and its volume, and the
// colour-blind shapes. Each change is written at once and, for the music,
// heard at once.

#include "engine/component.hpp"

namespace gb {

class GameObject;
class Label;
class MusicPlayer;
class Scene;
class Slider;
class Toggle;
struct MenuLook;

class MoreOptions : public ComponentBase<MoreOptions> {
 public:
  MoreOptions() { updates_ = false; }
  Toggle* musicToggle = nullptr;
  Slider* musicSlider = nullptr;  // 0 to 1
  Label* musicPercent = nullptr;
  Toggle* colourBlindToggle = nullptr;
  MusicPlayer* music = nullptr;

  void Start() override;
  void SetMusic(bool on);
  void SetMusicVolume(float share);
  void SetColourBlind(bool on);

 private:
  void ShowPercent(float share);
};

// The rows, from `top` down in the options dialog `dialog`.
MoreOptions* BuildMoreOptions(Scene& s, const MenuLook& m, GameObject* dialog, float top, MusicPlayer* music);

}  // namespace gb
