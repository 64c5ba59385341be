#pragma once
// The pictures and sounds the level player's templates and tile layers use.
// Tiles come from the art library; object pictures and sounds are plain
// stand-ins (a coloured shape per kind, a short tone per sound slot) until
// the art library's objects are plugged in here.

#include <array>
#include <vector>

#include "art/board_art.hpp"
#include "engine/assets.hpp"

namespace gb {

struct TankPictures {
  std::array<SpriteId, 4> body{};
  std::array<std::array<SpriteId, 7>, 4> cannon{};  // frames 0-5 idle, 6 firing
  std::array<SpriteId, 4> tread{};
};

struct BoardPictures {
  art::BoardTiles tiles;
  // By block code (0 unused): the picture shown at start, animation frames.
  std::array<SpriteId, 33> block{};
  std::array<std::vector<SpriteId>, 33> blockFrames;
  std::array<std::array<SpriteId, 3>, 33> splitterColours{};
  // By tank code: tanks and bots.
  std::array<TankPictures, 13> tank;
  std::array<SpriteId, 13> turretBody{};
  SpriteId cannon[4] = {};  // turret cannon children: up, right, down, left
  SpriteId armor[4] = {};
  std::array<SpriteId, 14> armour{};  // turret armour pictures by armour index
  // Beacons by tank code 8, 10, 12: [0], [1] lit, [2] off.
  std::array<std::array<SpriteId, 3>, 13> beacon{};
  std::array<SpriteId, 3> laser{}, laserGlow{}, halfLaser{}, halfLaserGlow{};
  SpriteId explosion = 0, smallExplosion = 0, smallExplosion2 = 0, smallIce = 0, hacking = 0;
  std::array<ClipId, 16> sounds{};
};

// fullArt: the art library's tiles (the window); otherwise small plain
// tiles that are cheap to make (headless tools and tests). Plain pictures are
// registered by name once per engine and found again on later screens.
BoardPictures BuildBoardPictures(Assets& assets, bool fullArt);

}  // namespace gb
