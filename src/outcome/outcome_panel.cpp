/*
 * Builds the level's outcome widgets in one pass and wires each button to the MapPlayer, or for
 * the side column's undo and redo to the key handler when there is one. End panels the player
 * already holds are enlarged and given buttons; absent ones are made first. The panels, count
 * labels and name field are then stored in the player's fields, which is how the board controller
 * reaches them. The click handlers keep raw pointers to the player and keys, so both must live as
 * long as the buttons can be clicked.
 */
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

using ui::Backdrop;

GameObject* Box(Scene& s, GameObject* parent, const std::string& name, Vec2 anchor, Vec2 pos, Vec2 size) {
  return ui::Widget(s, name, parent, anchor, pos, size);
}

// The text is anchored to the parent's middle, so pos is an offset from there, with y growing
// upward.
Label* Text(Scene& s, GameObject* parent, const std::string& name, const std::string& text, Vec2 pos, Vec2 size,
            float fontSize, Color color) {
  Label* l = Box(s, parent, name, {0.5f, 0.5f}, pos, size)->AddComponent<Label>(text, fontSize);
  l->color = color;
  return l;
}

Button* MakeButton(Scene& s, const PanelStyle& st, GameObject* parent, const std::string& name, const std::string& caption,
                   Vec2 anchor, Vec2 pos, Vec2 size) {
  return ui::StyledButton(s, st, name, parent, anchor, pos, size, caption, 24);
}

GameObject* EndPanel(Scene& s, const PanelStyle& st, GameObject* canvas, const std::string& name, Vec2 size) {
  return ui::StyledPanel(s, st, name, canvas, size, false);
}

// Makes room on a panel for the buttons added to it.
void Grow(GameObject* panel, Vec2 atLeast) {
  // Only ever enlarges: a 600 by 200 panel grown to {520, 240} becomes 600 by 240.
  if (auto* rt = panel->GetComponent<RectTransform>()) {
    rt->sizeDelta.x = std::max(rt->sizeDelta.x, atLeast.x);
    rt->sizeDelta.y = std::max(rt->sizeDelta.y, atLeast.y);
  }
}

}  // namespace

