#pragma once
// One snapshot of the board as it was before one of the player's actions:
// the two drawn tile layers, the ground and wall codes, every child of the
// board object with its position and active flag, the beacons' states, the
// counters, the tank's resources and its facing, and the player's actions
// that led to it.
//
// Objects are held by pointer: board objects are only ever deactivated
// during play, never destroyed, so undo moves and re-activates the very
// same objects.

#include <cstddef>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/math.hpp"
#include "engine/tile_layer.hpp"

namespace gb {

class GameObject;

struct MapState {
  std::vector<TileId> groundData;
  std::vector<TileId> wallData;
  std::vector<int> mapGrounds;
  std::vector<int> mapWalls;
  std::vector<GameObject*> objects;
  std::vector<Vec3> objPositions;
  std::vector<bool> objActive;
  int smoves = 0;
  int sshots = 0;
  int sgas = 0;
  int senergy = 0;
  int playerRotation = 0;
  std::vector<bool> beaconStates;
  std::string playedLine;  // MapPlayer::playedLine

  // The cells the tile arrays cover, as the layers' bounds were when taken.
  CellBounds groundBounds;
  CellBounds wallBounds;

  // Reads the two tile layers over their cell bounds.
  void CaptureTiles(const TileLayer& ground, const TileLayer& walls);
  // Writes the stored tiles back over the bounds they were read from.
  void RestoreTiles(TileLayer& ground, TileLayer& walls) const;

  // Heap bytes this snapshot holds, for memory reports.
  std::size_t ApproximateBytes() const;
  bool operator==(const MapState&) const = default;
};

}  // namespace gb
