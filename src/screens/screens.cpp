#include "screens/screens.hpp"

#include <string>

#include "data/data.hpp"
#include "engine/app_services.hpp"
#include "engine/camera.hpp"
#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "i18n/language.hpp"
#include "i18n/translation.hpp"
#include "screens/common/menu_look.hpp"
#include "screens/common/menu_texts.hpp"
#include "screens/common/menu_widgets.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "screens/main_menu/main_menu_screen.hpp"

namespace gb {

namespace {


class BackToMenuOnEscape : public ComponentBase<BackToMenuOnEscape> {
 public:
  void Update() override {
    if (input().GetKeyDown(Key::Escape)) engine().OpenScreen(kMainMenuScreen);
  }
};

class QuitAtStart : public ComponentBase<QuitAtStart> {
 public:
  void Start() override { services().Quit(); }
};


}  // namespace

void BuildComingSoonScreen(Scene& s) {
  const MenuLook& m = MenuLookFor(s.engine().assets());
  s.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = m.background;
  GameObject* root = s.CreateObject("Map editor");
  root->AddComponent<Language>();
  root->AddComponent<BackToMenuOnEscape>();
  GameObject* canvas = s.CreateObject("Canvas");
  canvas->AddComponent<RectTransform>()->SetStretch();
  canvas->AddComponent<Canvas>();
  GameObject* card = menu_ui::Card(s, m, "Card", canvas, {{0.5f, 0.5f}, {0, 0}, {760, 400}});
  const std::size_t lang = static_cast<std::size_t>(Language::TextIndexOf(CurrentLanguage()));
  menu_ui::Translated(s, "Title", card, {{0.5f, 1}, {0, -54}, {680, 56}}, "MENU_EDITOR",
                      {40, TextAlign::Center, m.style.accent, true, true});
  const Data& data = Data::Instance();
  const int map = data.loadedCustomMapID > 0 ? data.loadedCustomMapID : data.loadedCampaignMapID;
  Label* which = menu_ui::Text(s, "Map", card, {{0.5f, 1}, {0, -120}, {680, 36}}, "", {26, TextAlign::Center, m.style.text, true, true});
  which->text = Language::Text("EDITOR_CURRENTMAP", static_cast<int>(lang)) + std::to_string(map);
  Translate(menu_ui::Text(s, "Coming soon", card, {{0.5f, 1}, {0, -180}, {680, 40}}, "",
                          {26, TextAlign::Center, m.style.text, false, true}),
            "EDITOR_COMING", &MenuTexts());
  Translate(menu_ui::Text(s, "How back", card, {{0.5f, 1}, {0, -226}, {680, 34}}, "",
                          {20, TextAlign::Center, m.style.dim, false, true}),
            "EDITOR_BACKHINT", &MenuTexts());
  Engine* engine = &s.engine();
  menu_ui::MenuButton(s, m, "Back", card, {{0.5f, 0}, {0, 56}, {240, 56}}, "EDITOR_BACK", 24)
      ->onClick.AddListener([engine] { engine->OpenScreen(kMainMenuScreen); });
}

void BuildQuitScreen(Scene& s) { s.CreateObject("Quit")->AddComponent<QuitAtStart>(); }

void RegisterScreens(Engine& engine) {
  if (!engine.HasScreen(kMainMenuScreen)) engine.RegisterScreen(kMainMenuScreen, BuildMainMenuScreen);
  engine.RegisterScreen(kMapEditorScreen, BuildComingSoonScreen);
  engine.RegisterScreen(kLevelPlayerScreen, [](Scene& s) { BuildLevelPlayerScreen(s); });
}

}  // namespace gb
