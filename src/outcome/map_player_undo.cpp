// The board controller's undo and redo: a snapshot before every move and
// shot, and stepping back and forth through them.

#include <algorithm>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/game_object.hpp"
#include "movement/block_mover.hpp"
#include "movement/tank_animation.hpp"
#include "movement/tank_controller.hpp"
#include "rules/beacon.hpp"

namespace gb {

namespace {

bool IsFrameOf(TileId tile, const std::vector<TileId>& frames) {
  if (tile == 0) return false;
  // Frames 0 to 4 of an animated wall set.
  const std::size_t n = std::min<std::size_t>(frames.size(), 5);
  return std::find(frames.begin(), frames.begin() + static_cast<std::ptrdiff_t>(n), tile) !=
         frames.begin() + static_cast<std::ptrdiff_t>(n);
}

}  // namespace

void MapPlayer::RefreshChildKinds() {
  const auto& children = gameObject()->children();
  ChildKinds& k = childKinds;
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

void MapPlayer::NewMove(int currentGas, int currentEnergy) {
  dontValidate = false;
  ++newMoveRequests;
  if (!keepHistory) {
    firstUndo = false;
    return;
  }

  MapState s;
  if (tilemaps[0] && tilemaps[1]) s.CaptureTiles(*tilemaps[0], *tilemaps[1]);
  if (mapdata) {
    s.mapGrounds = mapdata->grounds;
    s.mapWalls = mapdata->walls;
  }
  RefreshChildKinds();
  const auto& children = gameObject()->children();
  s.objects.reserve(children.size());
  s.objPositions.reserve(children.size());
  s.objActive.reserve(children.size());
  s.beaconStates.reserve(children.size());
  for (std::size_t i = 0; i < children.size(); ++i) {
    GameObject* child = children[i];
    s.objects.push_back(child);
    s.objPositions.push_back(child->position());
    s.objActive.push_back(child->activeSelf());
    const Beacon* beacon = childKinds.beacons[i];
    s.beaconStates.push_back(beacon && beacon->deactivated);
  }
  s.smoves = moves;
  s.sshots = shots;
  s.sgas = currentGas;
  s.senergy = currentEnergy;
  s.playerRotation = playerTank ? playerTank->facing() : 0;

  history.Record(std::move(s));
  firstUndo = false;
  if (panel.view) panel.view->ShowUndoCounts(history.UndoText(), "x0");
}

void MapPlayer::UndoMove(int increment) {
  dontValidate = true;
  // A victory on its way to its last step is cut off by any undo or redo
  // request, even if the player acts again before that step comes.
  ++undoEpoch;
  const MapState* found = history.Step(increment, firstUndo);
  if (!found) return;
  const MapState& s = *found;

  if (panel.view) panel.view->ShowUndoCounts(history.UndoText(), history.RedoText());

  if (tilemaps[0] && tilemaps[1]) s.RestoreTiles(*tilemaps[0], *tilemaps[1]);
  if (mapdata) {
    mapdata->grounds = s.mapGrounds;
    mapdata->walls = s.mapWalls;
  }

  // Objects made after the snapshot (a thawed tank, a wreck, a new bomb)
  // follow the stored ones in child order and leave the board. Copy the
  // child list first: activating can make objects of its own.
  const std::vector<GameObject*> children = gameObject()->children();
  RefreshChildKinds();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i >= s.objects.size()) {
      children[i]->SetActive(false);
      continue;
    }
    GameObject* o = s.objects[i];
    if (!o || !o->alive()) continue;
    if (o->position() != s.objPositions[i]) o->SetPosition(s.objPositions[i]);
    o->SetActive(s.objActive[i]);
    // The stored object i is child i: children are only ever appended.
    Beacon* beacon = o == childKinds.objects[i] ? childKinds.beacons[i] : o->GetComponent<Beacon>();
    BlockMover* mover = o == childKinds.objects[i] ? childKinds.movers[i] : o->GetComponent<BlockMover>();
    if (beacon) {
      if (s.beaconStates[i])
        beacon->Deactivate();
      else
        beacon->Activate();
    } else if (mover) {
      mover->RestartCheck();
    }
  }

