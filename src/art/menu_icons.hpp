#pragma once
// The main menu's icons (a star, a lock, the solved and unsolved marks, the
// sound switch's two faces, the new-map sign, the backdrop's glow), drawn
// by our own painters at 128 x 128 and scaled down where they show. The
// build packs them into the packaged data folder (art/menu.pack, see
// art/art_pack.hpp), so a start only draws them when that file is missing.

#include "engine/assets.hpp"

namespace gb::art {

struct MenuIcons {
  SpriteId star = 0, lock = 0, solved = 0, unsolved = 0, soundOn = 0, soundOff = 0, plus = 0, glow = 0;
};

// Each icon under its name ("menu/star", ...): the one `assets` already
// holds under that name (unpacked from the file), else drawn now.
MenuIcons MenuIconsIn(Assets& assets);

}  // namespace gb::art
