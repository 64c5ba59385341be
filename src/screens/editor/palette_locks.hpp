#pragma once
// The tutorial stars each palette tile needs (docs/campaign.md, "Tiles by
// topic"): a tile opens once the player has the stars earned by the end of
// the tutorial topic that teaches it. The erasers are open from the start;
// what the tutorial does not teach opens with the whole page.

#include <array>

#include "screens/editor/editor_art.hpp"

namespace gb::palette_locks {

// Tutorial stars at the end of each topic.
inline constexpr int kBasics = 7, kTurboIce = 14, kWalls = 23, kHeavy = 33, kLava = 42, kBots = 52, kTunnels = 63,
                     kFields = 74, kTurrets = 84;
inline constexpr int kWholePage = kTurrets;

inline constexpr std::array<int, 28> kGroundTiles{
    kBasics,   kHeavy,   kLava,    kBasics,   kBasics,   kBasics,   kTunnels,  kTunnels,  kHeavy,    kTurboIce,
    kTurboIce, kHeavy,   kHeavy,   kHeavy,    kLava,     kTunnels,  kTunnels,  kHeavy,    kTurboIce, kTurboIce,
    kTurboIce, kTurboIce, kTunnels, kTunnels, kTunnels,  kTunnels,  kHeavy,    kLava};
inline constexpr std::array<int, 29> kWallTiles{
    0,      kBasics, kWalls, kWalls, kWalls, kBasics, kBasics,   kBasics, kBasics, kWalls,
    kWalls, kWalls,  kWalls, kWalls, kWalls, kWalls,  kLava,     kFields, kWalls,  kWalls,
    kWalls, kWalls,  kBots,  kFields, kLava,  kWholePage, kWalls, kWalls,  kWalls};
inline constexpr std::array<int, 33> kBlockTiles{
    0,          kBasics,    kHeavy,     kHeavy,     kHeavy,     kLava,      kHeavy,     kWholePage, kWholePage,
    kWholePage, kLava,      kWholePage, kWholePage, kWholePage, kWholePage, kWholePage, kWholePage, kHeavy,
    kWholePage, kWholePage, kWholePage, kTurrets,   kWholePage, kWholePage, kWholePage, kWholePage, kWholePage,
    kWholePage, kWholePage, kWholePage, kWholePage, kTurrets,   kTurrets};
inline constexpr std::array<int, 13> kTankTiles{0,        kBasics,  kBasics,    kWholePage, kTurrets, kTurrets, kTurrets,
                                            kBots,    kBots,    kWholePage, kBots,      kBots,    kWholePage};

// The stars tile `code` of palette `palette` needs.
constexpr int NecessaryStars(int palette, int code) {
  auto at = [code](const auto& table) { return code >= 0 && code < static_cast<int>(table.size()) ? table[static_cast<std::size_t>(code)] : kWholePage; };
  switch (palette) {
    case 0: return at(kGroundTiles);
    case 1: return at(kWallTiles);
    case 2: return at(kBlockTiles);
    case 3: return at(kTankTiles);
    default: return kWholePage;
  }
}

static_assert(kGroundTiles.size() == static_cast<std::size_t>(kPaletteCodes[0]));
static_assert(kWallTiles.size() == static_cast<std::size_t>(kPaletteCodes[1]));
static_assert(kBlockTiles.size() == static_cast<std::size_t>(kPaletteCodes[2]));
static_assert(kTankTiles.size() == static_cast<std::size_t>(kPaletteCodes[3]));

}  // namespace gb::palette_locks
