#pragma once
// The mechanics a map can hold, as a designer counts them: one name per
// family of codes that does something of its own (plain floor, metal walls
// and the player's tank are none). Used for a map's mix, for what an optimal
// line touches, and for the distance between maps.

#include <bitset>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gb {
class MapData;
}

namespace gb::gen {

enum class Mechanic {
  Water,
  Lava,
  Ice,
  CrackedIce,
  Conveyor,
  Tunnel,
  Bridge,
  DarkGround,
  Mirror,
  RustyMirror,
  RotatingMirror,
  Notched,
  BreakableWall,
  SpecialWall,
  Gate,
  Reinforced,
  Crate,
  HeavyCrate,
  Float,
  BridgeCrate,
  Pillar,
  Glass,
  Splitter,
  Bomb,
  IceBomb,
  Frozen,
  EnemyTank,
  FriendlyTank,
  EnemyTurret,
  FriendlyTurret,
  EnemyBot,
  FriendlyBot,
  Beacon,
  PlayerBeacon,
  kCount
};
constexpr int kMechanicCount = static_cast<int>(Mechanic::kCount);

using MechanicSet = std::bitset<kMechanicCount>;

std::string_view MechanicName(Mechanic m);
std::optional<Mechanic> MechanicByName(std::string_view name);

// The mechanic of one code of a layer (0 grounds, 1 walls, 2 blocks, 3
// tanks), or none.
std::optional<Mechanic> MechanicOfGround(int code);
std::optional<Mechanic> MechanicOfWall(int code);
std::optional<Mechanic> MechanicOfBlock(int code);
std::optional<Mechanic> MechanicOfTank(int code);

// Every mechanic whose codes stand on the map.
MechanicSet MechanicsOnMap(const MapData& map);

std::vector<std::string> MechanicNames(const MechanicSet& set);

}  // namespace gb::gen
