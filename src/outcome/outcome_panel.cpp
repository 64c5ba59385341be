#include "outcome/outcome_panel.hpp"

#include <algorithm>
#include <string>

#include "board/map_player.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "outcome/outcome_keys.hpp"

namespace gb {

namespace {

constexpr Color kPanelColor{0.08f, 0.1f, 0.14f, 0.94f};
constexpr Color kButtonColor{0.24f, 0.3f, 0.4f, 1};
constexpr Color kTextColor{0.95f, 0.96f, 1, 1};
constexpr Color kDefeatColor{1, 0.35f, 0.3f, 1};
constexpr Color kVictoryColor{0.4f, 1, 0.45f, 1};

GameObject* Box(Scene& s, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  GameObject* o = s.CreateObject(name, parent);
  o->AddComponent<RectTransform>()->SetFixed(anchor, pos, size);
  return o;
}

Label* Text(Scene& s, GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float fontSize, Color color = kTextColor) {
  GameObject* o = Box(s, parent, name, {0.5f, 0.5f}, pos, size);
  Label* l = o->AddComponent<Label>(text, fontSize);
  l->color = color;
  return l;
}

Button* MakeButton(Scene& s, GameObject* parent, const std::string& name, const std::string& caption, Vec2 anchor,
                   Vec2 pos, Vec2 size) {
  GameObject* o = Box(s, parent, name, anchor, pos, size);
  Image* bg = o->AddComponent<Image>();
  bg->color = kButtonColor;
  Button* b = o->AddComponent<Button>();
  b->targetGraphic = bg;
  GameObject* t = s.CreateObject(name + " text", o);
  t->AddComponent<RectTransform>()->SetStretch();
  Label* l = t->AddComponent<Label>(caption, 24);
  l->color = kTextColor;
  l->bestFit = true;
  return b;
}

GameObject* EndPanel(Scene& s, GameObject* canvas, const std::string& name, Vec2 size) {
  GameObject* p = Box(s, canvas, name, {0.5f, 0.5f}, {0, 0}, size);
  p->AddComponent<Panel>()->color = kPanelColor;
  p->SetActive(false);
  return p;
}

// Makes room on a panel for the buttons added to it.
void Grow(GameObject* panel, Vec2 atLeast) {
  if (auto* rt = panel->GetComponent<RectTransform>()) {
    rt->sizeDelta.x = std::max(rt->sizeDelta.x, atLeast.x);
    rt->sizeDelta.y = std::max(rt->sizeDelta.y, atLeast.y);
  }
}

}  // namespace

void OutcomePanel::Build(Scene& s, GameObject* canvas, MapPlayer& player, OutcomeKeys* keys) {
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

  // Undo and redo with their counts, at the bottom left of the panel.
  GameObject* history = Box(s, canvas, "Undo redo", {0, 0}, {150, 120}, {260, 150});
  history->AddComponent<Panel>()->color = {0, 0, 0, 0.35f};
  Text(s, history, "Undo redo title", "Undo / Redo", {0, 52}, {250, 36}, 22);
  Button* undoButton = MakeButton(s, history, "Undo button", "Undo", {0.5f, 0.5f}, {-62, 0}, {116, 54});
  Button* redoButton = MakeButton(s, history, "Redo button", "Redo", {0.5f, 0.5f}, {62, 0}, {116, 54});
  undoButton->onClick.AddListener(undo);
  redoButton->onClick.AddListener(redo);
  player.undoAmount = Text(s, history, "Undo amount", "x0", {-62, -50}, {116, 36}, 24);
  player.redoAmount = Text(s, history, "Redo amount", "x0", {62, -50}, {116, 36}, 24);

  // Restart and quit, beside them.
  Button* restart = MakeButton(s, canvas, "Restart button", "Restart", {0, 0}, {90, 25}, {140, 40});
  restart->onClick.AddListener([mp] { mp->AskRestartLevel(); });

  // "Restart level?" — one of the pause panels, so Escape closes it too.
  GameObject* confirm = EndPanel(s, canvas, "Restart confirm panel", {460, 220});
  Text(s, confirm, "Restart question", "Restart level?", {0, 50}, {420, 50}, 32);
  MakeButton(s, confirm, "Restart yes", "Restart", {0.5f, 0.5f}, {-100, -50}, {170, 56})
      ->onClick.AddListener([mp] { mp->RestartLevel(); });
  MakeButton(s, confirm, "Restart no", "Cancel", {0.5f, 0.5f}, {100, -50}, {170, 56})->onClick.AddListener([mp] {
    if (mp->restartConfirmPanel) mp->restartConfirmPanel->SetActive(false);
    mp->paused = false;
  });
  player.restartConfirmPanel = confirm;
  player.menuPanels.push_back(confirm);

  // Defeat: the reason (the screen's texts), and undo to play on, restart
  // or quit.
  GameObject* defeat = player.defeatPanel ? player.defeatPanel : EndPanel(s, canvas, "Defeat panel", {460, 220});
  Grow(defeat, {520, 240});
  if (player.defeatTexts.empty()) {
    Text(s, defeat, "Defeated", "Defeated", {0, 60}, {480, 50}, 32, kDefeatColor);
    for (const char* reason : {"Your tank was destroyed.", "An allied beacon was destroyed."}) {
      Label* l = Text(s, defeat, reason, reason, {0, 5}, {480, 40}, 22);
      l->gameObject()->SetActive(false);
      player.defeatTexts.push_back(l->gameObject());
    }
  }
  MakeButton(s, defeat, "Defeat undo", "Undo move", {0.5f, 0.5f}, {-160, -70}, {150, 56})->onClick.AddListener([mp] {
    mp->UndoMove(-1);
    mp->RestoreDefeat();
  });
  MakeButton(s, defeat, "Defeat restart", "Restart", {0.5f, 0.5f}, {0, -70}, {150, 56})
      ->onClick.AddListener([mp] { mp->RestartLevel(); });
  MakeButton(s, defeat, "Defeat quit", "Quit", {0.5f, 0.5f}, {160, -70}, {150, 56})
      ->onClick.AddListener([mp] { mp->QuitMap(); });
  player.defeatPanel = defeat;

  // Victory: play again or leave.
  GameObject* victory = player.victoryPanel ? player.victoryPanel : EndPanel(s, canvas, "Victory panel", {420, 200});
  Grow(victory, {440, 220});
  if (victory->childCount() == 0) Text(s, victory, "Victory", "Victory!", {0, 30}, {380, 50}, 32, kVictoryColor);
  MakeButton(s, victory, "Victory restart", "Restart", {0.5f, 0.5f}, {-100, -55}, {170, 56})
      ->onClick.AddListener([mp] { mp->RestartLevel(); });
  MakeButton(s, victory, "Victory quit", "Quit", {0.5f, 0.5f}, {100, -55}, {170, 56})
      ->onClick.AddListener([mp] { mp->QuitMap(); });
  player.victoryPanel = victory;

  // New record: the holder's name, then store it and leave.
  GameObject* record =
      player.newRecordPanel ? player.newRecordPanel : EndPanel(s, canvas, "New record panel", {480, 220});
  Grow(record, {520, 260});
  if (record->childCount() == 0)
    Text(s, record, "New record", "New best map record! Your name:", {0, 40}, {440, 50}, 24);
  if (auto* rt = record->GetChild(0) ? record->GetChild(0)->GetComponent<RectTransform>() : nullptr)
    rt->anchoredPosition = {0, 75};
  GameObject* field = Box(s, record, "Record name", {0.5f, 0.5f}, {0, 10}, {420, 54});
  Image* fieldBg = field->AddComponent<Image>();
  fieldBg->color = {1, 1, 1, 0.92f};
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
  name->placeholder = hint->AddComponent<Label>("Enter text...", 26);
  name->placeholder->color = {0.4f, 0.4f, 0.45f, 1};
  name->placeholder->alignment = TextAlign::Left;
  MakeButton(s, record, "Record save", "Save", {0.5f, 0.5f}, {0, -75}, {200, 56})
      ->onClick.AddListener([mp] { mp->SaveNewRecord(); });
  player.newRecordPanel = record;
  player.newRecordPlayerName = name;
}

}  // namespace gb
