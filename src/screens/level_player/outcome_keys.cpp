#include "screens/level_player/outcome_keys.hpp"

#include "board/map_player.hpp"
#include "engine/app_services.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui/input_field.hpp"
#include "movement/button_input.hpp"
#include "movement/tank_controller.hpp"
#include "screens/level_player/level_panel_widgets.hpp"

namespace gb {

void OutcomeKeys::Start() {
  if (!mapPlayer) mapPlayer = FindObjectOfType<MapPlayer>();
  if (!panel) panel = FindObjectOfType<LevelPanelWidgets>();
  // A device with keys has them work the level too.
  keyboard = keyboard || services().device.keyboard || services().isDevelopmentHost;
}

void OutcomeKeys::Undo() {
  if (!mapPlayer) return;
  // After a defeat undo goes together with reopening the level.
  if (mapPlayer->panel.defeat()) {
    mapPlayer->UndoMove(-1);
    mapPlayer->RestoreDefeat();
    return;
  }
  if (mapPlayer->off || mapPlayer->paused) return;
  mapPlayer->UndoMove(-1);
}

void OutcomeKeys::Redo() {
  if (!mapPlayer || mapPlayer->off || mapPlayer->paused) return;
  mapPlayer->UndoMove(1);
}

void OutcomeKeys::Step(int direction) {
  if (direction < 0) Undo();
  else Redo();
}

void OutcomeKeys::StartHold(int direction) {
  StopHold();
  heldDirection_ = direction < 0 ? -1 : 1;
  Step(heldDirection_);
  StartRoutine(HoldRepeat());
}

void OutcomeKeys::StopHold() {
  if (heldDirection_ != 0) releasedFrame_ = engine().frameCount();
  StopAllRoutines();
  heldDirection_ = 0;
  heldKey_ = Key::Unknown;
}

void OutcomeKeys::ClickHistory(int direction) {
  // A press of the pointer (or of Enter on the button) has acted already
  // through StartHold; its click comes in the same frame as the release.
  if (releasedFrame_ == engine().frameCount()) return;
  Step(direction);
}

Routine OutcomeKeys::HoldRepeat() {
  // The direction buttons' timing: the wait shortens after the fifth repetition.
  float wait = static_cast<float>(ButtonInput::kFirstWait);
  for (int count = 0;; ++count) {
    co_await SecondsRealtime{wait};
    if (count == 4) wait = static_cast<float>(ButtonInput::kFastWait);
    if (heldDirection_ == 0) co_return;
    Step(heldDirection_);
  }
}

void OutcomeKeys::Update() {
  if (heldKey_ != Key::Unknown && !input().GetKey(heldKey_)) StopHold();
  if (!keyboard || !mapPlayer) return;
  // Keys typed into the record holder's name are not commands.
  if (mapPlayer->panel.endPanel == EndPanel::NewRecord) return;
  for (InputField* f : scene().FindObjectsOfType<InputField>())
    if (f->editing()) return;

  const Input& in = input();
  const bool ctrl = in.ctrl(), shift = in.shift();
  auto hold = [this](int direction, Key key) {
    StartHold(direction);
    heldKey_ = key;
  };
  if (in.GetKeyDown(Key::U) && shift && !ctrl) {
    hold(1, Key::U);
  } else if (in.GetKeyDown(Key::Y) && ctrl) {
    hold(1, Key::Y);
  } else if (in.GetKeyDown(Key::U) && !shift && !ctrl) {
    hold(-1, Key::U);
  } else if (in.GetKeyDown(Key::Backspace) && !ctrl) {
    hold(-1, Key::Backspace);
  } else if (in.GetKeyDown(Key::Z) && ctrl && !shift) {
    hold(-1, Key::Z);
  } else if (in.GetKeyDown(Key::R) && !ctrl && !shift) {
    if (!panel || !panel->Showing(panel->restartConfirmPanel)) mapPlayer->AskRestartLevel();
  }
}

}  // namespace gb
