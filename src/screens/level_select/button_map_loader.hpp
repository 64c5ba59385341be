#pragma once
// On each level button: numbers the button and marks the map's state, and
// hands a click to the menu's preview. The button's children, by index:
//   campaign: 0 the number, 1 the lock picture (see ButtonLocker), 2 the
//             stars the map gives (0 "x" and the count, 1 the star), 3 the
//             marks (0 not solved, 1 solved);
//   custom:   0 the number, 1 the map's name, 2 the marks (0 not solved,
//             1 solved).
// The new-map button (mapID -1) only hands its click on.

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class Button;
class MainMenu;

class ButtonMapLoader : public ComponentBase<ButtonMapLoader> {
 public:
  ButtonMapLoader() { updates_ = false; }
  int mapID = 0;
  bool campaignMap = false;
  MainMenu* menu = nullptr;  // found at start
  Button* button = nullptr;  // found at start

  // A mark that is on, and one that is off (hidden; a star that is not
  // earned shows dark).
  static constexpr Color kOn = Color::White();
  static constexpr Color kOff{0, 0, 0, 0};
  static constexpr Color kStarOff{0, 0, 0, 0.55f};

  void Start() override { SetUp(); }
  // Once; the fitter calls it when it makes the button, so that the
  // button is complete on the frame it first shows.
  void SetUp();
  // A custom button names its map in the current language.
  void ShowName();
  // The previewed map's button wears the selection's face.
  void Select(bool selected);
  static constexpr Color kSelectedFace{0.3f, 0.56f, 0.86f, 1};

 private:
  bool setUp_ = false;
  Color face_{};

 public:
  bool operator==(const ButtonMapLoader&) const = default;
};

}  // namespace gb
