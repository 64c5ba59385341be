#include "screens/level_player/level_panel_widgets.hpp"

#include <string>
#include <utility>
#include <vector>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/data.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "movement/button_input.hpp"
#include "movement/tank_controller.hpp"
#include "engine/input.hpp"
#include "engine/ui/canvas.hpp"
#include "i18n/language.hpp"
#include "i18n/translation.hpp"
#include "screens/common/one_text_size.hpp"
#include "screens/common/ui_kit.hpp"
#include "screens/level_player/level_texts.hpp"
#include "screens/level_player/outcome_keys.hpp"

namespace gb {

namespace {

using ui::Backdrop;
using ui::Widget;

void Show(GameObject* panel, bool show) {
  if (panel && panel->activeSelf() != show) panel->SetActive(show);
}

Label* AddLabel(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& text, float fontSize = 20, TextAlign align = TextAlign::Left) {
  Label* l = Widget(s, name, parent, anchor, pos, size)->AddComponent<Label>(text, fontSize);
  l->alignment = align;
  return l;
}

// A centred text on a panel.
Label* Text(Scene& s, GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float fontSize, Color color) {
  Label* l = Widget(s, name, parent, {0.5f, 0.5f}, pos, size)->AddComponent<Label>(text, fontSize);
  l->color = color;
  return l;
}

Button* AddButton(Scene& s, const PanelStyle& st, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                  Vec2 size, const std::string& caption, float fontSize = 22) {
  return ui::StyledButton(s, st, name, parent, anchor, pos, size, caption, fontSize);
}

GameObject* AddPanel(Scene& s, const PanelStyle& st, const std::string& name, GameObject* parent, Vec2 size, bool active) {
  return ui::StyledPanel(s, st, name, parent, size, active);
}

// A label showing entry `id` of the game's table (or the level player's own).
Label* Translated(Label* l, const std::string& id, bool own = false) {
  Translate(l, id, own ? &LevelTexts() : nullptr);
  return l;
}

// The caption of a button made by StyledButton.
Label* Caption(Button* b) {
  GameObject* caption = b->gameObject()->GetChild(0);
  return caption ? caption->GetComponent<Label>() : nullptr;
}

// A button whose caption shows entry `id`.
Button* Translated(Button* b, const std::string& id, bool own = false) {
  if (Label* l = Caption(b)) Translated(l, id, own);
  return b;
}

// Every way out of a test play leads back to the map editor, and says so.
Button* QuitButton(Button* b) {
  return Data::Instance().testPlay ? Translated(b, "LEVEL_BACKTOEDITOR", true) : Translated(b, "MENU_QUIT");
}

// The fire button stands out from the four turns in the player's blue.
constexpr Color kFireColor{0.25f, 0.6f, 0.88f, 1};

// Difficulty 0 to 4 as the panel colours it.
constexpr Color kDifficulty[5] = {
    {0.25f, 1, 0.25f, 1}, {0, 1, 1, 1}, Color::Yellow(), {0.8f, 0.2f, 0.7f, 1}, {1, 0, 0, 1}};

// Rows of one group drawn at one size, the largest at which the longest of
// them fits: fitted one by one, a long row (a Portuguese counter, say) comes
// out a little smaller than its neighbours.
void OneSize(GameObject* holder, float size, std::vector<Label*> labels) {
  OneTextSize* one = holder->AddComponent<OneTextSize>();
  one->size = size;
  one->labels = std::move(labels);
}

// The game's text of entry `id` in the shared state's language.
std::string GameText(const std::string& id) { return Language::Text(id, Language::TextIndexOf(CurrentLanguage())); }

}  // namespace

// ---------------------------------------------------------------------------
// What the board controller tells the panel

void LevelPanelWidgets::ShowControls(float buttonSize) {
  if (!buttonHolder) return;
  buttonHolder->SetLocalScale({buttonSize, buttonSize, 1});
  // Larger buttons lift the pad, so that it grows upward from the bottom.
  if (buttonSize > 1)
    if (auto* rt = buttonHolder->GetComponent<RectTransform>())
      rt->anchoredPosition = {rt->anchoredPosition.x, 160 * (buttonSize - 1) - 74};
}

void LevelPanelWidgets::ShowLevel(const LevelFacts& level) {
  if (mapname) mapname->text += " " + level.mapName;
  if (authorname) authorname->text += " " + level.author;
  if (difficulty) {
    difficulty->text += std::to_string(level.difficulty + 1);
    if (level.difficulty >= 0 && level.difficulty <= 4) difficulty->color = kDifficulty[level.difficulty];
  }
  if (currentRecord) currentRecord->text = "0 / 0";
  // A map nobody has won shows a dash; a record names its holder.
  if (level.noRecord) {
    bestLine_ = LevelText("LEVEL_NOBEST");
  } else {
    bestLine_ = std::to_string(level.bestMoves) + "/" + std::to_string(level.bestShots);
    if (!level.bestName.empty()) bestLine_ += " - " + level.bestName;
  }
  if (bestRecord) bestRecord->text += bestLine_;
  // A map without a number (played from its file) is headed by its name alone.
  if (mapInfo) mapInfo->text = level.mapNumber.empty() ? std::string() : mapInfo->text + " - " + level.mapNumber;
  if (mapHint) mapHint->text = level.hint;
  if (!level.skipOffered && skipButton) {
    skipButton->interactable = false;
    if (GameObject* mark = skipButton->gameObject()->GetChild(1)) mark->SetActive(true);
  }
}

void LevelPanelWidgets::ShowCounter(PanelCounter which, std::string text) {
  Label* label = nullptr;
  switch (which) {
    case PanelCounter::Energy: label = energyAmount; break;
    case PanelCounter::Gas: label = gasAmount; break;
    case PanelCounter::Beacons: label = beaconsAmount; break;
    case PanelCounter::Enemies: label = enemiesAmount; break;
    case PanelCounter::Record: label = currentRecord; break;
  }
  if (label) label->text = std::move(text);
}

void LevelPanelWidgets::ShowUndoCounts(std::string undo, std::string redo) {
  if (undoAmount) undoAmount->text = std::move(undo);
  if (redoAmount) redoAmount->text = std::move(redo);
}

void LevelPanelWidgets::ShowEndPanel(const EndFacts& end) {
  const EndPanel panel = end.panel;
  if (panel == EndPanel::NewRecord && newRecordPlayerName && !end.name.empty()) newRecordPlayerName->SetText(end.name);
  // Both victory panels set this attempt against the best it played for.
  const std::string figures = LevelText("LEVEL_THISRUN") + std::to_string(end.moves) + " / " + std::to_string(end.shots);
  const std::string best = GameText("PANEL_BEST") + bestLine_;
  for (Label* l : {victoryFigures, newRecordFigures})
    if (l) l->text = figures;
  for (Label* l : {victoryBest, newRecordBest})
    if (l) l->text = best;
  Show(victoryPanel, panel == EndPanel::Victory);
  Show(newRecordPanel, panel == EndPanel::NewRecord);
  Show(defeatPanel, panel == EndPanel::Defeat);
  // The name is asked for: the field takes the keys at once.
  if (panel == EndPanel::NewRecord && newRecordPlayerName) engine().RequestFocus(newRecordPlayerName);
  // Only the reason of this defeat shows, also after an earlier one.
  if (panel == EndPanel::Defeat)
    for (std::size_t i = 0; i < defeatTexts.size(); ++i) Show(defeatTexts[i], static_cast<int>(i) == end.defeatReason);
  ShowDim();
}

void LevelPanelWidgets::ShowMenu(bool open) {
  if (open) {
    if (!menuPanels.empty()) Show(menuPanels[0], true);
  } else {
    for (GameObject* p : menuPanels) Show(p, false);
  }
  ShowDim();
}

bool LevelPanelWidgets::AskRestart() {
  if (!restartConfirmPanel) return false;
  for (GameObject* p : menuPanels) Show(p, false);
  Show(restartConfirmPanel, true);
  ShowDim();
  return true;
}

std::string LevelPanelWidgets::RecordHolderName() const {
  return newRecordPlayerName ? newRecordPlayerName->text() : std::string();
}

bool LevelPanelWidgets::Showing(const GameObject* panel) const { return panel && panel->activeInHierarchy(); }

void LevelPanelWidgets::ShowDim() {
  if (!dialogs || !dim) return;
  bool any = false;
  for (GameObject* p : dialogs->children())
    if (p != dim && p->activeSelf()) any = true;
  Show(dim, any);
}

Button* LevelPanelWidgets::DefaultButton() const {
  for (const auto& [panel, button] : defaults)
    if (Showing(panel) && button && button->IsInteractable()) return button;
  return nullptr;
}

void LevelPanelWidgets::Update() {
  // Panels opened by others (a dialog another part of the screen adds to
  // the layer) get the dim layer too.
  ShowDim();
  // Enter presses the default button of the panel showing, unless a
  // focused widget has taken the key already.
  if (!input().GetKeyDown(Key::Enter)) return;
  if (Button* b = DefaultButton()) {
    input().ConsumeKeyDown(Key::Enter);
    b->Click();
  }
}

void LevelPanelWidgets::PrepareBoard(MapPlayer& board) {
  LevelPanelState& state = board.panel;
  state.view = this;
  auto caption = [](const Label* l) { return l ? l->text : std::string(); };
  state.captions.Edit() = {caption(energyAmount), caption(gasAmount), caption(beaconsAmount), caption(enemiesAmount)};
  state.beaconsShown = beaconsAmount != nullptr;
  state.enemiesShown = enemiesAmount != nullptr;
  state.ready = enemiesAmount && !enemiesAmount->text.empty();
}

// ---------------------------------------------------------------------------
// Building

namespace {

// Undo and redo with their counts, the restart button and its question,
// and the end panels' buttons: undo, restart and quit after a defeat,
// restart and quit after a victory, the name field and its confirm button
// for a new record.
void BuildOutcomeWidgets(Scene& s, GameObject* side, MapPlayer& player, LevelPanelWidgets& w, OutcomeKeys* keys,
                         const PanelStyle& st) {
  MapPlayer* mp = &player;
  auto undo = [mp, keys] {
    if (keys)
      keys->Undo();
    else
      mp->UndoMove(-1);
  };
  auto redo = [mp, keys] {
    if (keys)
      keys->Redo();
    else
      mp->UndoMove(1);
  };

  // Undo and redo with their counts, at the bottom of the side column.
  GameObject* history = Widget(s, "Undo redo", side, {0.5f, 0}, {0, 140}, {300, 150});
  Backdrop(history, st.panelSprite, st.panel);
  Translated(Text(s, history, "Undo redo title", "", {0, 50}, {280, 34}, 22, st.accent), "PANEL_UNDOREDO");
  Button* undoButton =
      Translated(AddButton(s, st, "Undo button", history, {0.5f, 0.5f}, {-70, 2}, {126, 52}, "", 24), "LEVEL_UNDO", true);
  Button* redoButton =
      Translated(AddButton(s, st, "Redo button", history, {0.5f, 0.5f}, {70, 2}, {126, 52}, "", 24), "LEVEL_REDO", true);
  if (keys) {
    // Held, they repeat like the direction buttons.
    for (auto [button, direction] : {std::pair{undoButton, -1}, std::pair{redoButton, 1}}) {
      const int d = direction;
      button->onPointerDown.AddListener([keys, d] { keys->StartHold(d); });
      button->onPointerUp.AddListener([keys] { keys->StopHold(); });
      button->onClick.AddListener([keys, d] { keys->ClickHistory(d); });
    }
  } else {
    undoButton->onClick.AddListener(undo);
    redoButton->onClick.AddListener(redo);
  }
  w.undoAmount = Text(s, history, "Undo amount", "x0", {-70, -48}, {126, 30}, 22, st.dim);
  w.redoAmount = Text(s, history, "Redo amount", "x0", {70, -48}, {126, 30}, 22, st.dim);
  for (Label* l : {w.undoAmount, w.redoAmount}) l->bestFit = true;
  OneSize(history, 24, {Caption(undoButton), Caption(redoButton)});
  OneSize(history, 22, {w.undoAmount, w.redoAmount});

  // Restart, below them.
  Button* restart =
      Translated(AddButton(s, st, "Restart button", side, {0.5f, 0}, {0, 26}, {300, 48}, "", 24), "PANEL_RESTART");
  restart->onClick.AddListener([mp] { mp->AskRestartLevel(); });

  // "Restart level?": one of the menu panels, so Escape closes it too.
  GameObject* confirm = AddPanel(s, st, "Restart confirm panel", w.dialogs, {460, 220}, false);
  Translated(Text(s, confirm, "Restart question", "", {0, 50}, {420, 50}, 32, st.text), "PANEL_RESTARTCONFIRM");
  Button* yes =
      Translated(AddButton(s, st, "Restart yes", confirm, {0.5f, 0.5f}, {-100, -50}, {170, 56}, "", 24), "PANEL_RESTART");
  yes->onClick.AddListener([mp] { mp->RestartLevel(); });
  Translated(AddButton(s, st, "Restart no", confirm, {0.5f, 0.5f}, {100, -50}, {170, 56}, "", 24), "EDITOR_CANCEL")
      ->onClick.AddListener([mp] { mp->CloseMenus(); });
  w.restartConfirmPanel = confirm;
  w.menuPanels.push_back(confirm);
  w.defaults.emplace_back(confirm, yes);

  // Defeat: undo to play on, restart or quit.
  Button* defeatUndo = Translated(
      AddButton(s, st, "Defeat undo", w.defeatPanel, {0.5f, 0.5f}, {-160, -70}, {150, 56}, "", 24), "MENU_UNDOMOVE");
  defeatUndo->onClick.AddListener([mp] {
    mp->UndoMove(-1);
    mp->RestoreDefeat();
  });
  Translated(AddButton(s, st, "Defeat restart", w.defeatPanel, {0.5f, 0.5f}, {0, -70}, {150, 56}, "", 24), "PANEL_RESTART")
      ->onClick.AddListener([mp] { mp->RestartLevel(); });
  QuitButton(AddButton(s, st, "Defeat quit", w.defeatPanel, {0.5f, 0.5f}, {160, -70}, {150, 56}, "", 24))
      ->onClick.AddListener([mp] { mp->QuitMap(); });
  w.defaults.emplace_back(w.defeatPanel, defeatUndo);

  // Victory: play again or leave.
  Translated(AddButton(s, st, "Victory restart", w.victoryPanel, {0.5f, 0.5f}, {-100, -78}, {170, 56}, "", 24),
             "PANEL_RESTART")
      ->onClick.AddListener([mp] { mp->RestartLevel(); });
  Button* victoryQuit =
      QuitButton(AddButton(s, st, "Victory quit", w.victoryPanel, {0.5f, 0.5f}, {100, -78}, {170, 56}, "", 24));
  victoryQuit->onClick.AddListener([mp] { mp->QuitMap(); });
  w.defaults.emplace_back(w.victoryPanel, victoryQuit);

  // New record: the holder's name, then store it and leave. Enter in the
  // field confirms it as the button does.
  GameObject* record = w.newRecordPanel;
  GameObject* field = Widget(s, "Record name", record, {0.5f, 0.5f}, {0, -36}, {420, 54});
  Image* fieldBg = Backdrop(field, st.buttonSprite, st.field);
  InputField* name = field->AddComponent<InputField>();
  name->targetGraphic = fieldBg;
  name->characterLimit = 24;
  GameObject* nameText = s.CreateObject("Record name text", field);
  nameText->AddComponent<RectTransform>()->SetStretch(12, 4, 12, 4);
  name->textComponent = nameText->AddComponent<Label>("", 26);
  name->textComponent->color = Color::Black();
  name->textComponent->alignment = TextAlign::Left;
  GameObject* hint = s.CreateObject("Record name placeholder", field);
  hint->AddComponent<RectTransform>()->SetStretch(12, 4, 12, 4);
  name->placeholder = Translated(hint->AddComponent<Label>("", 26), "INPUT_ENTERTEXT");
  name->placeholder->color = {0.4f, 0.4f, 0.45f, 1};
  name->placeholder->alignment = TextAlign::Left;
  Button* save = Translated(AddButton(s, st, "Record save", record, {0.5f, 0.5f}, {0, -112}, {200, 56}, "", 24), "EDITOR_SAVE");
  save->onClick.AddListener([mp] { mp->SaveNewRecord(); });
  // An edit ended by Enter (the widgets take the key) saves; one ended by
  // Escape leaves the level without saving, as Escape does on the panel
  // (the field has the keys from the moment the panel opens); a click
  // elsewhere only leaves the field.
  name->onEndEdit.AddListener([name, save, mp](const std::string&) {
    if (!save->gameObject()->activeInHierarchy()) return;
    if (name->input().KeyDownConsumed(Key::Enter) && save->IsInteractable()) save->Click();
    else if (name->input().KeyDownConsumed(Key::Escape)) mp->QuitMap();
  });
  w.newRecordPlayerName = name;
  w.defaults.emplace_back(record, save);
}

}  // namespace

LevelPanelParts BuildLevelPanel(Scene& s, GameObject* canvasObject, MapPlayer& player, ButtonInput& buttons,
                                const PanelStyle& st) {
  LevelPanelParts parts;
  // The labels below find the game's texts through it.
  canvasObject->AddComponent<Language>();
  LevelPanelWidgets* w = canvasObject->AddComponent<LevelPanelWidgets>();
  parts.widgets = w;
  MapPlayer* board = &player;
  ButtonInput* controls = &buttons;

  // The side column left of the board: the panel on top, undo and redo and
  // restart at the bottom.
  GameObject* side = Widget(s, "Side column", canvasObject, {0, 0.5f}, {10, 0}, {300, 700});
  parts.side = side;
  GameObject* panel = Widget(s, "Panel", side, {0.5f, 1}, {0, -235}, {300, 470});
  Backdrop(panel, st.panelSprite, st.panel);
  float y = 206;
  auto row = [&](const std::string& name, const std::string& id, float size = 20, Color color = Color{},
                 bool own = false) {
    Label* l = AddLabel(s, name, panel, {0.5f, 0.5f}, {0, y}, {272, 30}, "", size);
    if (!id.empty()) Translated(l, id, own);
    l->color = color == Color{} ? st.text : color;
    l->bestFit = true;
    y -= 32;
    if (w->mapname) parts.belowHeading.push_back(l->gameObject());
    return l;
  };
  // The heading: the map's number and, on the same line right after it
  // (the level layout places it), its name, drawn without its leading space.
  w->mapInfo = row("Map info", "LEVEL_MAP", 22, st.accent, true);
  y += 32;
  w->mapname = row("Map name", "", 22);
  w->mapname->minFontSize = 18;
  w->mapname->trimSpaces = true;
  w->mapname->clipToRect = true;
  w->mapname->wrap = false;
  w->mapname->bold = true;
  w->authorname = row("Author", "LEVEL_AUTHOR", 18, st.dim, true);
  w->difficulty = row("Difficulty", "PANEL_DIFFICULTY", 18);
  y -= 8;
  w->bestRecord = row("Best", "PANEL_BEST", 18, st.dim);
  Label* recordCaption = row("Record caption", "PANEL_RECORD", 18, st.dim);
  w->currentRecord = row("Current record", "", 24);
  w->currentRecord->text = "0 / 0";
  y -= 8;
  // The counters' captions are translated now, before the board's set-up
  // takes them as the prefixes of its numbers.
  w->energyAmount = row("Energy", "PANEL_ENERGY");
  w->gasAmount = row("Gas", "PANEL_GAS");
  w->enemiesAmount = row("Enemies", "PANEL_TANKS");
  w->beaconsAmount = row("Beacons", "PANEL_BEACONS");
  OneSize(panel, 18, {w->authorname, w->difficulty, w->bestRecord, recordCaption});
  OneSize(panel, 20, {w->energyAmount, w->gasAmount, w->enemiesAmount, w->beaconsAmount});
  Button* menuButton =
      Translated(AddButton(s, st, "Menu button", panel, {0.5f, 0}, {-72, 34}, {130, 46}, ""), "PANEL_MENU");
  w->skipButton = Translated(AddButton(s, st, "Skip button", panel, {0.5f, 0}, {72, 34}, {130, 46}, ""), "MENU_SKIPMAP");
  Image* unavailable = Widget(s, "Skip unavailable", w->skipButton->gameObject(), {0.5f, 0.5f}, {0, 0}, {130, 46})
                           ->AddComponent<Image>(st.buttonSprite, Color{0.05f, 0.04f, 0.08f, 0.6f});
  unavailable->sliced = st.buttonSprite != 0;
  w->skipButton->gameObject()->GetChild(1)->SetActive(false);
  OneSize(panel, 22, {Caption(menuButton), Caption(w->skipButton)});

  // The control pad right of the board. The holder is scaled by the button
  // size; its anchored height follows the set-up's rule, so the pad grows
  // upward from the bottom of the window.
  GameObject* controlArea = Widget(s, "Control area", canvasObject, {1, 0}, {-160, 10}, {300, 240});
  parts.controlArea = controlArea;
  controlArea->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  GameObject* holder = Widget(s, "Control buttons", controlArea, {0.5f, 1}, {0, -74}, {300, 300});
  w->buttonHolder = holder;
  struct Pad {
    const char* name;
    int action;
    Vec2 at;
    const char* caption;
  };
  const Pad pads[] = {{"Down", 0, {0, -100}, "\u25BC"},  {"Up", 1, {0, 100}, "\u25B2"},   {"Right", 2, {100, 0}, "\u25B6"},
                      {"Left", 3, {-100, 0}, "\u25C0"}, {"Fire", 4, {0, 0}, ""}};
  for (const Pad& p : pads) {
    Button* b = AddButton(s, st, p.name, holder, {0.5f, 0.5f}, p.at, {94, 94}, p.caption, p.action == dir::kFire ? 26 : 34);
    b->clickSound = 0;  // the tank's own sounds answer the pad
    const int action = p.action;
    if (action == dir::kFire) {
      Translated(b, "LEVEL_FIRE", true);
      b->targetGraphic->color = kFireColor;
      b->onClick.AddListener([controls] { controls->InstantAction(dir::kFire); });
    } else {
      b->onPointerDown.AddListener([controls, action] { controls->StartMove(action); });
      b->onPointerUp.AddListener([controls] { controls->EndMove(); });
    }
  }

  // The dialogs' layer, above the board and the side column: the pause
  // menu and its hint page, the restart question and the end panels, over a
  // dim backdrop that keeps the pointer and the keyboard inside them.
  GameObject* dialogs = s.CreateObject("Dialogs");
  dialogs->AddComponent<RectTransform>()->SetStretch();
  dialogs->AddComponent<Canvas>()->sortingOrder = 10;
  w->dialogs = dialogs;
  GameObject* dim = s.CreateObject("Dim", dialogs);
  dim->AddComponent<RectTransform>()->SetStretch();
  dim->AddComponent<Image>(0, Color{0.02f, 0.02f, 0.05f, 0.55f});
  dim->SetActive(false);
  w->dim = dim;

  // The pause menu and its hint page, over the middle of the board.
  GameObject* pauseMenu = AddPanel(s, st, "Pause menu", dialogs, {400, 360}, false);
  Translated(AddLabel(s, "Pause title", pauseMenu, {0.5f, 1}, {0, -40}, {360, 44}, "", 30, TextAlign::Center), "PANEL_MENU")
      ->color = st.accent;
  GameObject* hintPanel = AddPanel(s, st, "Hint panel", dialogs, {560, 300}, false);
  Translated(AddLabel(s, "Hint title", hintPanel, {0.5f, 1}, {0, -36}, {520, 40}, "", 28, TextAlign::Center),
             "MENU_MAPHINT")
      ->color = st.accent;
  w->mapHint = AddLabel(s, "Hint", hintPanel, {0.5f, 0.5f}, {0, 0}, {500, 130}, "", 22, TextAlign::Center);
  w->menuPanels = {pauseMenu, hintPanel};
  Button* resume = Translated(AddButton(s, st, "Resume", pauseMenu, {0.5f, 1}, {0, -108}, {300, 50}, ""), "MENU_RESUME");
  Button* hint = Translated(AddButton(s, st, "Map hint", pauseMenu, {0.5f, 1}, {0, -170}, {300, 50}, ""), "MENU_MAPHINT");
  Button* restart = Translated(AddButton(s, st, "Restart", pauseMenu, {0.5f, 1}, {0, -232}, {300, 50}, ""), "PANEL_RESTART");
  Button* quit = QuitButton(AddButton(s, st, "Quit", pauseMenu, {0.5f, 1}, {0, -294}, {300, 50}, ""));
  Button* hintBack = Translated(AddButton(s, st, "Hint back", hintPanel, {0.5f, 0}, {0, 44}, {200, 50}, ""), "EDITOR_BACK");
  w->defaults = {{pauseMenu, resume}, {hintPanel, hintBack}};
  menuButton->onClick.AddListener([board] { board->Pause(); });
  resume->onClick.AddListener([board] { board->Pause(); });
  // Between the menu and its hint page a menu panel stays open all along.
  hint->onClick.AddListener([pauseMenu, hintPanel] {
    pauseMenu->SetActive(false);
    hintPanel->SetActive(true);
  });
  hintBack->onClick.AddListener([pauseMenu, hintPanel] {
    hintPanel->SetActive(false);
    pauseMenu->SetActive(true);
  });
  restart->onClick.AddListener([board] { board->AskRestartLevel(); });
  quit->onClick.AddListener([board] { board->QuitMap(); });

  // The end panels (their buttons come with the outcome widgets below).
  // Both victory panels say "Victory!" and set this attempt against the best.
  auto title = [&](GameObject* p, const char* name, float at, float width, const char* id, Color color) {
    Translated(AddLabel(s, name, p, {0.5f, 0.5f}, {0, at}, {width, 56}, "", 40, TextAlign::Center), id)->color = color;
  };
  auto line = [&](GameObject* p, const char* name, float at, float width, float size, Color color) {
    Label* l = AddLabel(s, name, p, {0.5f, 0.5f}, {0, at}, {width, 32}, "", size, TextAlign::Center);
    l->color = color;
    l->bestFit = true;
    return l;
  };
  w->victoryPanel = AddPanel(s, st, "Victory panel", dialogs, {460, 270}, false);
  title(w->victoryPanel, "Victory", 88, 420, "PANEL_VICTORY", st.victory);
  w->victoryFigures = line(w->victoryPanel, "Victory figures", 36, 420, 22, st.text);
  w->victoryBest = line(w->victoryPanel, "Victory best", 4, 420, 20, st.dim);
  w->newRecordPanel = AddPanel(s, st, "New record panel", dialogs, {540, 360}, false);
  title(w->newRecordPanel, "Victory", 136, 500, "PANEL_VICTORY", st.victory);
  w->newRecordFigures = line(w->newRecordPanel, "New record figures", 86, 500, 22, st.text);
  w->newRecordBest = line(w->newRecordPanel, "New record best", 54, 500, 20, st.dim);
  // One line, however long the language makes it.
  Label* ask = line(w->newRecordPanel, "New record", 16, 500, 24, st.accent);
  ask->wrap = false;
  Translated(ask, "PANEL_NEWRECORD");
  w->defeatPanel = AddPanel(s, st, "Defeat panel", dialogs, {540, 240}, false);
  title(w->defeatPanel, "Defeated", 62, 500, "PANEL_DEFEATED", st.defeat);
  for (const char* reason : {"PANEL_DEFEAT1", "PANEL_DEFEAT2"}) {
    Label* l = Translated(AddLabel(s, reason, w->defeatPanel, {0.5f, 0.5f}, {0, 8}, {500, 40}, "", 22, TextAlign::Center),
                          reason);
    l->color = st.text;
    l->gameObject()->SetActive(false);
    w->defeatTexts.push_back(l->gameObject());
  }

  // Undo and redo, the end panels' buttons and the restart question.
  OutcomeKeys* keys = controls->gameObject()->AddComponent<OutcomeKeys>();
  keys->mapPlayer = board;
  keys->panel = w;
  BuildOutcomeWidgets(s, side, player, *w, keys, st);

  // The captions are in place: the board takes them as its prefixes.
  w->PrepareBoard(player);
  return parts;
}

}  // namespace gb
