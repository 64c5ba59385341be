/*
 * Translates the gamepad into the level's controls once per frame. While a menu or end panel is
 * up, the pad feeds menu keys; otherwise it drives movement, fire, hint, undo and redo. What the
 * pad holds is remembered between frames, so that a release or an opening menu can end it.
 */
#include "screens/level_player/pad_play.hpp"

#include "board/map_player.hpp"
#include "engine/engine.hpp"
#include "engine/gamepad.hpp"
#include "engine/input.hpp"
#include "movement/button_input.hpp"
#include "movement/tank_controller.hpp"
#include "screens/common/pad_menus.hpp"
#include "screens/level_player/level_hint.hpp"
#include "screens/level_player/level_panel_widgets.hpp"
#include "screens/level_player/outcome_keys.hpp"

namespace gb {

void PadPlay::RemapReferences(const ReferenceMap& m) {
  m.Fix(board);
  m.Fix(controls);
  m.Fix(history);
  m.Fix(hint);
}

void PadPlay::Update() {
  if (!board || !controls) return;
  const Gamepad& pad = engine().gamepad();
  // Down and up are fed together, so a tap never leaves the key held.
  auto tapKey = [this](Key k) {
    input().FeedKey(k, true);
    input().FeedKey(k, false);
  };
  const bool inMenus = board->paused || board->panel.menuShowing || board->panel.ended();
  if (inMenus) {
    // Whatever was held lets go: a menu took over.
    if (heldDirection_ >= 0) controls->EndMove();
    if (heldHistory_ && history) history->StopHold();
    heldDirection_ = -1;
    heldHistory_ = false;
    PadMenus::FeedKeys(engine(), true);
    if (pad.GetDown(PadButton::Start) && board->paused) tapKey(Key::Escape);
    return;
  }
  if (pad.GetDown(PadButton::Start)) {
    tapKey(Key::Escape);  // the pause menu, as Escape opens it
    return;
  }
  for (PadButton b : {PadButton::Down, PadButton::Up, PadButton::Right, PadButton::Left})
    if (pad.GetDown(b)) {
      heldDirection_ = Gamepad::Direction(b);
      controls->StartMove(heldDirection_);
    }
  if (heldDirection_ >= 0) {
    // Indexed by the held direction, so the order must agree with Gamepad::Direction: a held 2
    // checks Right.
    const PadButton held[] = {PadButton::Down, PadButton::Up, PadButton::Right, PadButton::Left};
    if (!pad.Get(held[static_cast<std::size_t>(heldDirection_)])) {
      controls->EndMove();
      heldDirection_ = -1;
    }
  }
  if (pad.GetDown(PadButton::A)) {
    heldDirection_ = -1;
    controls->InstantAction(4);
  }
  if (hint && pad.GetDown(PadButton::X)) hint->Press();
  if (history) {
    if (pad.GetDown(PadButton::B) || pad.GetDown(PadButton::Y)) {
      history->StartHold(pad.GetDown(PadButton::B) ? -1 : 1);
      heldHistory_ = true;
    } else if (heldHistory_ && !pad.Get(PadButton::B) && !pad.Get(PadButton::Y)) {
      // The flag marks a hold begun on the pad. Without it, StopHold would run every frame and cut
      // off a hold started by key or panel button.
      history->StopHold();
      heldHistory_ = false;
    }
  }
}

}  // namespace gb
