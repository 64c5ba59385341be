#pragma once
// The colour-blind mode's pictures: marks that tell apart by shape what the
// board otherwise tells apart by colour. A triangle for the enemy's side and
// a ring for the friendly side (tanks, bots, turrets, beacons); a filled
// disc on a lit beacon and a cross on one switched off; a plus on a red
// bomb, bars on a yellow one and a star on an ice bomb; stripes across an
// enemy's beam and dots along the beam of any other shooter but the player.

#include <array>

#include "art/board_art.hpp"
#include "engine/assets.hpp"

namespace gb::art {

struct ColourBlindMarks {
  SpriteId enemy = 0, friendly = 0;        // a corner badge
  SpriteId beaconOn = 0, beaconOff = 0;    // under the team badge
  SpriteId redBomb = 0, yellowBomb = 0, iceBomb = 0;
  // Over a beam, by laser colour index (none over the player's, index 1).
  std::array<SpriteId, 3> full{}, half{};
};

// Made on the first call for these assets (found by name after that), from
// the beams' own pictures: the pattern follows each beam's shape and pivot.
ColourBlindMarks ColourBlindMarksFor(Assets& assets, const LaserSprites& lasers);

}  // namespace gb::art
