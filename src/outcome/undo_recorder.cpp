#include "outcome/undo_recorder.hpp"

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/check.hpp"
#include "engine/game_object.hpp"
#include "movement/block_mover.hpp"
#include "movement/tank_animation.hpp"
#include "movement/tank_controller.hpp"
#include "rules/beacon.hpp"
#include "rules/game_flow.hpp"

namespace gb {

void UndoRecorder::RefreshChildKinds(const MapPlayer& board) {
  const auto& children = board.gameObject()->children();
  ChildKinds& k = childKinds_;
  if (k.objects.size() > children.size()) k = {};
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i < k.objects.size() && k.objects[i] == children[i]) continue;
    k.objects.resize(i);
    k.beacons.resize(i);
    k.movers.resize(i);
    for (std::size_t j = i; j < children.size(); ++j) {
      k.objects.push_back(children[j]);
      k.beacons.push_back(children[j]->GetComponent<Beacon>());
      k.movers.push_back(children[j]->GetComponent<BlockMover>());
    }
    break;
  }
}

MapState UndoRecorder::Capture(const MapPlayer& board, int gas, int energy) {
  MapState s;
  if (board.tilemaps[0] && board.tilemaps[1]) s.CaptureTiles(*board.tilemaps[0], *board.tilemaps[1]);
  if (board.mapdata) {
    s.mapGrounds = board.mapdata->grounds;
    s.mapWalls = board.mapdata->walls;
  }
  RefreshChildKinds(board);
  const auto& children = board.gameObject()->children();
  s.objects.reserve(children.size());
  s.objPositions.reserve(children.size());
  s.objActive.reserve(children.size());
  s.beaconStates.reserve(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    GameObject* child = children[i];
    s.objects.push_back(child);
    s.objPositions.push_back(child->position());
    s.objActive.push_back(child->activeSelf());
    const Beacon* beacon = childKinds_.beacons[i];
    s.beaconStates.push_back(beacon && beacon->deactivated);
  }
  s.smoves = board.moves;
  s.sshots = board.shots;
  s.sgas = gas;
  s.senergy = energy;
  s.playerRotation = board.playerTank ? board.playerTank->facing() : 0;
  s.playedLine = board.playedLine;
  return s;
}

bool UndoRecorder::KeepsShownBoard(const MapPlayer& board) {
  if (board.off || board.victoryRunning || board.panel.ended()) return false;
  static const PendingWork kNone;
  if (!(static_cast<const PendingWork&>(board) == kNone)) return false;
  const GameFlow* rules = board.gameFlow;
  if (rules && (rules->inputLocked || rules->queuedTankCheck || rules->HasQueuedShot())) return false;
  const TankController* tank = board.playerTank;
  return !tank || !tank->queuedAction;
}

void UndoRecorder::NewMove(MapPlayer& board, int currentGas, int currentEnergy) {
  board.dontValidate = false;
  ++newMoveRequests;
  if (!keepHistory) {
    firstUndo = false;
    return;
  }
  history.Record(Capture(board, currentGas, currentEnergy));
  firstUndo = false;
  if (board.panel.view) board.panel.view->ShowUndoCounts(history.UndoText(), "x0");
}

void UndoRecorder::UndoMove(MapPlayer& board, int increment) {
  board.dontValidate = true;
  // A victory on its way to its last step is cut off by any undo or redo
  // request, even if the player acts again before that step comes.
  ++undoEpoch;
  // The first undo from the live end keeps the board as shown, so that a
  // redo can bring the latest action back; only a settled board of a level
  // still being played is worth coming back to.
  std::optional<MapState> shown;
  if (increment < 0 && keepHistory && history.AtLiveEnd() && KeepsShownBoard(board)) {
    const TankController* tank = board.playerTank;
    shown = Capture(board, tank ? tank->gas : 0, tank ? tank->energy : 0);
  }
  const MapState* found = history.Step(increment, firstUndo, std::move(shown));
  if (!found) return;
  const MapState& s = *found;

  if (board.panel.view) board.panel.view->ShowUndoCounts(history.UndoText(), history.RedoText());

  if (board.tilemaps[0] && board.tilemaps[1]) s.RestoreTiles(*board.tilemaps[0], *board.tilemaps[1]);
  if (board.mapdata) {
    board.mapdata->grounds = s.mapGrounds;
    board.mapdata->walls = s.mapWalls;
  }

  // Objects made after the snapshot (a thawed tank, a wreck, a new bomb)
  // follow the stored ones in child order and leave the board. Copy the
  // child list first: activating can make objects of its own.
  const std::vector<GameObject*> children = board.gameObject()->children();
  RefreshChildKinds(board);
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i >= s.objects.size()) {
      children[i]->SetActive(false);
      continue;
    }
    GameObject* o = s.objects[i];
    // Board objects are only ever deactivated while the level runs.
    if (!GB_CHECK(o && o->alive(), "an object of the board outlives the level")) continue;
    if (o->position() != s.objPositions[i]) o->SetPosition(s.objPositions[i]);
    o->SetActive(s.objActive[i]);
    // The stored object i is child i: children are only ever appended.
    Beacon* beacon = o == childKinds_.objects[i] ? childKinds_.beacons[i] : o->GetComponent<Beacon>();
    BlockMover* mover = o == childKinds_.objects[i] ? childKinds_.movers[i] : o->GetComponent<BlockMover>();
    if (beacon) {
      if (s.beaconStates[i])
        beacon->Deactivate();
      else
        beacon->Activate();
    } else if (mover) {
      mover->RestartCheck();
    }
  }

  board.moves = s.smoves;
  board.shots = s.sshots;
  board.playedLine = s.playedLine;
  TankController* tank = board.playerTank;
  if (tank) {
    tank->gas = s.sgas;
    tank->energy = s.senergy;
  }
  board.UpdateUI(PanelCounter::Record, 0);
  board.UpdateUI(PanelCounter::Gas, s.sgas);
  board.UpdateUI(PanelCounter::Energy, s.senergy);

  if (tank && tank->tankAnimation) tank->tankAnimation->Turn(s.playerRotation);

  board.RebuildTerrainLists();
  board.ClearPendingWork();
}

}  // namespace gb
