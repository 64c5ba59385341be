#pragma once
// The pictures and sounds of the level player's templates and tile layers.
// In the window they are the art library's; headless tools and tests may
// ask for small plain stand-ins instead (a coloured shape per kind, a short
// tone per sound slot) that cost next to nothing to make. Either set has the
// art library's shape, so the screen plugs both in the same way.

#include "art/board_art.hpp"
#include "engine/app_services.hpp"
#include "engine/assets.hpp"

namespace gb {

struct BoardPictures {
  art::BoardTiles tiles;
  art::ObjectSprites objects;
  art::SoundClips sounds;
};

// Built on the first call for an engine's assets and kept with them, so a
// level restart (which rebuilds the screen) registers nothing new.
const BoardPictures& BoardPicturesFor(Assets& assets, PictureSet set);

// Art kinds of the tank codes that have them (tank, bot, turret, beacon);
// -1 for other codes.
int TankKindOfCode(int tankCode);
int TurretSideOfCode(int tankCode);
int BeaconKindOfCode(int tankCode);

}  // namespace gb
