/*
 * Builds the game's opening screen in code: three columns of widgets, a second canvas with the
 * dialogs, and the controller that runs them. The column and dialog builders make objects in the
 * scene and leave pointers to the ones needed later in one shared record. BuildMainMenuScreen then
 * copies those pointers into the MainMenu component and binds the widgets' events to its methods.
 * Components are added in a deliberate order: data and translated labels first, then the
 * controller, then the parts that look up or attach to what it and the level select have set up.
 */
#include "screens/main_menu/main_menu_screen.hpp"

#include <string>
#include <tuple>

#include "data/campaign_data.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/settings_data.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/slider.hpp"
#include "i18n/language.hpp"
#include "i18n/translation.hpp"
#include "screens/common/menu_look.hpp"
#include "screens/common/menu_texts.hpp"
#include "screens/common/menu_widgets.hpp"
#include "screens/common/one_text_size.hpp"
#include "screens/level_select/campaign_buttons_fitter.hpp"
#include "screens/level_select/custom_buttons_fitter.hpp"
#include "screens/level_select/level_select_screen.hpp"
#include "screens/level_select/map_sharing.hpp"
#include "screens/main_menu/main_menu.hpp"
#include "screens/common/music_player.hpp"
#include "screens/common/pad_menus.hpp"
#include "screens/main_menu/menu_layout.hpp"
#include "screens/main_menu/more_options.hpp"

