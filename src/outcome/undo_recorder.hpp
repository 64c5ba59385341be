#pragma once
// The board's undo and redo: a snapshot of the board before every move and
// shot (NewMove), and stepping back and forth through them (UndoMove), which
// puts back tiles, codes, objects, counters and the tank, rebuilds the
// terrain lists and drops all pending work. The board controller's NewMove
// and UndoMove forward here; MoveHistory does the counting. The first undo
// from the live end also keeps the board as it was shown there, so that redo
// can return to the move just undone.

#include <vector>

#include "outcome/move_history.hpp"

namespace gb {

class Beacon;
class BlockMover;
class GameObject;
class MapPlayer;

class UndoRecorder {
 public:
  static constexpr int MAX_UNDOS = MoveHistory::MAX_UNDOS;

  MoveHistory history;  // previousMoves, currentState, currentUndos, currentRedo
  bool firstUndo = true;  // until the first snapshot is taken
  // A board played by the solver never undoes, and every saved copy of the
  // screen would carry the whole history: it turns the recording off.
  bool keepHistory = true;
  // Snapshots asked for by the player's actions so far, recorded or not.
  int newMoveRequests = 0;
  // Bumped by every undo or redo: a victory sequence started before it
  // ends without effect (MapPlayer::VictoryRoutine).
  int undoEpoch = 0;

  void NewMove(MapPlayer& board, int currentGas, int currentEnergy);
  void UndoMove(MapPlayer& board, int increment);

  bool operator==(const UndoRecorder&) const = default;

 private:
  // The board as it stands: tiles, codes, objects, counters, the tank.
  MapState Capture(const MapPlayer& board, int gas, int energy);
  // Whether the board as shown may be kept for a redo: settled (nothing
  // queued, sliding or locked) and the level still being played.
  static bool KeepsShownBoard(const MapPlayer& board);

  // Which of the board object's children are beacons or movers, by child
  // index; children are only ever appended, so this is looked up once each.
  struct ChildKinds {
    std::vector<GameObject*> objects;
    std::vector<Beacon*> beacons;
    std::vector<BlockMover*> movers;
    bool operator==(const ChildKinds&) const = default;
  };
  ChildKinds childKinds_;
  void RefreshChildKinds(const MapPlayer& board);
};

}  // namespace gb
