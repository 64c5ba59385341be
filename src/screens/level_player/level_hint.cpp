/*
 * Finds and shows the next action as a small state machine. Press records the played line and undo
 * epoch and enters Waiting; Update then waits for the tank to settle, advances a search by one
 * step per call, and shows an arrow over the tank, a pulsing fire button or a "not found" text.
 * Show sets the visuals for a state and Clear returns to Idle. As soon as the board no longer
 * matches what Press recorded, the hint is dropped. BuildLevelHint creates the widgets and
 * connects them.
 */
#include "screens/level_player/level_hint.hpp"

#include <cmath>

#include "art/hint_arrow.hpp"
#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "i18n/translation.hpp"
#include "movement/button_input.hpp"
#include "movement/tank_controller.hpp"
#include "screens/common/panel_style.hpp"
#include "screens/common/ui_kit.hpp"
#include "screens/level_player/level_texts.hpp"

namespace gb {

namespace {
// Over the tank and everything else on the board.
constexpr int kArrowOrder = 17;
// The flash of the fire button, toward a warm yellow.
constexpr Color kFlash{1, 0.86f, 0.3f, 1};
constexpr float kPulsesPerSecond = 1.6f;
}  // namespace

void LevelHint::RemapReferences(const ReferenceMap& m) {
  m.Fix(board);
  m.Fix(controls);
  m.Fix(button);
  m.Fix(status);
  m.Fix(arrow);
  m.Fix(fire);
}

void LevelHint::Start() {
  // This can only turn the key on: a flag set beforehand is kept.
  keyboard = keyboard || services().device.keyboard || services().isDevelopmentHost;
  if (arrow) {
    arrow->sortingOrder = kArrowOrder;
    arrow->gameObject()->SetActive(false);
  }
  if (status) status->gameObject()->SetActive(false);
}

// The tank held by the controls comes first; the board's is the fallback.
TankController* LevelHint::Tank() const {
  if (controls && controls->playerTank) return controls->playerTank;
  return board ? board->playerTank : nullptr;
}

// A change in either the line or the undo epoch ends the hint, as does a missing or switched-off
// board.
bool LevelHint::Stale() const {
  return !board || board->playedLine != line_ || board->undo.undoEpoch != epoch_ || board->off;
}

void LevelHint::Press() {
  // A second press during a search is ignored rather than starting it over; once a result shows, a
  // press asks again.
  if (state_ == State::Waiting || state_ == State::Thinking) return;
  // map_ stays null until Update has seen the board with nothing played. Update dereferences it
  // without a check, so this test must stay.
  if (!board || !map_ || board->off || board->paused || board->panel.ended() || !Tank()) return;
  Clear();
  line_ = board->playedLine;
  epoch_ = board->undo.undoEpoch;
  Show(State::Waiting);
}

void LevelHint::Clear() {
  // The search is cancelled before the reference to it is let go.
  if (search_) search_->Cancel();
  search_.reset();
  action_ = -1;
  Show(State::Idle);
}

void LevelHint::Show(State state) {
  state_ = state;
  // Each state shown here starts its own clock, used by both the pulse and the time limit of the
  // "not found" text.
  shownFor_ = 0;
  if (status) {
    const bool text = state == State::Waiting || state == State::Thinking || state == State::NotFound;
    status->gameObject()->SetActive(text);
    if (text) status->text = LevelText(state == State::NotFound ? "LEVEL_NOHINT" : "LEVEL_THINKING");
  }
  // Actions below dir::kFire are directions and get an arrow; firing is shown on the button
  // instead. action_ must therefore be set before this is called.
  if (arrow) arrow->gameObject()->SetActive(state == State::Shown && action_ >= 0 && action_ < dir::kFire);
  // Puts the button's own colour back on every change, so a pulse cut short leaves no tint.
  if (fire) fire->color = fireColor;
  if (state == State::Shown && board) board->hintShown = true;
}

void LevelHint::Update() {
  if (!board) return;
  // The map before any action, and the way the tank faced then: whenever
  // nothing has been played (the start, or undone back to it).
  TankController* tank = Tank();
  if (board->playedLine.empty()) {
    // Copied once and kept, so later changes to the board do not reach it. The facing below is
    // read again on each update until the first action.
    if (!map_ && board->mapdata) map_ = std::make_shared<const MapData>(*board->mapdata);
    if (tank) startFacing_ = tank->facing();
  }

  // H together with either Ctrl key is left alone.
  if (keyboard && input().GetKeyDown(Key::H) && !input().GetKey(Key::LeftCtrl) && !input().GetKey(Key::RightCtrl))
    Press();

  if (state_ == State::Idle) return;
  // Tested before the search moves on, so no step is spent on a position that has passed.
  if (Stale()) {
    Clear();
    return;
  }
  shownFor_ += engine().deltaTime();
  switch (state_) {
    case State::Waiting:
      // The board as it stands once settled: nothing moving, nothing queued.
      if (!tank || !tank->Idle()) return;
      // line_ still matches the board here, as Stale has just been checked. The search gets the
      // untouched map and the line, with the tank's facing at the start and now.
      search_ = std::make_shared<NextActionSearch>(*map_, line_, startFacing_, tank->facing(), limits);
      // Set directly, not through Show, because the same text stays up.
      state_ = State::Thinking;
      return;
    case State::Thinking:
      // One step per update spreads the search over many frames and keeps the game running
      // meanwhile.
      if (search_->Step() == NextActionSearch::Status::Searching) return;
      action_ = search_->action();
      // The action is read first because Show needs it. A found hint then goes on to the pulse
      // below in this same update.
      Show(search_->status() == NextActionSearch::Status::Found ? State::Shown : State::NotFound);
      search_.reset();
      break;
    case State::NotFound:
      if (shownFor_ >= notFoundSeconds) Clear();
      return;
    default:
      break;
  }
  if (state_ != State::Shown) return;
  // A slow pulse, so that the hint catches the eye without hiding the board.
  const float pulse = 0.5f + 0.5f * std::sin(shownFor_ * kPulsesPerSecond * 6.2831853f);
  if (action_ == dir::kFire) {
    // Blends from the button's own colour at pulse 0 to the full flash colour at pulse 1.
    if (fire)
      fire->color = {fireColor.r + (kFlash.r - fireColor.r) * pulse, fireColor.g + (kFlash.g - fireColor.g) * pulse,
                     fireColor.b + (kFlash.b - fireColor.b) * pulse, 1};
  } else if (arrow && tank) {
    const Vec3 p = tank->gameObject()->position();
    // The action doubles as the index of its arrow.
    arrow->sprite = arrows[static_cast<std::size_t>(action_)];
    arrow->color = {1, 1, 1, 0.7f + 0.3f * pulse};
    arrow->gameObject()->SetPosition({p.x, p.y, p.z});
  }
}

}  // namespace gb

