#pragma once
// The hint's arrow over the player's tank: one picture per direction
// (indexed by direction code: 0 down, 1 up, 2 right, 3 left), a cell wide.

#include <array>

#include "engine/assets.hpp"

namespace gb::art {

// Made on the first call for these assets, found by name after that.
std::array<SpriteId, 4> HintArrowsFor(Assets& assets);

}  // namespace gb::art
