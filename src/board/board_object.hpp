#pragma once
// What every board object shares: the deferred deactivation (an object asked
// to go away stays on the board until the end of the frame, then is made
// inactive so that undo can bring it back), the enable bookkeeping
// (`wasDisabled`: only a comeback through undo re-registers an object, not
// the enabling that comes with its creation) and the delayed arrival check
// (run once at the end of the frame, after everything that moved has arrived).
//
// Components derive through ComponentBase<Derived, BoardObject>.

#include "engine/component.hpp"
#include "engine/routine.hpp"

namespace gb {

class BoardObject : public Component {
 public:
  // Deferred deactivation: starts FrameWait unless it is already under way
  // or the object is inactive. Asking twice in one frame changes nothing.
  void DeactivateObject();
  // Runs ProcessQueuedCheckNow at the end of the frame; a second request
  // while one waits is dropped.
  void ProcessCheckDelayed();

  bool wasDisabled = false;
  bool cr_running = false;
  bool ck_running = false;

 protected:
  BoardObject() = default;
  // The arrival check the delayed check runs (components with one override it).
  virtual void DelayedCheckArrived() {}
  // Called on every request, and when the delayed check actually starts
  // (the player's tank logs both).
  virtual void DelayedCheckRequested() {}
  virtual void DelayedCheckStarted() {}
  // Bookkeeping helper for OnDisable.
  void NoteDisabled() { wasDisabled = true; }

 private:
  Routine FrameWait();
  Routine DelayedCheck();

 public:
  bool operator==(const BoardObject&) const = default;
};

}  // namespace gb
