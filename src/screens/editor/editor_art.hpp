#pragma once
// The map editor's pictures. Grounds and walls are the board's own tiles;
// a block or a tank, which the board shows as an object of several sprites,
// is flattened into one tile here, so that the editor can paint every layer
// as a tile layer. Besides: the border, the grid, the marker cell, the tile
// buttons' pictures (with an eraser for the empty code) and the turrets'
// sprites for the turret objects and the turret preview.

#include <array>
#include <vector>

#include "art/board_art.hpp"
#include "engine/app_services.hpp"
#include "engine/assets.hpp"

namespace gb {

// Palette numbers: 0 grounds, 1 walls, 2 blocks, 3 tanks.
constexpr int kPalettes = 4;
// Codes per palette, from 0: grounds 0-27, walls 0-28, blocks 0-32, tanks 0-12.
constexpr std::array<int, kPalettes> kPaletteCodes{28, 29, 33, 13};

struct EditorArt {
  // The tile of code k of palette p; 0 where the code draws nothing.
  std::array<std::vector<TileId>, kPalettes> tiles;
  // The picture on tile button k of palette p (the empty code: an eraser).
  std::array<std::vector<SpriteId>, kPalettes> buttons;
  std::vector<TileId> border;  // 8 pieces, as the board's
  TileId grid = 0;             // thin lines at a cell's edges
  SpriteId marker = 0;         // the cell under the pointer
  SpriteId selectionRing = 0;  // round a chosen tile button (nine-sliced)
  std::array<art::TurretSprites, 3> turrets;  // neutral, enemy, friendly
};

// Built on the first call for an engine's assets and picture set and kept
// with them, so a screen opened again registers nothing new.
const EditorArt& EditorArtFor(Assets& assets, PictureSet set);

}  // namespace gb
