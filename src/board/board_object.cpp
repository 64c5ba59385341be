#include "board/board_object.hpp"

#include "engine/game_object.hpp"

namespace gb {

void BoardObject::DeactivateObject() {
  if (cr_running || !gameObject() || !gameObject()->activeInHierarchy()) return;
  StartRoutine(FrameWait());
}

Routine BoardObject::FrameWait() {
  cr_running = true;
  co_await EndOfFrame{};
  cr_running = false;
  // Deactivating stops every routine of the object, this one included, so
  // nothing may follow the SetActive call.
  StopAllRoutines();
  gameObject()->SetActive(false);
}

void BoardObject::ProcessCheckDelayed() {
  DelayedCheckRequested();
  if (ck_running) return;
  DelayedCheckStarted();
  StartRoutine(DelayedCheck());
}

Routine BoardObject::DelayedCheck() {
  ck_running = true;
  co_await EndOfFrame{};
  ck_running = false;
  if (isActiveAndEnabled()) DelayedCheckArrived();
}

}  // namespace gb
