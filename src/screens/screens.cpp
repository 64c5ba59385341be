#include "screens/screens.hpp"

#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/level_player_screen.hpp"

namespace gb {

namespace {
// Until the main menu arrives: the game's name on an empty screen.
void BuildMenuPlaceholder(Scene& s) {
  GameObject* canvas = s.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>()->SetStretch();
  canvas->AddComponent<Canvas>();
  GameObject* title = s.CreateObject("Title", canvas);
  title->AddComponent<RectTransform>()->SetStretch();
  title->AddComponent<Label>("Gridbeam", 48);
}
}  // namespace

void RegisterScreens(Engine& engine) {
  if (!engine.HasScreen(0)) engine.RegisterScreen(0, BuildMenuPlaceholder);
  engine.RegisterScreen(kLevelPlayerScreen, [](Scene& s) { BuildLevelPlayerScreen(s); });
}

}  // namespace gb
