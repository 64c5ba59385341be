#pragma once
// The level's undo history: up to MAX_UNDOS snapshots, each the board as it
// was before one action, oldest first, and the position the board shows.
//
//   currentState  snapshots that lie behind the board as shown
//   currentUndos  snapshots recorded up to the latest action
//   currentRedo   redo steps available, as last shown
//
// Besides the snapshots before each action, the history can hold the board
// as it was shown when the first undo left the live end (`liveEnd`), so
// that redo brings the latest action back instead of losing it. It is not
// one of the MAX_UNDOS snapshots; the next action drops it.
//
// The history only does the counting; the board takes and restores the
// snapshots (MapPlayer::NewMove, MapPlayer::UndoMove).

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "outcome/map_state.hpp"

namespace gb {

class MoveHistory {
 public:
  static constexpr int MAX_UNDOS = 50;

  std::vector<MapState> previousMoves;
  // Held by pointer, shared with saved copies of the board: it never
  // changes once kept, and an empty one costs a saved copy no room.
  std::shared_ptr<const MapState> liveEnd;
  int currentState = 0;
  int currentUndos = 0;
  int currentRedo = 0;

  // Stores the snapshot of the board before a new action. After some undos
  // it overwrites the snapshot at the current position; at the end of a
  // full history it drops the oldest first. (A full history that has been
  // stepped back into keeps its oldest snapshot: the new one takes the
  // current position, so nothing is lost and nothing stored twice.) The
  // kept live end goes: the action has replaced it.
  void Record(MapState state);

  // Whether an undo now would leave the live end (the board after the
  // latest action) for a stored snapshot.
  bool AtLiveEnd() const { return currentState == currentUndos && currentState > 0; }

  // One step back (-1) or forward (+1). Returns the snapshot the board must
  // show now, or nullptr when the request falls outside the history or
  // there is nothing to redo. `firstUndo`: no snapshot was ever recorded.
  // `shown`: on an undo that leaves the live end, the board as shown, to
  // keep for a redo (none: nothing is kept, and redo stops one short).
  const MapState* Step(int increment, bool firstUndo = false, std::optional<MapState> shown = std::nullopt);

  int size() const { return static_cast<int>(previousMoves.size()); }
  // The panel's texts: "x" and the undo or redo steps.
  std::string UndoText() const;
  std::string RedoText() const;
  // The undo count as last shown ("x" + it): currentUndos after an action,
  // currentState after an undo or redo.
  int shownUndos = 0;

  std::size_t ApproximateBytes() const;
  // Equal contents (a kept live end compared by what it holds).
  bool operator==(const MoveHistory& o) const {
    return previousMoves == o.previousMoves &&
           (liveEnd == o.liveEnd || (liveEnd && o.liveEnd && *liveEnd == *o.liveEnd)) &&
           currentState == o.currentState && currentUndos == o.currentUndos && currentRedo == o.currentRedo &&
           shownUndos == o.shownUndos;
  }
};

}  // namespace gb
