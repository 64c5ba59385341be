#pragma once
// Keeps screen 0's three columns in the window: the menu on the left, the
// statistics or the previewed map on the right, the lists between them,
// each list as wide as its rows of buttons. When the window changes shape
// the lists take the number of buttons per row that the new shape gives.
// Runs every frame, but stands still while the menu slides away.

#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class Canvas;
class CampaignButtonsFitter;
class CustomButtonsFitter;
class GameObject;
class MainMenu;
class ScrollView;

class MenuLayout : public ComponentBase<MenuLayout> {
 public:
  MainMenu* menu = nullptr;
  const Canvas* canvas = nullptr;
  float margin = 16;
  float leftWidth = 270;
  float rightWidth = 330;
  // Each list's view and how far below its group's top it starts.
  std::vector<std::pair<ScrollView*, float>> lists;
  std::vector<CampaignButtonsFitter*> campaignFitters;
  CustomButtonsFitter* customFitter = nullptr;

  void Start() override;
  void Update() override;
  void Arrange(Vec2 screen);

  bool operator==(const MenuLayout&) const = default;
};

}  // namespace gb
