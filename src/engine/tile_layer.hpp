#pragma once
// A grid of tiles drawn in world space: cell (x, y) is centred on the world
// position (x, y) offset by the layer's object. Set, get and clear cells; read
// and write a block of cells over the layer's bounds.

#include <vector>

#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

struct CellBounds {
  Vec2i min{0, 0};
  Vec2i size{0, 0};
  bool Contains(Vec2i c) const {
    return c.x >= min.x && c.y >= min.y && c.x < min.x + size.x && c.y < min.y + size.y;
  }
  int count() const { return size.x * size.y; }
  bool operator==(const CellBounds&) const = default;
};

class TileLayer : public ComponentBase<TileLayer> {
 public:
  TileLayer() {
    updates_ = false;
    role_ = Role::Tiles;
  }
  Color color;
  int sortingOrder = 0;

  void SetTile(Vec2i cell, TileId tile);
  TileId GetTile(Vec2i cell) const;
  bool HasTile(Vec2i cell) const { return GetTile(cell) != 0; }
  void ClearAllTiles();
  // The smallest box that holds every cell ever given a tile since the last
  // clear; it only grows, like the layer's storage.
  CellBounds cellBounds() const { return bounds_; }
  // Row by row from the bottom, left to right within a row.
  std::vector<TileId> GetTilesBlock(const CellBounds& b) const;
  void SetTilesBlock(const CellBounds& b, const std::vector<TileId>& tiles);
  std::size_t tileCount() const;
  // Changes on every change, so a renderer can cache the layer. Each change
  // takes a number no layer has had before, so (layer, revision) never
  // names two different contents, even when a new layer reuses an old one's
  // address.
  uint64_t revision() const { return revision_; }

 private:
  void Grow(Vec2i cell);
  CellBounds bounds_;
  std::vector<TileId> cells_;  // bounds_.size.x * bounds_.size.y
  uint64_t revision_ = NextRevision();
  static uint64_t NextRevision();

 public:
  bool operator==(const TileLayer&) const = default;
};

}  // namespace gb
