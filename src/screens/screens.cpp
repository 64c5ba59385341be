#include "screens/screens.hpp"

#include "engine/app_services.hpp"
#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/level_player/level_player_screen.hpp"

namespace gb {

namespace {

// Escape leaves the game from its first screen.
class QuitOnEscape : public ComponentBase<QuitOnEscape> {
 public:
  void Update() override {
    if (input().GetKeyDown(Key::Escape)) services().Quit();
  }
};

Label* Line(Scene& s, GameObject* canvas, const std::string& text, float y, float size, Color color, bool bold) {
  GameObject* o = s.CreateObject("Line", canvas);
  o->AddComponent<RectTransform>()->SetFixed({0.5f, 0.5f}, {0, y}, {1100, size * 1.6f});
  Label* l = o->AddComponent<Label>(text, size);
  l->color = color;
  l->bold = bold;
  return l;
}

// Until the main menu arrives: the game's name and how to start a map.
void BuildMenuPlaceholder(Scene& s) {
  GameObject* canvas = s.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>()->SetStretch();
  canvas->AddComponent<Canvas>();
  canvas->AddComponent<QuitOnEscape>();
  const Color title{0.95f, 0.96f, 1, 1}, text{0.78f, 0.82f, 0.9f, 1}, hint{0.98f, 0.8f, 0.36f, 1};
  Line(s, canvas, "Gridbeam", 120, 64, title, true);
  Line(s, canvas, "Steer the tank, bounce the laser off the mirrors, clear the board.", 30, 24, text, false);
  Line(s, canvas, "Start a map with   gridbeam --map FILE", -40, 24, hint, false);
  Line(s, canvas, "Example maps come with the game in data/examples (showcase, mirrors, bomb, duel).", -90, 20,
       text, false);
  Line(s, canvas, "Escape quits.", -150, 20, text, false);
}
}  // namespace

void RegisterScreens(Engine& engine) {
  if (!engine.HasScreen(0)) engine.RegisterScreen(0, BuildMenuPlaceholder);
  engine.RegisterScreen(kLevelPlayerScreen, [](Scene& s) { BuildLevelPlayerScreen(s); });
}

}  // namespace gb
