/*
 * Sorts the raw codes of a map's four layers into mechanics and converts mechanics to and from
 * their text names. Each layer has its own classifier, which returns an empty optional for a code
 * that belongs to no mechanic. MechanicsOnMap runs them over the whole map and gathers the hits in
 * a bitset indexed by the enum's value, and MechanicNames turns such a set back into text. Both
 * directions of naming rest on one table that shares the enum's order.
 */
#include "generator/mechanics.hpp"

#include <array>

#include "data/codes.hpp"
#include "data/map_data.hpp"

namespace gb::gen {

namespace {

// Entry i names the enumerator with value i, so the two lists must change together: "cracked-ice"
// sits at index 3 because Mechanic::CrackedIce is 3. An extra name fails to compile, but a missing
// one leaves an empty string at the end.
constexpr std::array<std::string_view, kMechanicCount> kNames = {
    "water",         "lava",           "ice",          "cracked-ice",  "conveyor",     "tunnel",
    "bridge",        "dark-ground",    "mirror",       "rusty-mirror", "rotating-mirror", "notched",
    "breakable-wall", "special-wall",  "gate",         "reinforced",   "crate",        "heavy-crate",
    "float",         "bridge-crate",   "pillar",       "glass",        "splitter",     "bomb",
    "ice-bomb",      "frozen",         "enemy-tank",   "friendly-tank", "enemy-turret", "friendly-turret",
    "enemy-bot",     "friendly-bot",   "beacon",       "player-beacon"};

}  // namespace

// The index is unchecked, so m must be a real mechanic and not kCount, which lies one past the
// table.
std::string_view MechanicName(Mechanic m) { return kNames[static_cast<std::size_t>(m)]; }

// Matches exactly, including case and hyphens; the index of the match is the enum value.
std::optional<Mechanic> MechanicByName(std::string_view name) {
  for (std::size_t i = 0; i < kNames.size(); ++i)
    if (kNames[i] == name) return static_cast<Mechanic>(i);
  return std::nullopt;
}

std::optional<Mechanic> MechanicOfGround(int c) {
  if (c == ground::kWater) return Mechanic::Water;
  if (c == ground::kLava) return Mechanic::Lava;
  // Tested before plain ice, so a code that both predicates accept counts as cracked.
  if (ground::IsCrackedIce(c)) return Mechanic::CrackedIce;
  if (ground::IsIce(c)) return Mechanic::Ice;
  if (ground::IsConveyor(c)) return Mechanic::Conveyor;
  if (ground::IsTunnel(c)) return Mechanic::Tunnel;
  if (c == ground::kLightBlockBridge || c == ground::kHeavyBlockBridge || c == ground::kBridgeOverWater ||
      c == ground::kBridgeOverLava)
    return Mechanic::Bridge;
  if (c == ground::kDarkGround) return Mechanic::DarkGround;
  return std::nullopt;
}

std::optional<Mechanic> MechanicOfWall(int c) {
  switch (c) {
    case wall::kMetalMirror0:
    case wall::kMetalMirror1:
    case wall::kMetalMirror2:
    case wall::kMetalMirror3: return Mechanic::Mirror;
    case wall::kRustyMirror0:
    case wall::kRustyMirror1:
    case wall::kRustyMirror2:
    case wall::kRustyMirror3: return Mechanic::RustyMirror;
    case wall::kNotchedHorizontal:
    case wall::kNotchedVertical:
    case wall::kNotchedOpen:
    case wall::kBreakableNotchedHorizontal:
    case wall::kBreakableNotchedVertical: return Mechanic::Notched;
    case wall::kRusty:
    case wall::kBreakableIce:
    case wall::kBreakablePlain:
    case wall::kBreakableIceSecond: return Mechanic::BreakableWall;
    case wall::kSpecial: return Mechanic::SpecialWall;
    case wall::kGate: return Mechanic::Gate;
    case wall::kReinforced:
    case wall::kDamagedReinforced: return Mechanic::Reinforced;
    default: break;
  }
  // Reached only by codes that no case above has claimed.
  if (wall::IsRotatingMirror(c)) return Mechanic::RotatingMirror;
  return std::nullopt;
}

// The bare numbers are the block codes that placement.cpp writes, such as 4 for a bridge crate, 7
// or 9 for a pillar and 11 or 14 for a splitter, so both places must agree.
std::optional<Mechanic> MechanicOfBlock(int c) {
  switch (c) {
    case 1: return Mechanic::Crate;
    case 2:
    // Turret wrecks of all three sides count as heavy crates.
    case block::kNeutralTurretWreck:
    case block::kEnemyTurretWreck:
    case block::kFriendlyTurretWreck: return Mechanic::HeavyCrate;
    case 3:
    case 17:
    case 19:
    case 20: return Mechanic::Float;
    case 4:
    case 6: return Mechanic::BridgeCrate;
    case 7:
    case 9: return Mechanic::Pillar;
    case 8:
    case 16: return Mechanic::Glass;
    case 11:
    case 12:
    case 13:
    case 14:
    case 18: return Mechanic::Splitter;
    case block::kYellowBomb:
    case block::kRedBomb: return Mechanic::Bomb;
    case block::kIceBomb: return Mechanic::IceBomb;
    default: break;
  }
  if (block::IsFrozen(c)) return Mechanic::Frozen;
  return std::nullopt;
}

std::optional<Mechanic> MechanicOfTank(int c) {
  switch (c) {
    case tank::kEnemyTank: return Mechanic::EnemyTank;
    case tank::kFriendlyTank: return Mechanic::FriendlyTank;
    case tank::kEnemyTurret: return Mechanic::EnemyTurret;
    // Neutral turrets share the friendly mechanic, so a set cannot tell the two apart.
    case tank::kNeutralTurret:
    case tank::kFriendlyTurret: return Mechanic::FriendlyTurret;
    case tank::kEnemyBot: return Mechanic::EnemyBot;
    case tank::kFriendlyBot: return Mechanic::FriendlyBot;
    case tank::kBeacon:
    case tank::kBeaconOther: return Mechanic::Beacon;
    case tank::kPlayerBeacon: return Mechanic::PlayerBeacon;
    default: return std::nullopt;
  }
}

MechanicSet MechanicsOnMap(const MapData& map) {
  MechanicSet set;
  auto add = [&set](std::optional<Mechanic> m) {
    // Repeated codes set the same bit again, so the set records presence, not quantity.
    if (m) set.set(static_cast<std::size_t>(*m));
  };
  for (int c : map.grounds) add(MechanicOfGround(c));
  for (int c : map.walls) add(MechanicOfWall(c));
  for (int c : map.blocks) add(MechanicOfBlock(c));
  for (int c : map.tanks) add(MechanicOfTank(c));
  return set;
}

// Names come out in enum order, whatever their place on the map: bits 0 and 2 give "water", then
// "ice".
std::vector<std::string> MechanicNames(const MechanicSet& set) {
  std::vector<std::string> out;
  for (int i = 0; i < kMechanicCount; ++i)
    if (set.test(static_cast<std::size_t>(i))) out.emplace_back(kNames[static_cast<std::size_t>(i)]);
  return out;
}

}  // namespace gb::gen