// Meant to run once per screen: buttons are added without looking for earlier ones, and menuPanels
// gains an entry on each call.
void OutcomePanel::Build(Scene& s, GameObject* canvas, MapPlayer& player, OutcomeKeys* keys, const PanelStyle& st,
                         GameObject* side) {
  if (!side) side = canvas;
  MapPlayer* mp = &player;
  // The pointers are captured by value because the click comes long after Build has returned.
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
  GameObject* history = Box(s, side, "Undo redo", {0.5f, 0}, {0, 140}, {300, 150});
  Backdrop(history, st.panelSprite, st.panel);
  Text(s, history, "Undo redo title", "Undo / Redo", {0, 50}, {280, 34}, 22, st.accent);
  // Centres 140 apart and widths of 126 leave a gap of 14 between the two buttons.
  Button* undoButton = MakeButton(s, st, history, "Undo button", "Undo", {0.5f, 0.5f}, {-70, 2}, {126, 52});
  Button* redoButton = MakeButton(s, st, history, "Redo button", "Redo", {0.5f, 0.5f}, {70, 2}, {126, 52});
  undoButton->onClick.AddListener(undo);
  redoButton->onClick.AddListener(redo);
  // The labels are handed to the player so the counts can change later; nothing is recorded yet,
  // so both begin at x0.
  player.undoAmount = Text(s, history, "Undo amount", "x0", {-70, -48}, {126, 30}, 22, st.dim);
  player.redoAmount = Text(s, history, "Redo amount", "x0", {70, -48}, {126, 30}, 22, st.dim);

  // Restart, below them.
  Button* restart = MakeButton(s, st, side, "Restart button", "Restart", {0.5f, 0}, {0, 26}, {300, 48});
  restart->onClick.AddListener([mp] { mp->AskRestartLevel(); });

  // "Restart level?" — one of the pause panels, so Escape closes it too.
  GameObject* confirm = EndPanel(s, st, canvas, "Restart confirm panel", {460, 220});
  Text(s, confirm, "Restart question", "Restart level?", {0, 50}, {420, 50}, 32, st.text);
  MakeButton(s, st, confirm, "Restart yes", "Restart", {0.5f, 0.5f}, {-100, -50}, {170, 56})
      ->onClick.AddListener([mp] { mp->RestartLevel(); });
  MakeButton(s, st, confirm, "Restart no", "Cancel", {0.5f, 0.5f}, {100, -50}, {170, 56})->onClick.AddListener([mp] {
    // The panel is looked up at click time, hence the null check. Hiding it alone would leave
    // paused set, so Cancel does both.
    if (mp->restartConfirmPanel) mp->restartConfirmPanel->SetActive(false);
    mp->paused = false;
  });
  player.restartConfirmPanel = confirm;
  player.menuPanels.push_back(confirm);

  // Defeat: the reason (the screen's texts), and undo to play on, restart
  // or quit.
  GameObject* defeat = player.defeatPanel ? player.defeatPanel : EndPanel(s, st, canvas, "Defeat panel", {460, 220});
  // The three buttons below need the width: centres at -160, 0 and 160 with 150 each span 470,
  // more than the 460 a newly made panel has.
  Grow(defeat, {520, 240});
  if (player.defeatTexts.empty()) {
    Text(s, defeat, "Defeated", "Defeated", {0, 60}, {480, 50}, 32, st.defeat);
    for (const char* reason : {"Your tank was destroyed.", "An allied beacon was destroyed."}) {
      Label* l = Text(s, defeat, reason, reason, {0, 5}, {480, 40}, 22, st.text);
      // Both reasons share one position and start hidden, so whoever shows the defeat should
      // activate just one. Their order in defeatTexts matters too: the tank is index 0, the beacon
      // index 1.
      l->gameObject()->SetActive(false);
      player.defeatTexts.push_back(l->gameObject());
    }
  }
  MakeButton(s, st, defeat, "Defeat undo", "Undo move", {0.5f, 0.5f}, {-160, -70}, {150, 56})->onClick.AddListener([mp] {
    // The step back comes first, so RestoreDefeat works on the board already put back. It also
    // means that UndoRecorder, which keeps no redo copy of a board whose panel has ended, is asked
    // before the defeat is lifted.
    mp->UndoMove(-1);
    mp->RestoreDefeat();
  });
  MakeButton(s, st, defeat, "Defeat restart", "Restart", {0.5f, 0.5f}, {0, -70}, {150, 56})
      ->onClick.AddListener([mp] { mp->RestartLevel(); });
  MakeButton(s, st, defeat, "Defeat quit", "Quit", {0.5f, 0.5f}, {160, -70}, {150, 56})
      ->onClick.AddListener([mp] { mp->QuitMap(); });
  player.defeatPanel = defeat;

  // Victory: play again or leave.
  GameObject* victory = player.victoryPanel ? player.victoryPanel : EndPanel(s, st, canvas, "Victory panel", {420, 200});
  Grow(victory, {440, 220});
  // An empty panel is taken to have no title. The test must stay ahead of the buttons, which would
  // count as children as well.
  if (victory->childCount() == 0) Text(s, victory, "Victory", "Victory!", {0, 30}, {380, 50}, 32, st.victory);
  MakeButton(s, st, victory, "Victory restart", "Restart", {0.5f, 0.5f}, {-100, -55}, {170, 56})
      ->onClick.AddListener([mp] { mp->RestartLevel(); });
  MakeButton(s, st, victory, "Victory quit", "Quit", {0.5f, 0.5f}, {100, -55}, {170, 56})
      ->onClick.AddListener([mp] { mp->QuitMap(); });
  player.victoryPanel = victory;

  // New record: the holder's name, then store it and leave.
  GameObject* record =
      player.newRecordPanel ? player.newRecordPanel : EndPanel(s, st, canvas, "New record panel", {480, 220});
  Grow(record, {520, 260});
  if (record->childCount() == 0)
    Text(s, record, "New record", "New best map record! Your name:", {0, 40}, {440, 50}, 24, st.accent);
  // The first child is taken to be the title, whether it came with the screen or was made just
  // above. It moves up to clear the name field: at y 40 its height of 50 would overlap the 54 high
  // field at y 10, while at 75 it does not.
  if (auto* rt = record->GetChild(0) ? record->GetChild(0)->GetComponent<RectTransform>() : nullptr)
    rt->anchoredPosition = {0, 75};
  GameObject* field = Box(s, record, "Record name", {0.5f, 0.5f}, {0, 10}, {420, 54});
  Image* fieldBg = Backdrop(field, st.buttonSprite, st.field);
  InputField* name = field->AddComponent<InputField>();
  name->targetGraphic = fieldBg;
  name->characterLimit = 24;
  GameObject* nameText = s.CreateObject("Record name text", field);
  // The typed text and the placeholder get the same insets, font size and alignment, so they line
  // up in the field; change them together.
  nameText->AddComponent<RectTransform>()->SetStretch(12, 4, 12, 4);
  name->textComponent = nameText->AddComponent<Label>("", 26);
  name->textComponent->color = Color::Black();
  name->textComponent->alignment = TextAlign::Left;
  GameObject* hint = s.CreateObject("Record name placeholder", field);
  hint->AddComponent<RectTransform>()->SetStretch(12, 4, 12, 4);
  name->placeholder = hint->AddComponent<Label>("Enter text...", 26);
  name->placeholder->color = {0.4f, 0.4f, 0.45f, 1};
  name->placeholder->alignment = TextAlign::Left;
  MakeButton(s, st, record, "Record save", "Save", {0.5f, 0.5f}, {0, -75}, {200, 56})
      ->onClick.AddListener([mp] { mp->SaveNewRecord(); });
  player.newRecordPanel = record;
  // The Save handler passes no name along, so the player needs this pointer to read what was
  // typed.
  player.newRecordPlayerName = name;
}

}  // namespace gb