  moves = s.smoves;
  shots = s.sshots;
  if (playerTank) {
    playerTank->gas = s.sgas;
    playerTank->energy = s.senergy;
  }
  UpdateUI(PanelCounter::Record, 0);
  UpdateUI(PanelCounter::Gas, s.sgas);
  UpdateUI(PanelCounter::Energy, s.senergy);

  if (playerTank && playerTank->tankAnimation) playerTank->tankAnimation->Turn(s.playerRotation);

  RebuildTerrainLists();

  inputLocked = false;
  queuedAction = false;
  queuedNewExplosion = false;
  queuedDestroyedWalls.clear();
  queuedNukeExplosions.clear();
  queuedIceExplosions.clear();
  queuedWaterFreeze.clear();
  queuedBombDefuse.clear();
  queuedBombActivation.clear();
  queuedMirrorRotation.clear();
  queuedMirrorRotationIndex.clear();
  queuedMirrorRotationDirection.clear();
  slidingBlocks.clear();
}

// The animation and tunnel lists as level set-up makes them, from the
// restored codes and wall tiles.
void MapPlayer::RebuildTerrainLists() {
  for (auto* list : {&waterMap, &bridgeWaterMap, &lavaMap, &bridgeLavaMap, &turboUpMap, &turboRightMap,
                     &turboDownMap, &turboLeftMap, &animatedMetalMap, &animatedMetalMap2, &animatedRustyMap,
                     &animatedRustyMap2, &desertTunnels, &grassTunnels, &metalTunnels, &rockTunnels, &snowTunnels,
                     &whiteIceTunnels, &blueIceTunnels, &darkRockTunnels})
    list->clear();
  for (auto* list : {&desertTunnelsIndex, &grassTunnelsIndex, &metalTunnelsIndex, &rockTunnelsIndex,
                     &snowTunnelsIndex, &whiteIceTunnelsIndex, &blueIceTunnelsIndex, &darkRockTunnelsIndex})
    list->clear();
  if (!mapdata) return;
  for (int y = 0; y < mapdata->sizeY; ++y) {
    for (int x = 0; x < mapdata->sizeX; ++x) {
      const int i = mapdata->Index(x, y);
      const Vec3i cell{x, y, 0};
      const int g = mapdata->grounds[static_cast<std::size_t>(i)];
      switch (g) {
        case ground::kWater: waterMap.push_back(cell); break;
        case ground::kLava: lavaMap.push_back(cell); break;
        case ground::kConveyorRight: turboRightMap.push_back(cell); break;
        case ground::kConveyorUp: turboUpMap.push_back(cell); break;
        case ground::kConveyorLeft: turboLeftMap.push_back(cell); break;
        case ground::kConveyorDown: turboDownMap.push_back(cell); break;
        case ground::kBridgeOverWater: bridgeWaterMap.push_back(cell); break;
        case ground::kBridgeOverLava: bridgeLavaMap.push_back(cell); break;
        default:
          if (ground::IsTunnel(g)) {
            TunnelCells(g)->push_back(cell);
            TunnelIndexes(g)->push_back(i);
          }
          break;
      }
      if (!tilemaps[1]) continue;
      const TileId w = tilemaps[1]->GetTile({x, y});
      if (IsFrameOf(w, metalAnimated))
        animatedMetalMap.push_back(cell);
      else if (IsFrameOf(w, metalAnimated2))
        animatedMetalMap2.push_back(cell);
      else if (IsFrameOf(w, rustyAnimated))
        animatedRustyMap.push_back(cell);
      else if (IsFrameOf(w, rustyAnimated2))
        animatedRustyMap2.push_back(cell);
    }
  }
}

}  // namespace gb
