#pragma once
// A design recipe: what kind of map the generator should propose. Recipes
// are small JSON files (tools/gridbeam-generate/recipes/, documented in
// docs/generator.md); every count is a range the generator draws from.

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "generator/sketch.hpp"

namespace gb::gen {

struct Range {
  int lo = 0, hi = 0;
  bool operator==(const Range&) const = default;
};

// How the walls are laid out before anything else is placed.
enum class Theme { Rooms, Corridors, Islands, Mirrors, Arena };

// What the player must deal with to win: enemies to destroy, beacons to
// switch. (Turrets are no target: the victory does not count them. They are
// pieces that guard the way.)
enum class Target { EnemyTank, EnemyBot, EnemyBeacon, FriendlyBeacon, PlayerBeacon, kCount };

// Everything else a recipe can ask for, each as a number of pieces (for
// grounds: patches; for tunnels: pairs).
enum class Piece {
  Mirror,
  RotatingMirror,
  RustyMirror,
  Rusty,
  Notched,
  SpecialWall,
  Gate,
  Crate,
  HeavyCrate,
  BridgeCrate,
  Float,
  Glass,
  Pillar,
  Splitter,
  Bomb,
  IceBomb,
  Water,
  Lava,
  Ice,
  CrackedIce,
  Conveyor,
  Tunnel,
  DarkGround,
  EnemyTurret,
  FriendlyTank,
  FriendlyBot,
  NeutralTurret,
  kCount
};

constexpr int kTargetCount = static_cast<int>(Target::kCount);
constexpr int kPieceCount = static_cast<int>(Piece::kCount);

std::string_view ThemeName(Theme t);
std::string_view TargetName(Target t);
std::string_view PieceName(Piece p);
std::string_view SymmetryName(Symmetry s);

// Fuel or energy: unlimited, the optimal line's need plus a slack drawn from
// the range (set once the candidate is solved), or a number drawn from it.
struct Budget {
  enum class Kind { Infinite, Slack, Fixed };
  Kind kind = Kind::Infinite;
  Range range;
  bool operator==(const Budget&) const = default;
};

struct Recipe {
  std::string name;
  std::string about;
  Range width{12, 16}, height{12, 16};
  Theme theme = Theme::Mirrors;
  std::vector<Symmetry> symmetries{Symmetry::None};
  std::vector<int> floors{0};  // ground codes the open floor is drawn from
  bool border = true;          // a ring of metal walls round the board
  bool playerBot = false;
  std::array<Range, kTargetCount> targets{};
  Range turretCannons{1, 2}, turretArmor{0, 2};
  // Mirrors between the planned firing cell and each enemy.
  Range keyShotBounces{1, 2};
  // Cells on the way to a key shot or a beacon that become obstacles made of
  // the pieces (breakable walls, bridge crates, gates, bombs, tunnels).
  Range locks{1, 1};
  std::array<Range, kPieceCount> pieces{};
  Budget gas, energy;

  const Range& operator[](Target t) const { return targets[static_cast<std::size_t>(t)]; }
  const Range& operator[](Piece p) const { return pieces[static_cast<std::size_t>(p)]; }
  bool operator==(const Recipe&) const = default;
};

// The recipe a JSON text describes, or none with the reason. Unknown keys,
// piece names and themes are refused, so that a typing slip is never a
// recipe silently without its piece.
std::optional<Recipe> ParseRecipe(std::string_view json, std::string* error);

}  // namespace gb::gen
