#include "screens/level_player/solution_show.hpp"

#include "board/map_player.hpp"
#include "engine/scene.hpp"
#include "session/replay.hpp"

namespace gb {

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
  if (settledRun_ < 2 || waited_ < (started_ ? kBetween : kFirstWait)) return;
  while (next_ < actions.size() && actions[next_] == ' ') ++next_;
  if (finished()) return;
  GiveAction(s, actions[next_++], nullptr);
  started_ = true;
  waited_ = 0;
  settledRun_ = 0;
}

}  // namespace gb
