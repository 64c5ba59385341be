/*
 * Each Update passes a row of gates: level still running, no menu open, board settled for two
 * frames in a row, board unchanged since the last look, waiting time over. Only then does one
 * letter go out, and the wait and the look start afresh.
 */
#include "screens/level_player/solution_show.hpp"

#include "board/map_player.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "movement/tank_controller.hpp"
#include "session/replay.hpp"

namespace gb {

SolutionShow::Seen SolutionShow::Look(const MapPlayer& board) {
  Seen s{board.moves, board.shots, -1, {}};
  if (const TankController* t = board.playerTank) {
    s.facing = t->facing();
    s.cell = RoundToCell(t->gameObject()->position());
  }
  return s;
}

void SolutionShow::Update() {
  Scene& s = scene();
  const MapPlayer* board = s.FindObjectOfType<MapPlayer>();
  if (finished() || !board || LevelEnded(board)) return;
  // The pause menu holds the show: a letter given now would be refused and lost.
  if (board->paused || board->panel.menuShowing) {
    settledRun_ = 0;
    return;
  }
  ++waited_;
  settledRun_ = BoardSettledOnce(s) ? settledRun_ + 1 : 0;
  if (settledRun_ < 2) return;
  if (!looked_) {
    seen_ = Look(*board);
    looked_ = true;
  } else if (Look(*board) != seen_) {
    // With next_ at the end finished() is true, so later frames return at the top and give no
    // letters.
    next_ = actions.size();  // the player took over
    return;
  }
  if (waited_ < (started_ ? kBetween : kFirstWait)) return;
  while (next_ < actions.size() && actions[next_] == ' ') ++next_;
  if (finished()) return;
  GiveAction(s, actions[next_++], nullptr);
  started_ = true;
  looked_ = false;
  waited_ = 0;
  settledRun_ = 0;
}

}  // namespace gb
