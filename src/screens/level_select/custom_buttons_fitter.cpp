/*
 * Makes one button for each counted custom map and then the new-map button, all through the same
 * lambda, when the list starts. Arrange then places them in child order, which puts the new-map
 * button last.
 */
#include "screens/level_select/custom_buttons_fitter.hpp"

#include "data/save_system.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "screens/level_select/button_map_loader.hpp"
#include "screens/level_select/list_layout.hpp"

namespace gb {

int CustomButtonsFitter::ButtonsPerRow(float a) {
  if (a <= 1.61f) return 3;
  if (a <= 1.78f) return 4;
  if (a <= 2.02f) return 5;
  if (a <= 2.1f) return 6;
  return 7;
}

void CustomButtonsFitter::Start() {
  GameObject* container = gameObject();
  const int n = SaveSystem::CountCustomMaps(services());
  auto make = [&](GameObject* t, int id) {
    if (!t) return;
    GameObject* holder = scene().Instantiate(t, container);
    if (GameObject* button = holder->GetChild(0))
      if (auto* loader = button->GetComponent<ButtonMapLoader>()) {
        loader->mapID = id;
        loader->campaignMap = false;
        loader->SetUp();
      }
  };
  for (int k = 1; k <= n; ++k) make(buttonTemplate, k);
  make(newMapTemplate, -1);
  const Vec2 screen = engine().screenSize();
  Arrange(ButtonsPerRow(screen.y > 0 ? screen.x / screen.y : 1));
}

void CustomButtonsFitter::Arrange(int perRow) {
  perRow_ = perRow;
  // With false, a row that is exactly full adds no empty row to the height: 4 buttons at 4 per row
  // give 160, not 320.
  PlaceGrid(gameObject(), {perRow, {startingX, startingY}, {incrementX, incrementY}, 160, false});
}

}  // namespace gb
