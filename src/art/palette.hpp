#pragma once
// The game's palette: every picture takes its colours from here so that the
// board reads as one set.

#include "art/raster.hpp"

namespace gb::art::pal {

// Outline used around every object so it stands out from the ground.
inline constexpr Rgb kInk = Hex(0x1a1626);
inline constexpr Rgb kInkSoft = Hex(0x2b2638);

// Ground.
inline constexpr Rgb kSand = Hex(0xd9b577), kSandDark = Hex(0xb8905a);
inline constexpr Rgb kGrass = Hex(0x6fa64a), kGrassDark = Hex(0x4d8236);
inline constexpr Rgb kFloor = Hex(0x8a93a0), kFloorDark = Hex(0x6b7380);
inline constexpr Rgb kRock = Hex(0x8f867c), kRockDark = Hex(0x6c645c);
inline constexpr Rgb kSnow = Hex(0xf7f7f5), kSnowShade = Hex(0xd2d6de);
inline constexpr Rgb kWhiteIce = Hex(0xa6def4), kWhiteIceDeep = Hex(0x72bfe4);
inline constexpr Rgb kBlueIce = Hex(0x6fb4e6), kBlueIceDeep = Hex(0x3f86c4);
inline constexpr Rgb kDark = Hex(0x4a3f3d), kDarkDeep = Hex(0x2e2727);
inline constexpr Rgb kBank = Hex(0x3b2f2a);

inline constexpr Rgb kWater = Hex(0x2f78c4), kWaterDeep = Hex(0x1d4f94), kWaterFoam = Hex(0xbfe6ff);
inline constexpr Rgb kLava = Hex(0xff7a1a), kLavaHot = Hex(0xffd34d), kLavaCrust = Hex(0x5a1e12);

// Walls and metal.
inline constexpr Rgb kSteel = Hex(0x9aa6b8), kSteelLight = Hex(0xc9d3e0), kSteelDark = Hex(0x5d6778);
inline constexpr Rgb kRust = Hex(0xa5592e), kRustLight = Hex(0xcf7d45), kRustDark = Hex(0x6e3a22);
inline constexpr Rgb kMirror = Hex(0xe6fbff), kMirrorEdge = Hex(0x7fe3ff);
inline constexpr Rgb kBrick = Hex(0xb0523a), kMortar = Hex(0xd8c7b0);
inline constexpr Rgb kGold = Hex(0xf2c14e);

// Sides.
inline constexpr Rgb kPlayer = Hex(0x3f9be0);    // blue
inline constexpr Rgb kEnemy = Hex(0xd8453e);     // red
inline constexpr Rgb kFriendly = Hex(0x4fbf5a);  // green
inline constexpr Rgb kNeutral = Hex(0xb9a98a);   // khaki

// Lasers by colour index: 0 enemy (red), 1 player (cyan), 2 other (yellow-green).
inline constexpr Rgb kLaser[3] = {Hex(0xff4a3d), Hex(0x49e6ff), Hex(0xc8ff4a)};

}  // namespace gb::art::pal