namespace gb {

namespace {

using menu_ui::Band;
using menu_ui::Place;
using menu_ui::TextLook;

// Scratch record the builders fill and BuildMainMenuScreen reads. It is a local there and gone
// once the screen is built, so no listener may hold a reference into it; they capture the
// controller's pointer instead. The pointers own nothing: the objects belong to the scene.
struct Built {
  GameObject *left = nullptr, *right = nullptr;
  // Filled in the order MiddleColumn makes its panels and later read by index, so a panel inserted
  // there shifts what the controller and BuildMapSharing receive.
  std::vector<GameObject*> middle;
  Button *editor = nullptr, *options = nullptr, *credits = nullptr, *quit = nullptr, *patchNotes = nullptr;
  Button *campaignTab = nullptr, *customTab = nullptr;
  Label* stars = nullptr;
  GameObject* display2 = nullptr;
  Label* statLines[4] = {};
  Label* loading = nullptr;
  // Dialogs.
  GameObject *dialogs = nullptr, *optionsDialog = nullptr, *creditsDialog = nullptr, *patchNotesDialog = nullptr,
             *deleteQuestion = nullptr;
  Slider *volume = nullptr, *buttonSize = nullptr;
  Label *volumePercent = nullptr, *buttonSizePercent = nullptr;
  Button *mute = nullptr, *screenShake = nullptr;
  GameObject *soundOn = nullptr, *soundOff = nullptr;
  std::vector<std::pair<std::string, Button*>> languages;
  // One Close button for each dialog that Dialog() gives one; all of them are bound to CloseDialog
  // in a single loop.
  std::vector<Button*> closers;
  Button *confirmDelete = nullptr, *cancelDelete = nullptr;
  Label* deleteName = nullptr;
  LevelSelectWidgets levels;
  // Height, measured down from the top of the options dialog, at which BuildMoreOptions goes on
  // adding rows. OptionsDialog sets it, so that function has to run first.
  float moreOptionsTop = 0;
};

// Anchored to the window's left edge and centred vertically. Rows are placed by negative offsets
// from the card's top, except the patch notes button, which hangs from the bottom edge and so
// stays put when rows are added.
void LeftColumn(Scene& s, const MenuLook& m, GameObject* canvas, Built& b) {
  b.left = menu_ui::Card(s, m, "Left panel", canvas, {{0, 0.5f}, {16, 0}, {270, 680}, {0, 0.5f}});
  menu_ui::Text(s, "Game", b.left, {{0.5f, 1}, {0, -46}, {240, 60}}, "Gridbeam",
                {46, TextAlign::Center, m.style.accent, true, true});
  GameObject* starRow = menu_ui::Box(s, "Stars", b.left, {{0.5f, 1}, {0, -106}, {200, 44}});
  menu_ui::Icon(s, "Star", starRow, {{0, 0.5f}, {28, 0}, {40, 40}}, m.star);
  b.stars = menu_ui::Text(s, "Count", starRow, {{0, 0.5f}, {52, 0}, {140, 40}, {0, 0.5f}}, ": x0",
                          {30, TextAlign::Left, m.style.text, true, true});
  const Place first{{0.5f, 1}, {0, -178}, {230, 54}};
  auto button = [&](const std::string& name, int row, const std::string& textId) {
    Place p = first;
    // Rows are 66 apart and 54 tall, which leaves a gap of 12. Quit, row 3, lands at -178 - 198 =
    // -376.
    p.pos.y -= static_cast<float>(row) * 66;
    return menu_ui::MenuButton(s, m, name, b.left, p, textId, 24);
  };
  b.editor = button("Map editor", 0, "MENU_EDITOR");
  b.options = button("Options", 1, "MENU_OPTIONS");
  b.credits = button("Credits", 2, "MENU_CREDITS");
  b.quit = button("Quit", 3, "MENU_QUIT");
  // Shares its text id with the title of the dialog it opens, so the two read the same in every
  // language.
  b.patchNotes = menu_ui::MenuButton(s, m, "Patch notes", b.left, {{0.5f, 0}, {0, 36}, {230, 42}}, "DISPLAY_TITLE", 17,
                                     Color{0.2f, 0.22f, 0.3f, 1});
}

// The statistics and the previewed map's information are both built into this one card. The bands
// are stacked by hand: the figures take 12 to 240, the hints 252 to 552, inside the 560 of the
// statistics.
void RightColumn(Scene& s, const MenuLook& m, GameObject* canvas, Built& b) {
  b.right = menu_ui::Card(s, m, "Right panel", canvas, {{1, 0.5f}, {-16, 0}, {330, 680}, {1, 0.5f}});
  // The statistics, and a few words on how the menu works under them.
  b.display2 = Band(s, "Statistics", b.right, 0, 560, 0);
  GameObject* stats = Band(s, "Figures", b.display2, 12, 228);
  ui::Backdrop(stats, m.style.panelSprite, m.card);
  menu_ui::Translated(s, "Title", stats, {{0.5f, 1}, {0, -32}, {280, 36}}, "DISPLAY2_TITLE",
                      {24, TextAlign::Left, m.style.accent, true, true});
  // Each id serves as object name and as translation key. Their order decides which label becomes
  // display2Text1 to display2Text4 on the controller, which adds the figures to them.
  const char* ids[4] = {"DISPLAY2_TEXT1", "DISPLAY2_TEXT2", "DISPLAY2_TEXT3", "DISPLAY2_TEXT4"};
  // The four figures at one size, whichever of them is the longest.
  OneTextSize* oneSize = stats->AddComponent<OneTextSize>();
  for (int i = 0; i < 4; ++i) {
    // Lines start at 62 and step by 40, so the fourth covers 182 to 214 and ends inside the 228 of
    // its backdrop.
    Label* l = Band(s, ids[i], stats, 62.f + 40.f * static_cast<float>(i), 32, 14)->AddComponent<Label>("", 21);
    l->alignment = TextAlign::Left;
    l->color = m.style.text;
    l->bestFit = true;
    Translate(l, ids[i]);
    b.statLines[i] = l;
    // Each line could shrink to fit by itself through bestFit; joining this list is what keeps the
    // four equal.
    oneSize->labels.push_back(l);
  }
  GameObject* hints = Band(s, "How to play", b.display2, 252, 300);
  ui::Backdrop(hints, m.style.panelSprite, m.card);
  // The hint texts are looked up in MenuTexts(), not in the default table the statistics use, so
  // the label is made empty and given its translation separately.
  Translate(menu_ui::Text(s, "Title", hints, {{0.5f, 1}, {0, -32}, {280, 36}}, "",
                          {24, TextAlign::Left, m.style.accent, true, true}),
            "HINT_TITLE", &MenuTexts());
  const char* hintIds[3] = {"HINT_PREVIEW", "HINT_STARS", "HINT_KEYS"};
  for (int i = 0; i < 3; ++i)
    Translate(menu_ui::Text(s, hintIds[i], hints, {{0.5f, 1}, {0, -96.f - 78.f * static_cast<float>(i)}, {280, 72}}, "",
                            {19, TextAlign::Left, m.style.text, false, true}),
              hintIds[i], &MenuTexts());
  BuildMapInformation(s, m, b.right, b.levels);
}

// The four panels are siblings with the same 600 by 680 rectangle, laid over one another instead
// of nested. The controller can therefore move or hide a list without touching the frame or the
// tabs.
void MiddleColumn(Scene& s, const MenuLook& m, GameObject* canvas, Built& b) {
  auto panel = [&](const std::string& name) {
    GameObject* o = menu_ui::Box(s, name, canvas, {{0.5f, 1}, {0, -16}, {600, 680}, {0.5f, 1}});
    // Appending here is what gives each panel its index, so the order of the panel() calls below
    // matters.
    b.middle.push_back(o);
    return o;
  };
  GameObject* frame = panel("Lists");
  ui::Backdrop(frame, m.style.panelSprite, m.style.panel);
  GameObject* tabs = panel("List tabs");
  b.campaignTab = menu_ui::MenuButton(s, m, "Campaign", tabs, {{0.25f, 1}, {4, -38}, {220, 50}}, "MENU_CAMPAIGN", 24);
  b.customTab = menu_ui::MenuButton(s, m, "Custom", tabs, {{0.75f, 1}, {-4, -38}, {220, 50}}, "MENU_CUSTOM", 24);
  GameObject* campaign = panel("Campaign list");
  GameObject* custom = panel("Custom list");
  BuildLevelLists(s, m, campaign, custom, b.levels);
  // Both lists fill the same rectangle, so only one may be active; the screen is built with the
  // campaign list showing.
  custom->SetActive(false);
}

// Common shell of the dialogs: a centred card with a translated title, returned inactive for the
// caller to fill. The title is 60 narrower than the card, so 520 wide in the 580 wide options.
GameObject* Dialog(Scene& s, const MenuLook& m, const std::string& name, GameObject* parent, Vec2 size,
                   const std::string& titleId, Built& b) {
  // A copy of the panel colour with full alpha, so the menu behind doesn't show through the text,
  // whatever transparency the style gives its panels.
  Color opaque = m.style.panel;
  opaque.a = 1;
  GameObject* d = menu_ui::Card(s, m, name, parent, {{0.5f, 0.5f}, {0, 0}, size}, opaque);
  menu_ui::Translated(s, "Title", d, {{0.5f, 1}, {0, -40}, {size.x - 60, 44}}, titleId,
                      {30, TextAlign::Center, m.style.accent, true, true});
  // The name decides this: the delete question brings its own pair of answers. Renaming that
  // dialog in DeleteDialog alone would add a Close button over them.
  if (name != "Delete question")
    b.closers.push_back(menu_ui::MenuButton(s, m, "Close", d, {{0.5f, 0}, {0, 44}, {220, 52}}, "EDITOR_SETTINGSCLOSE", 22));
  // Each dialog has its own switch besides that of the dialogs' canvas, so turning on the canvas
  // alone shows the backdrop and no dialog.
  d->SetActive(false);
  return d;
}

// Lays out the options from the top down and leaves the percent labels empty, since the controller
// holds the current values. The room below the last row is left to BuildMoreOptions.
void OptionsDialog(Scene& s, const MenuLook& m, GameObject* dialogs, Built& b) {
  GameObject* d = b.optionsDialog = Dialog(s, m, "Options", dialogs, {580, 680}, "TITLE_OPTIONS", b);
  const TextLook caption{22, TextAlign::Left, m.style.dim, true, true};
  const TextLook figure{24, TextAlign::Right, m.style.text, true, true};
  menu_ui::Translated(s, "Sound", d, {{0, 1}, {40, -92}, {400, 30}, {0, 0.5f}}, "TITLE_SOUND", caption);
  b.mute = menu_ui::MenuButton(s, m, "Mute", d, {{0, 1}, {68, -138}, {56, 56}}, "", 20, Color{}, "");
  // The button is drawn with icons, so the child MenuButton made for it is switched off. The two
  // icons added next sit on the same spot, and the controller shows the one that fits the sound's
  // state.
  b.mute->gameObject()->GetChild(0)->SetActive(false);
  b.soundOn = menu_ui::Icon(s, "Sound on", b.mute->gameObject(), {{0.5f, 0.5f}, {0, 0}, {40, 40}}, m.soundOn)->gameObject();
  b.soundOff = menu_ui::Icon(s, "Sound off", b.mute->gameObject(), {{0.5f, 0.5f}, {0, 0}, {40, 40}}, m.soundOff)->gameObject();
  // The range runs from -80 up to 0, so full volume is 0 and not the largest positive number.
  // SetVolume receives this raw value, not a percentage.
  b.volume = menu_ui::MenuSlider(s, m, "Volume", d, {{0, 1}, {116, -138}, {330, 30}, {0, 0.5f}}, -80, 0);
  b.volumePercent = menu_ui::Text(s, "Volume percent", d, {{1, 1}, {-40, -138}, {90, 32}, {1, 0.5f}}, "", figure);

  menu_ui::Translated(s, "Button size", d, {{0, 1}, {40, -196}, {480, 30}, {0, 0.5f}}, "TITLE_BUTTONSIZE", caption);
  b.buttonSize = menu_ui::MenuSlider(s, m, "Button size", d, {{0, 1}, {40, -240}, {406, 30}, {0, 0.5f}}, 0.5f, 1.5f);
  b.buttonSizePercent = menu_ui::Text(s, "Button size percent", d, {{1, 1}, {-40, -240}, {90, 32}, {1, 0.5f}}, "", figure);

  menu_ui::Translated(s, "Language", d, {{0, 1}, {40, -298}, {400, 30}, {0, 0.5f}}, "TITLE_LANGUAGE", caption);
  // Each string is the caption, the object's name, the key in languageButtons and the argument to
  // SetLanguage. The captions are left untranslated, so a player can find their own language
  // whichever one is active.
  const char* names[2] = {"English", "Português"};
  for (int i = 0; i < 2; ++i) {
    Button* lb = menu_ui::MenuButton(s, m, names[i], d, {{0.5f, 1}, {i == 0 ? -126.f : 126.f, -346}, {232, 50}}, "", 22,
                                     Color{}, names[i]);
    b.languages.emplace_back(names[i], lb);
  }
  menu_ui::Translated(s, "Language name", d, {{0.5f, 1}, {0, -396}, {500, 30}}, "FULLLANGUAGENAMES",
                      {19, TextAlign::Center, m.style.dim, false, true});

  // The board's shake and flash for a bomb, kept in the preferences file.
  Translate(menu_ui::Text(s, "Screen shake", d, {{0, 1}, {40, -456}, {340, 30}, {0, 0.5f}}, "", caption),
            "OPTIONS_SHAKE", &MenuTexts());
  b.screenShake = menu_ui::MenuButton(s, m, "Screen shake switch", d, {{1, 1}, {-40, -456}, {150, 50}, {1, 0.5f}}, "",
                                      22, Color{}, "");
  // The caption comes from MenuTexts(), so the button is made without a text id and its label is
  // fetched afterwards to attach the translation.
  Translate(menu_ui::CaptionOf(b.screenShake), "OPTIONS_ON", &MenuTexts());
  b.moreOptionsTop = -514;
}

void CreditsDialog(Scene& s, const MenuLook& m, GameObject* dialogs, Built& b) {
  GameObject* d = b.creditsDialog = Dialog(s, m, "Credits", dialogs, {880, 580}, "TITLE_CREDITS", b);
  for (int page = 0; page < 3; ++page) {
    const float top = -96.f - 138.f * static_cast<float>(page);
    menu_ui::Translated(s, "Heading", d, {{0, 1}, {48, top}, {784, 32}, {0, 0.5f}},
                        "CREDITS_PAGE" + std::to_string(page + 1), {24, TextAlign::Left, m.style.accent, true, true});
    for (int line = 0; line < 3; ++line) {
      const std::string id = "CREDITS_" + std::to_string(page * 3 + line + 1);
      menu_ui::Translated(s, id, d, {{0, 1}, {64, top - 34 - 30.f * static_cast<float>(line)}, {780, 28}, {0, 0.5f}}, id,
                          {19, TextAlign::Left, m.style.text, false, true});
    }
  }
}

void PatchNotesDialog(Scene& s, const MenuLook& m, GameObject* dialogs, Built& b) {
  GameObject* d = b.patchNotesDialog = Dialog(s, m, "Patch notes", dialogs, {600, 360}, "DISPLAY_TITLE", b);
  for (int i = 0; i < 4; ++i) {
    const std::string id = "DISPLAY_TEXT" + std::to_string(i + 1);
    menu_ui::Translated(s, id, d, {{0, 1}, {56, -100.f - 40.f * static_cast<float>(i)}, {490, 32}, {0, 0.5f}}, id,
                        {22, TextAlign::Left, m.style.text, false, true});
  }
}

// Asks before a custom map is deleted. The label for the map's name starts empty and is handed to
// the controller as deleteMapName. The buttons' centres are 236 apart and each is 212 wide, which
// leaves 24 between the two answers.
void DeleteDialog(Scene& s, const MenuLook& m, GameObject* dialogs, Built& b) {
  GameObject* d = b.deleteQuestion = Dialog(s, m, "Delete question", dialogs, {520, 260}, "MENU_DELETECONFIRM", b);
  b.deleteName = menu_ui::Text(s, "Map", d, {{0.5f, 1}, {0, -100}, {460, 34}}, "", {22, TextAlign::Center, m.style.text, false, true});
  b.confirmDelete = menu_ui::MenuButton(s, m, "Delete", d, {{0.5f, 0}, {-118, 50}, {212, 54}}, "MENU_DELETEMAP", 22, m.danger);
  b.cancelDelete = menu_ui::MenuButton(s, m, "Cancel", d, {{0.5f, 0}, {118, 50}, {212, 54}}, "EDITOR_CANCEL", 22);
}

}  // namespace

// Builds the whole screen into an empty scene. The order of creation is part of the design,
// because components start in that order and later steps look up what earlier ones made.
void BuildMainMenuScreen(Scene& s) {
  Engine& engine = s.engine();
  const MenuLook& m = MenuLookFor(engine.assets());
  s.CreateObject("Camera")->AddComponent<Camera>()->backgroundColor = m.background;
  GameObject* root = s.CreateObject("Main menu");
  root->AddComponent<Language>();
  // These three exist before the controller, which isn't handed them below: its settingsdata,
  // campaigndata and mapdata are set when it starts.
  s.CreateObject("Map")->AddComponent<MapData>();
  s.CreateObject("Settings")->AddComponent<SettingsData>();
  s.CreateObject("Progress")->AddComponent<CampaignData>();

  GameObject* canvasObject = s.CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>()->SetStretch();
  const Canvas* canvas = canvasObject->AddComponent<Canvas>();
  // A soft light behind the columns.
  for (auto [x, y, c] : {std::tuple{0.2f, 0.85f, Color{0.25f, 0.45f, 0.9f, 0.16f}},
                         std::tuple{0.85f, 0.15f, Color{0.95f, 0.7f, 0.3f, 0.1f}}}) {
    // Anchored at fractions of the window, upper left and lower right, so the lights keep their
    // corners at any window shape.
    Image* light = menu_ui::Icon(s, "Light", canvasObject, {{x, y}, {0, 0}, {900, 900}}, m.glow, c);
    light->preserveAspect = false;
  }

  Built b;
  LeftColumn(s, m, canvasObject, b);
  RightColumn(s, m, canvasObject, b);
  MiddleColumn(s, m, canvasObject, b);
  b.loading = menu_ui::Translated(s, "Loading", canvasObject, {{0.5f, 0.5f}, {0, 0}, {600, 60}}, "MENU_LOADING",
                                  {34, TextAlign::Center, m.style.text, true, true});
  b.loading->gameObject()->SetActive(false);

  // The dialogs, on a canvas of their own above the menu: its backdrop
  // keeps the pointer and the keyboard inside the open dialog.
  b.dialogs = s.CreateObject("Dialogs");
  b.dialogs->AddComponent<RectTransform>()->SetStretch();
  b.dialogs->AddComponent<Canvas>()->sortingOrder = 10;
  // Made before the dialogs, so that it lies under them within their canvas.
  menu_ui::Fill(s, "Backdrop", b.dialogs)->AddComponent<Image>(0, Color{0.02f, 0.02f, 0.05f, 0.7f});
  OptionsDialog(s, m, b.dialogs, b);
  CreditsDialog(s, m, b.dialogs, b);
  PatchNotesDialog(s, m, b.dialogs, b);
  DeleteDialog(s, m, b.dialogs, b);
  b.dialogs->SetActive(false);

  // The controller comes after every translated label, so that they have
  // started when it sets the language and adds the figures to the
  // statistics; the fitters come after it (ConnectLevelSelect).
  MainMenu* menu = root->AddComponent<MainMenu>();
  // The listeners capture this pointer by value. They run long after this function and its local
  // record are gone.
  MainMenu* mm = menu;
  menu->chosenTint = m.chosen;
  menu->plainTint = m.style.button;
  menu->volumepercent = b.volumePercent;
  menu->buttonsizepercent = b.buttonSizePercent;
  menu->volumeslider = b.volume;
  menu->buttonsizeslider = b.buttonSize;
  menu->soundonbutton = b.soundOn;
  menu->soundoffbutton = b.soundOff;
  menu->screenShakeButton = b.screenShake;
  menu->starsAmount = b.stars;
  menu->display2 = b.display2;
  menu->display2Text1 = b.statLines[0];
  menu->display2Text2 = b.statLines[1];
  menu->display2Text3 = b.statLines[2];
  menu->display2Text4 = b.statLines[3];
  menu->leftPanel = b.left;
  menu->rightPanel = b.right;
  // The frame is reachable twice, here and as middlePanels[0]; code that moves both would move it
  // two steps.
  menu->middlePanel = b.middle[0];
  menu->middlePanels = b.middle;
  menu->dialogs = b.dialogs;
  menu->optionsPanel = b.optionsDialog;
  menu->creditsPanel = b.creditsDialog;
  menu->patchNotesPanel = b.patchNotesDialog;
  menu->deleteQuestion = b.deleteQuestion;
  menu->deleteMapName = b.deleteName;
  menu->languageButtons = b.languages;
  menu->campaignTab = b.campaignTab;
  menu->customTab = b.customTab;
  menu->loadingText = b.loading;

  b.editor->onClick.AddListener([mm] { mm->OpenMapEditor(); });
  b.options->onClick.AddListener([mm] { mm->OpenDialog(mm->optionsPanel); });
  b.credits->onClick.AddListener([mm] { mm->OpenDialog(mm->creditsPanel); });
  b.patchNotes->onClick.AddListener([mm] { mm->OpenDialog(mm->patchNotesPanel); });
  b.quit->onClick.AddListener([mm] { mm->CloseApplication(); });
  b.campaignTab->onClick.AddListener([mm] { mm->ShowCampaignList(); });
  b.customTab->onClick.AddListener([mm] { mm->ShowCustomList(); });
  for (Button* c : b.closers) c->onClick.AddListener([mm] { mm->CloseDialog(); });
  b.volume->onValueChanged.AddListener([mm](float v) { mm->SetVolume(v); });
  b.buttonSize->onValueChanged.AddListener([mm](float v) { mm->SetButtonSize(v); });
  // MuteSound takes the new state of the sound, not whether to mute: with sound on, a click passes
  // false. The state is read at the click, so a change made elsewhere is respected.
  b.mute->onClick.AddListener([mm] { mm->MuteSound(!Data::Instance().soundon); });
  b.screenShake->onClick.AddListener([mm] { mm->SetScreenShake(!mm->screenShake); });
  for (auto& [name, button] : b.languages) {
    // A copy for the listener to own: name refers into the local record, which is gone by the time
    // the button is clicked.
    const std::string language = name;
    button->onClick.AddListener([mm, language] { mm->SetLanguage(language); });
  }
  b.confirmDelete->onClick.AddListener([mm] { mm->DeleteMap(); });
  b.cancelDelete->onClick.AddListener([mm] { mm->CloseDialog(); });
  // Has to come before the layout below, which fetches the fitters from the list contents.
  ConnectLevelSelect(*menu, b.levels);
  // Created ahead of the extra options because they take the player as an argument.
  MusicPlayer* music = s.CreateObject("Music")->AddComponent<MusicPlayer>();
  music->track = art::MusicTrack::Menu;
  BuildMoreOptions(s, m, b.optionsDialog, b.moreOptionsTop, music);
  // B goes back from a dialog or the preview, but never quits the game.
  s.CreateObject("Game controller")->AddComponent<PadMenus>()->mayGoBack = [mm] {
    // Asked anew at each press. display3 is tested for null first, as nothing in this function
    // sets it.
    return mm->dialogOpen() || (mm->display3 && mm->display3->activeSelf());
  };
  // The sharing dialog goes under the same canvas as the others, so it gets the same backdrop and
  // is hidden with them. middle[3] is the custom list, the one that holds shared maps.
  menu->pasteCodePanel = BuildMapSharing(s, m, b.middle[3], b.levels.playCustomField, b.dialogs, *menu)->dialog;

  // Added last, since it gathers the scroll views and fitters that the steps above have made.
  MenuLayout* layout = canvasObject->AddComponent<MenuLayout>();
  layout->menu = menu;
  layout->canvas = canvas;
  for (GameObject* page : b.levels.campaignPages)
    layout->lists.emplace_back(page->GetComponent<ScrollView>(), LevelSelectWidgets::kCampaignListTop);
  // The custom list has its own top offset, so each scroll view is stored together with the offset
  // that belongs to it.
  layout->lists.emplace_back(b.levels.customPage->GetComponent<ScrollView>(), LevelSelectWidgets::kCustomListTop);
  for (GameObject* content : b.levels.pageContents)
    layout->campaignFitters.push_back(content->GetComponent<CampaignButtonsFitter>());
  layout->customFitter = b.levels.customContent->GetComponent<CustomButtonsFitter>();
}

}  // namespace gb
