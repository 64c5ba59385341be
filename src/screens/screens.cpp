#include "screens/screens.hpp"

#include "engine/app_services.hpp"
#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "screens/editor/editor_screen.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "screens/main_menu/main_menu_screen.hpp"
#include "screens/screen_ads.hpp"

namespace gb {

namespace {

class QuitAtStart : public ComponentBase<QuitAtStart> {
 public:
  void Start() override { services().Quit(); }
};

}  // namespace

void BuildQuitScreen(Scene& s) { s.CreateObject("Quit")->AddComponent<QuitAtStart>(); }

void RegisterScreens(Engine& engine) {
  // Each screen, then the ads' parts of it.
  if (!engine.HasScreen(kMainMenuScreen))
    engine.RegisterScreen(kMainMenuScreen, [](Scene& s) {
      BuildMainMenuScreen(s);
      AddMenuAds(s);
    });
  engine.RegisterScreen(kMapEditorScreen, [](Scene& s) {
    BuildMapEditorScreen(s);
    AddEditorAds(s);
  });
  engine.RegisterScreen(kLevelPlayerScreen, [](Scene& s) {
    BuildLevelPlayerScreen(s);
    AddLevelAds(s);
  });
}

}  // namespace gb
