#pragma once
// A small picture of a map for its preview: one square per cell, coloured
// by its ground, wall, block and tank in the board's palette, so the
// player sees the map's shape before playing it.

#include "engine/assets.hpp"

namespace gb {

struct MapSummary;

// Cells of `cell` pixels; the picture is sizeX x sizeY cells.
SpriteAsset PaintThumbnail(const MapSummary& map, int cell = 8);

}  // namespace gb
