#include "outcome/map_state.hpp"

namespace gb {

void MapState::CaptureTiles(const TileLayer& ground, const TileLayer& walls) {
  groundBounds = ground.cellBounds();
  wallBounds = walls.cellBounds();
  groundData = ground.GetTilesBlock(groundBounds);
  wallData = walls.GetTilesBlock(wallBounds);
}

void MapState::RestoreTiles(TileLayer& ground, TileLayer& walls) const {
  ground.SetTilesBlock(groundBounds, groundData);
  walls.SetTilesBlock(wallBounds, wallData);
}

std::size_t MapState::ApproximateBytes() const {
  return sizeof(MapState) + groundData.capacity() * sizeof(TileId) +
         wallData.capacity() * sizeof(TileId) + mapGrounds.capacity() * sizeof(int) +
         mapWalls.capacity() * sizeof(int) + objects.capacity() * sizeof(GameObject*) +
         objPositions.capacity() * sizeof(Vec3) + (objActive.capacity() + 7) / 8 +
         (beaconStates.capacity() + 7) / 8 + playedLine.capacity();
}

}  // namespace gb
