#pragma once
// A computer-controlled tank (enemy, friendly or bot). Its firing, hacking
// and list bookkeeping belong to the computer-tank rules; the board and the
// movers rely on the fields and operations declared here.

#include "board/board_object.hpp"

namespace gb {

class TankAI : public ComponentBase<TankAI, BoardObject> {
 public:
  bool isEnemy = false;
  bool isBot = false;
  // A shot held back while the target slides (the sight check fires it later).
  bool queuedShoot = false;
  int queuedShootDirection = -1;

  void OnDisable() override { NoteDisabled(); }

  // The arrival check after a move: sight check request, bot hacks.
  void ProcessQueuedCheck();

 protected:
  void DelayedCheckArrived() override { ProcessQueuedCheck(); }
};

}  // namespace gb