namespace gb {

// The hint keeps plain pointers to board and controls, so both must outlive its use of them. The
// fire button may be null; a fire hint then has nothing to tint.
LevelHint* BuildLevelHint(Scene& s, GameObject* holder, Button* fireButton, MapPlayer& board, ButtonInput& controls,
                          const PanelStyle& st) {
  // The pad's top-right corner is free (the pad is a cross), and the button
  // grows with the others at a larger button size.
  Button* b = ui::StyledButton(s, st, "Hint button", holder, {0.5f, 0.5f}, {100, 100}, {94, 94}, "", 22);
  // The caption is taken to be the button's first child; it was made empty and gets its text here.
  if (GameObject* caption = b->gameObject()->GetChild(0))
    if (Label* l = caption->GetComponent<Label>()) {
      Translate(l, "LEVEL_HINT", &LevelTexts());
      l->bestFit = true;
    }
  // Above the pad: "Thinking..." or "No hint found".
  GameObject* line = ui::Widget(s, "Hint status", holder, {0.5f, 0.5f}, {0, 176}, {300, 32});
  Label* status = line->AddComponent<Label>("", 22);
  status->alignment = TextAlign::Center;
  status->color = st.accent;
  status->bestFit = true;
  status->wrap = false;

  GameObject* arrowObject = s.CreateObject("Hint arrow");
  SpriteRenderer* arrow = arrowObject->AddComponent<SpriteRenderer>();

  LevelHint* hint = s.CreateObject("Hint")->AddComponent<LevelHint>();
  hint->board = &board;
  hint->controls = &controls;
  hint->button = b;
  hint->status = status;
  hint->arrow = arrow;
  hint->arrows = art::HintArrowsFor(s.engine().assets());
  if (fireButton) {
    hint->fire = fireButton->targetGraphic;
    // Remembered before any pulse, since this is the colour Show restores.
    if (hint->fire) hint->fireColor = hint->fire->color;
  }
  // The listener holds a bare pointer, so the hint must exist for as long as the button can be
  // clicked.
  b->onClick.AddListener([hint] { hint->Press(); });
  return hint;
}

}  // namespace gb
