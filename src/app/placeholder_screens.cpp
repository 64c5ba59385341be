// Screen 0 until the game's screens exist: a plain title card. The screens
// library will define RegisterScreens and this file goes away.

#include "engine/engine.hpp"
#include "engine/camera.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "screens/screens.hpp"

namespace gb {

void RegisterScreens(Engine& engine) {
  engine.RegisterScreen(0, [](Scene& s) {
    s.CreateObject("Main Camera")->AddComponent<Camera>();
    GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<Canvas>();
    GameObject* title = s.CreateObject("Title", canvas);
    title->AddComponent<RectTransform>()->SetStretch();
    auto* l = title->AddComponent<Label>("Gridbeam", 64);
    l->bold = true;
    l->color = {0.94f, 0.95f, 0.97f, 1};
  });
}

}  // namespace gb
