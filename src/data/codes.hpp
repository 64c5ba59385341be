#pragma once
// The integer codes a map stores per cell, and the small enumerations that
// travel with them (directions, struck sides, turret modules). Rules refer
// to these names, never to bare numbers.
//
// Block and tank codes are also indexes into the level player's object
// templates; only the codes with a role fixed by the rules are named here
// individually, the ordinary blocks are told apart by their templates.

#include <array>
#include <optional>
#include <string_view>

namespace gb {

// Cell directions: movement, facing, lasers, sight and cannons.
namespace dir {
constexpr int kDown = 0;   // (0, -1)
constexpr int kUp = 1;     // (0, 1)
constexpr int kRight = 2;  // (1, 0)
constexpr int kLeft = 3;   // (-1, 0)
// The player's fifth action code.
constexpr int kFire = 4;
// The replay's letters of the five action codes.
constexpr char kLetters[] = "DURLF";
// The action code of a replay letter, or -1 for any other character.
constexpr int ActionOf(char letter) {
  for (int i = 0; i < 5; ++i)
    if (kLetters[i] == letter) return i;
  return -1;
}
constexpr int kDx[4] = {0, 0, 1, -1};
constexpr int kDy[4] = {-1, 1, 0, 0};
}  // namespace dir

// The side of a block or turret that a laser strikes.
namespace side {
constexpr int kTop = 0;
constexpr int kBottom = 1;
constexpr int kRight = 2;
constexpr int kLeft = 3;
}  // namespace side

// What a turret carries on each of its four sides.
namespace module {
constexpr int kNone = 0;
constexpr int kCannon = 1;
constexpr int kArmor = 2;
}  // namespace module

namespace ground {
constexpr int kDesert = 0;
constexpr int kWater = 1;
constexpr int kLava = 2;
constexpr int kGrass = 3;
constexpr int kMetalFloor = 4;
constexpr int kRock = 5;
constexpr int kDesertTunnel = 6;
constexpr int kGrassTunnel = 7;
constexpr int kLightBlockBridge = 8;
constexpr int kSnow = 9;
constexpr int kWhiteIce = 10;
constexpr int kWhiteCrackedIce = 11;
constexpr int kBlueIce = 12;
constexpr int kBlueCrackedIce = 13;
constexpr int kDarkGround = 14;
constexpr int kMetalTunnel = 15;
constexpr int kRockTunnel = 16;
constexpr int kHeavyBlockBridge = 17;
constexpr int kConveyorRight = 18;
constexpr int kConveyorUp = 19;
constexpr int kConveyorLeft = 20;
constexpr int kConveyorDown = 21;
constexpr int kSnowTunnel = 22;
constexpr int kWhiteIceTunnel = 23;
constexpr int kBlueIceTunnel = 24;
constexpr int kDarkRockTunnel = 25;
constexpr int kBridgeOverWater = 26;
constexpr int kBridgeOverLava = 27;
constexpr int kLast = 27;  // codes above draw no ground tile

// Only water and lava count as liquid.
constexpr bool IsLiquid(int c) { return c == kWater || c == kLava; }
constexpr bool IsTunnel(int c) {
  return c == kDesertTunnel || c == kGrassTunnel || c == kMetalTunnel || c == kRockTunnel ||
         (c >= kSnowTunnel && c <= kDarkRockTunnel);
}
constexpr bool IsIce(int c) { return c >= kWhiteIce && c <= kBlueCrackedIce; }
constexpr bool IsCrackedIce(int c) { return c == kWhiteCrackedIce || c == kBlueCrackedIce; }
constexpr bool IsConveyor(int c) { return c >= kConveyorRight && c <= kConveyorDown; }
}  // namespace ground

namespace wall {
constexpr int kNone = 0;
constexpr int kMetal = 1;
constexpr int kNotchedHorizontal = 2;
constexpr int kNotchedVertical = 3;
constexpr int kNotchedOpen = 4;  // the third notched kind: lasers and sight pass
constexpr int kMetalMirror2 = 5;
constexpr int kMetalMirror3 = 6;
constexpr int kMetalMirror0 = 7;
constexpr int kMetalMirror1 = 8;
constexpr int kRusty = 9;
constexpr int kBreakableNotchedHorizontal = 10;
constexpr int kBreakableNotchedVertical = 11;
constexpr int kRustyMirror2 = 12;
constexpr int kRustyMirror3 = 13;
constexpr int kRustyMirror0 = 14;
constexpr int kRustyMirror1 = 15;
constexpr int kReinforced = 16;
constexpr int kSpecial = 17;  // lasers pass, sight is blocked
constexpr int kRotatingMirror2 = 18;
constexpr int kRotatingMirror3 = 19;
constexpr int kRotatingMirror0 = 20;
constexpr int kRotatingMirror1 = 21;
constexpr int kGate = 22;
constexpr int kSpecialSecond = 23;
constexpr int kDamagedReinforced = 24;
constexpr int kFrozenMetal = 25;
constexpr int kBreakableIce = 26;
constexpr int kBreakablePlain = 27;
constexpr int kBreakableIceSecond = 28;
constexpr int kLast = 28;  // codes above draw no wall tile

constexpr bool IsRotatingMirror(int c) { return c >= kRotatingMirror2 && c <= kRotatingMirror1; }
}  // namespace wall

namespace block {
constexpr int kNone = 0;
constexpr int kYellowBomb = 5;  // inactive
constexpr int kRedBomb = 10;    // armed
constexpr int kIceBomb = 15;
constexpr int kNeutralTurretWreck = 21;
constexpr int kFrozenNeutralTurret = 22;
constexpr int kFrozenEnemyTurret = 23;
constexpr int kFrozenFriendlyTurret = 24;
constexpr int kFrozenPlayerTank = 25;
constexpr int kFrozenEnemyTank = 26;
constexpr int kFrozenFriendlyTank = 27;
constexpr int kFrozenPlayerBot = 28;
constexpr int kFrozenEnemyBot = 29;
constexpr int kFrozenFriendlyBot = 30;
constexpr int kEnemyTurretWreck = 31;
constexpr int kFriendlyTurretWreck = 32;
constexpr int kLast = 32;

// The block kinds an explosion sets off in turn.
constexpr bool IsBomb(int c) { return c == kYellowBomb || c == kRedBomb || c == kIceBomb; }
constexpr bool IsFrozen(int c) { return c >= kFrozenNeutralTurret && c <= kFrozenFriendlyBot; }
constexpr bool IsWreck(int c) {
  return c == kNeutralTurretWreck || c == kEnemyTurretWreck || c == kFriendlyTurretWreck;
}
}  // namespace block

namespace tank {
constexpr int kNone = 0;
constexpr int kPlayer = 1;
constexpr int kEnemyTank = 2;
constexpr int kFriendlyTank = 3;
constexpr int kNeutralTurret = 4;
constexpr int kEnemyTurret = 5;
constexpr int kFriendlyTurret = 6;
constexpr int kFriendlyBot = 7;
constexpr int kBeacon = 8;       // one of the two switchable beacon kinds
constexpr int kEnemyBot = 9;
constexpr int kBeaconOther = 10;  // the other switchable beacon kind
constexpr int kPlayerBot = 11;
constexpr int kPlayerBeacon = 12;
constexpr int kLast = 12;

// Cells with these codes consume the next turret entry of the map.
constexpr bool IsTurret(int c) { return c >= kNeutralTurret && c <= kFriendlyTurret; }
constexpr bool IsPlayer(int c) { return c == kPlayer || c == kPlayerBot; }
constexpr bool IsSwitchableBeacon(int c) { return c == kBeacon || c == kBeaconOther; }
constexpr bool IsBot(int c) { return c == kFriendlyBot || c == kEnemyBot || c == kPlayerBot; }
}  // namespace tank

// Short names of the codes, as the text form of a map and the map tool
// spell them. Index = code.
namespace codes {
inline constexpr std::array<std::string_view, ground::kLast + 1> kGroundNames = {
    "desert", "water", "lava", "grass", "metal-floor", "rock", "desert-tunnel",
    "grass-tunnel", "light-block-bridge", "snow", "white-ice", "white-cracked-ice",
    "blue-ice", "blue-cracked-ice", "dark-ground", "metal-tunnel", "rock-tunnel",
    "heavy-block-bridge", "conveyor-right", "conveyor-up", "conveyor-left",
    "conveyor-down", "snow-tunnel", "white-ice-tunnel", "blue-ice-tunnel",
    "dark-rock-tunnel", "bridge-over-water", "bridge-over-lava"};
inline constexpr std::array<std::string_view, wall::kLast + 1> kWallNames = {
    "none", "metal", "notched-horizontal", "notched-vertical", "notched-open",
    "metal-mirror-2", "metal-mirror-3", "metal-mirror-0", "metal-mirror-1", "rusty",
    "breakable-notched-horizontal", "breakable-notched-vertical", "rusty-mirror-2",
    "rusty-mirror-3", "rusty-mirror-0", "rusty-mirror-1", "reinforced", "special",
    "rotating-mirror-2", "rotating-mirror-3", "rotating-mirror-0", "rotating-mirror-1",
    "gate", "special-second", "damaged-reinforced", "frozen-metal", "breakable-ice",
    "breakable-plain", "breakable-ice-second"};
inline constexpr std::array<std::string_view, block::kLast + 1> kBlockNames = {
    "none", "block-1", "block-2", "block-3", "block-4", "yellow-bomb", "block-6",
    "block-7", "block-8", "block-9", "red-bomb", "block-11", "block-12", "block-13",
    "block-14", "ice-bomb", "block-16", "block-17", "block-18", "block-19", "block-20",
    "neutral-turret-wreck", "frozen-neutral-turret", "frozen-enemy-turret",
    "frozen-friendly-turret", "frozen-player-tank", "frozen-enemy-tank",
    "frozen-friendly-tank", "frozen-player-bot", "frozen-enemy-bot", "frozen-friendly-bot",
    "enemy-turret-wreck", "friendly-turret-wreck"};
inline constexpr std::array<std::string_view, tank::kLast + 1> kTankNames = {
    "none", "player", "enemy-tank", "friendly-tank", "neutral-turret", "enemy-turret",
    "friendly-turret", "friendly-bot", "beacon", "enemy-bot", "beacon-other", "player-bot",
    "player-beacon"};
inline constexpr std::array<std::string_view, 3> kModuleNames = {"none", "cannon", "armor"};

template <std::size_t N>
constexpr std::optional<int> Find(const std::array<std::string_view, N>& names, std::string_view name) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == name) return static_cast<int>(i);
  return std::nullopt;
}
}  // namespace codes

}  // namespace gb
