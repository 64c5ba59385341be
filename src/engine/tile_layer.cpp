/*
 * Keeps a layer's tiles in one row-major array that covers the bounding box of the cells given
 * tiles. Reads outside the box answer 0, and writing a tile there first enlarges the box by
 * copying the array. The block functions go through the single-cell ones, so a block may reach
 * past the box in either direction. A change of content takes a fresh number from one counter
 * shared by the layers.
 */
#include "engine/tile_layer.hpp"

#include <algorithm>
#include <atomic>

namespace gb {

uint64_t TileLayer::NextRevision() {
  static std::atomic<uint64_t> next{1};
  return next.fetch_add(1, std::memory_order_relaxed);
}

// The upper edges are exclusive. A 2 x 2 box at (0, 0) that must take in (-1, 3) becomes 3 x 4
// with its min at (-1, 0), so the old cell (0, 0) moves from index 0 to 1.
void TileLayer::Grow(Vec2i cell) {
  if (bounds_.Contains(cell)) return;
  CellBounds nb;
  if (bounds_.size.x == 0 || bounds_.size.y == 0) {
    nb.min = cell;
    nb.size = {1, 1};
  } else {
    int x0 = std::min(bounds_.min.x, cell.x), y0 = std::min(bounds_.min.y, cell.y);
    int x1 = std::max(bounds_.min.x + bounds_.size.x, cell.x + 1);
    int y1 = std::max(bounds_.min.y + bounds_.size.y, cell.y + 1);
    nb.min = {x0, y0};
    nb.size = {x1 - x0, y1 - y0};
  }
  std::vector<TileId> n(static_cast<std::size_t>(nb.count()), 0);
  for (int y = 0; y < bounds_.size.y; ++y)
    for (int x = 0; x < bounds_.size.x; ++x) {
      int gx = bounds_.min.x + x - nb.min.x, gy = bounds_.min.y + y - nb.min.y;
      n[static_cast<std::size_t>(gx + gy * nb.size.x)] = cells_[static_cast<std::size_t>(x + y * bounds_.size.x)];
    }
  cells_.swap(n);
  bounds_ = nb;
}

void TileLayer::SetTile(Vec2i cell, TileId tile) {
  if (!bounds_.Contains(cell)) {
    // Clearing a cell outside the box changes nothing, so neither the box nor the revision moves.
    if (tile == 0) return;
    Grow(cell);
  }
  TileId& slot = cells_[static_cast<std::size_t>((cell.x - bounds_.min.x) + (cell.y - bounds_.min.y) * bounds_.size.x)];
  if (slot != tile) {
    slot = tile;
    revision_ = NextRevision();
  }
}

TileId TileLayer::GetTile(Vec2i cell) const {
  if (!bounds_.Contains(cell)) return 0;
  return cells_[static_cast<std::size_t>((cell.x - bounds_.min.x) + (cell.y - bounds_.min.y) * bounds_.size.x)];
}

void TileLayer::ClearAllTiles() {
  cells_.clear();
  bounds_ = {};
  revision_ = NextRevision();
}

std::vector<TileId> TileLayer::GetTilesBlock(const CellBounds& b) const {
  std::vector<TileId> out;
  out.reserve(static_cast<std::size_t>(std::max(0, b.count())));
  for (int y = 0; y < b.size.y; ++y)
    for (int x = 0; x < b.size.x; ++x) out.push_back(GetTile({b.min.x + x, b.min.y + y}));
  return out;
}

void TileLayer::SetTilesBlock(const CellBounds& b, const std::vector<TileId>& tiles) {
  std::size_t i = 0;
  for (int y = 0; y < b.size.y; ++y)
    for (int x = 0; x < b.size.x; ++x, ++i) SetTile({b.min.x + x, b.min.y + y}, i < tiles.size() ? tiles[i] : 0);
}

std::size_t TileLayer::tileCount() const {
  return static_cast<std::size_t>(std::count_if(cells_.begin(), cells_.end(), [](TileId t) { return t != 0; }));
}

}  // namespace gb
