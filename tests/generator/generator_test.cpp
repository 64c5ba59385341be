// Recipes and the construction of candidates: what a recipe file may say,
// that a seed always gives the same map, and that every candidate of the
// shipped recipes is a map the game can load and start.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "data/codes.hpp"
#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "generator/map_generator.hpp"
#include "generator/recipe.hpp"
#include "generator/sketch.hpp"

namespace gb::gen {
namespace {

// Parses recipe JSON, generates maps from recipe and seed, and checks the results as text and cell
// by cell. Load parses what ReadText returns, while TextOf chains Generate and CandidateText so
// that two runs, or a run and a stored file, can be compared as strings. Both report failures with
// EXPECT, so the calling test carries on after one. A file that cannot be opened reads as empty
// text. The tests share no state, and the one on mirrors works on a Sketch directly, without a
// recipe.
std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

Recipe Load(const std::string& path) {
  std::string why;
  auto r = ParseRecipe(ReadText(path), &why);
  EXPECT_TRUE(r) << path << ": " << why;
  // The failure is already recorded with path and reason; the default recipe avoids dereferencing
  // an empty optional.
  return r.value_or(Recipe{});
}

std::string TextOf(const Recipe& r, uint64_t seed) {
  const Candidate c = Generate(r, seed);
  EXPECT_EQ(c.problem, "") << r.name << " " << seed;
  // This header takes part in the byte comparison with the stored map, so a change to its wording
  // or to SymmetryName needs a new fixture.
  return CandidateText(c.map, "candidate " + r.name + "-" + std::to_string(seed) + ", symmetry " +
                                  std::string(SymmetryName(c.symmetry)) + "\n");
}

TEST(Recipe, ReadsEveryKeyAndRefusesWhatItDoesNotKnow) {
  std::string why;
  const auto r = ParseRecipe(R"({
      "name": "all", "about": "every key", "width": [12, 14], "height": 11, "theme": "islands",
      "symmetry": ["mirror-y", "rotate-180"], "floor": ["grass", "snow"], "border": false, "player": "bot",
      "targets": {"enemy-beacon": [1, 2], "player-beacon": 1}, "turret-cannons": [2, 3], "turret-armor": 1,
      "key-shot-bounces": [0, 3], "locks": 2, "pieces": {"bridge-crate": [2, 4], "gate": 1},
      "gas": {"slack": [1, 3]}, "energy": {"fixed": 5}})",
                             &why);
  ASSERT_TRUE(r) << why;
  EXPECT_EQ(r->width, (Range{12, 14}));
  // A single number is a range with equal ends: 11 becomes {11, 11}, just as the fixed energy of 5
  // becomes {5, 5} below.
  EXPECT_EQ(r->height, (Range{11, 11}));
  EXPECT_EQ(r->theme, Theme::Islands);
  EXPECT_EQ(r->symmetries, (std::vector<Symmetry>{Symmetry::MirrorY, Symmetry::Rotate180}));
  EXPECT_EQ(r->floors, (std::vector<int>{ground::kGrass, ground::kSnow}));
  EXPECT_FALSE(r->border);
  EXPECT_TRUE(r->playerBot);
  EXPECT_EQ((*r)[Target::EnemyBeacon], (Range{1, 2}));
  EXPECT_EQ((*r)[Target::PlayerBeacon], (Range{1, 1}));
  // A target the recipe leaves out must read as none, not as some default count.
  EXPECT_EQ((*r)[Target::EnemyTank], (Range{0, 0}));
  EXPECT_EQ((*r)[Piece::BridgeCrate], (Range{2, 4}));
  EXPECT_EQ(r->locks, (Range{2, 2}));
  EXPECT_EQ(r->gas.kind, Budget::Kind::Slack);
  EXPECT_EQ(r->energy, (Budget{Budget::Kind::Fixed, {5, 5}}));

  struct Bad {
    const char* json;
    const char* says;
  };
  // The first two rows each lack a required key; the later ones carry both, so that the fault
  // under test is the one reported. In the turret row 4 cannons and 1 armor need 5 sides.
  const Bad bad[] = {
      {R"({"targets": {"enemy-tank": 1}})", "name"},
      {R"({"name": "x"})", "targets"},
      {R"({"name": "x", "targets": {"enemy-tank": 1}, "colour": "red"})", "colour"},
      {R"({"name": "x", "targets": {"enemy-tanks": 1}})", "enemy-tanks"},
      {R"({"name": "x", "targets": {"enemy-tank": 1}, "pieces": {"mirrors": 2}})", "mirrors"},
      {R"({"name": "x", "targets": {"enemy-tank": 1}, "size": [8, 12]})", "size"},
      {R"({"name": "x", "targets": {"enemy-tank": 1}, "width": [14, 12]})", "width"},
      {R"({"name": "x", "targets": {"enemy-tank": 1}, "theme": "caves"})", "theme"},
      {R"({"name": "x", "targets": {"enemy-tank": 1}, "floor": "lava"})", "floor"},
      {R"({"name": "x", "targets": {"enemy-tank": 1}, "symmetry": "spiral"})", "spiral"},
      {R"({"name": "x", "targets": {"enemy-tank": 1}, "gas": {"slack": -1}})", "gas"},
      {R"({"name": "x", "targets": {"enemy-tank": 1}, "turret-cannons": 4, "turret-armor": 1})", "four sides"},
      {R"({"name": "x", "targets": {"enemy-tank": 1},)", "JSON"},
  };
  for (const Bad& b : bad) {
    // Declared inside the loop so that a message from an earlier row cannot satisfy the search
    // below.
    std::string error;
    EXPECT_FALSE(ParseRecipe(b.json, &error)) << b.json;
    EXPECT_NE(error.find(b.says), std::string::npos) << b.json << " -> " << error;
  }
}

TEST(Generator, TheSameRecipeAndSeedGiveTheSameBytes) {
  const Recipe tiny = Load(GRIDBEAM_GENERATOR_FIXTURES "/tiny.json");
  // The stored text was written by the tool in another process: the map
  // does not depend on addresses, the clock or the standard library.
  EXPECT_EQ(TextOf(tiny, 3), ReadText(GRIDBEAM_GENERATOR_FIXTURES "/tiny-3.txt"));
  // Holds map bodies only: the header differs for each seed, and with it six identical maps would
  // still count as six texts.
  std::set<std::string> texts;
  for (uint64_t seed = 1; seed <= 6; ++seed) {
    const std::string once = TextOf(tiny, seed);
    EXPECT_EQ(once, TextOf(tiny, seed)) << seed;
    texts.insert(once.substr(once.find('\n')));  // without the comment naming the seed
  }
  EXPECT_EQ(texts.size(), 6u) << "different seeds give different maps";
}

// A left-right, up-down or half-turn partner of a mirror reflects as the
// mirror image of the original's reflection (else symmetric boards would
// play differently on their two halves).
TEST(Generator, PartnerMirrorsReflectAsTheMirrorImage) {
  for (Symmetry sym : {Symmetry::MirrorX, Symmetry::MirrorY, Symmetry::Rotate180}) {
    Sketch s(10, 10, ground::kDesert);
    s.symmetry = sym;
    // Maps a direction to its image: MirrorX swaps left and right, MirrorY up and down, Rotate180
    // both. A negative value is no direction and passes unchanged.
    auto flip = [&](int d) {
      if (d < 0) return d;
      const bool fx = sym != Symmetry::MirrorY, fy = sym != Symmetry::MirrorX;
      if ((d == dir::kLeft || d == dir::kRight) && fx) return Opposite(d);
      if ((d == dir::kUp || d == dir::kDown) && fy) return Opposite(d);
      return d;
    };
    for (int o = 0; o < 4; ++o) {
      const int p = MirrorOrientationOf(s.PartnerWall(MetalMirror(o)));
      // Flipping the way in and then reflecting must equal reflecting and then flipping the way
      // out. Under MirrorX, if the original turns an upward beam right, its partner must turn an
      // upward beam left.
      for (int in = 0; in < 4; ++in)
        EXPECT_EQ(MirrorExit(p, flip(in)), flip(MirrorExit(o, in)))
            << SymmetryName(sym) << " orientation " << o << " moving " << in;
    }
  }
}

// Every shipped recipe, over many seeds: the candidate reads back as a map
// and starts the way the rules need it to.
TEST(Generator, CandidatesOfEveryShippedRecipeAreMapsTheGameCanStart) {
  int recipes = 0;
  for (const auto& entry : std::filesystem::directory_iterator(GRIDBEAM_RECIPE_DIR)) {
    if (entry.path().extension() != ".json") continue;
    ++recipes;
    const Recipe r = Load(entry.path().string());
    int built = 0;
    for (uint64_t seed = 1; seed <= 12; ++seed) {
      const Candidate c = Generate(r, seed);
      // A seed may fail to build; it is skipped here and weighs only on the count of built
      // candidates after the loop.
      if (!c.problem.empty()) continue;
      ++built;
      SCOPED_TRACE(r.name + " seed " + std::to_string(seed));
      const MapData& m = c.map;
      EXPECT_GE(m.sizeX, r.width.lo);
      EXPECT_LE(m.sizeX, r.width.hi);
      EXPECT_GE(m.sizeY, r.height.lo);
      EXPECT_LE(m.sizeY, r.height.hi);
      std::string why;
      const auto back = MapText::Parse(CandidateText(m, "x\n"), &why);
      // ASSERT leaves the whole test, so later seeds and recipes are not checked after a map that
      // does not read back.
      ASSERT_TRUE(back) << why;
      EXPECT_EQ(MapFormat(m).ReadBackError(), "");

      int players = 0, goals = 0, turret = 0;
      for (int i = 0; i < m.cellCount(); ++i) {
        const std::size_t k = static_cast<std::size_t>(i);
        const int t = m.tanks[k], g = m.grounds[k];
        players += tank::IsPlayer(t);
        // Turrets are left out: a map with nothing but turrets to shoot at would have no goal.
        goals += t == tank::kEnemyTank || t == tank::kEnemyBot || tank::IsSwitchableBeacon(t) || t == tank::kPlayerBeacon;
        if (t != 0 || m.blocks[k] != 0) {
          EXPECT_FALSE(ground::IsLiquid(g) || ground::IsCrackedIce(g) || ground::IsTunnel(g)) << "object on " << g;
          EXPECT_EQ(m.walls[k], 0) << "object in a wall";
        }
        if (tank::IsTurret(t)) {
          // The four lists hold one entry per turret in cell order, row by row, so this index may
          // advance only when a turret is met.
          const int mods[4] = {m.turretInfo1[static_cast<std::size_t>(turret)], m.turretInfo2[static_cast<std::size_t>(turret)],
                               m.turretInfo3[static_cast<std::size_t>(turret)], m.turretInfo4[static_cast<std::size_t>(turret)]};
          EXPECT_TRUE(std::count(mods, mods + 4, module::kCannon) >= 1) << "turret without a cannon";
          ++turret;
        }
        // No computer tank within a beacon's reach (diagonal too for bots).
        const bool computer = t == tank::kEnemyTank || t == tank::kFriendlyTank || tank::IsBot(t);
        // A recipe can make the player a bot, hence the explicit exclusion. This ends the work on
        // the cell, so checks meant for every cell belong above it.
        if (!computer || tank::IsPlayer(t)) continue;
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            // Cells are numbered row by row: on a board 12 wide, cell 25 is x 1, y 2.
            const int x = i % m.sizeX + dx, y = i / m.sizeX + dy;
            // Leaves four neighbours for a tank and eight for a bot, less those off the board.
            if ((dx == 0 && dy == 0) || !m.InBounds(x, y) || (dx != 0 && dy != 0 && !tank::IsBot(t))) continue;
            const int n = m.tanks[static_cast<std::size_t>(m.Index(x, y))];
            EXPECT_FALSE(tank::IsSwitchableBeacon(n) || n == tank::kPlayerBeacon) << "tank beside a beacon";
          }
      }
      EXPECT_EQ(players, 1);
      EXPECT_GE(goals, 1);
      EXPECT_EQ(static_cast<std::size_t>(turret), m.turretInfo1.size());
      // Only a Fixed budget limits a candidate; with Slack it must still leave Generate with
      // unlimited gas.
      EXPECT_EQ(m.infinitegas, r.gas.kind != Budget::Kind::Fixed);
      EXPECT_EQ(m.infiniteenergy, r.energy.kind != Budget::Kind::Fixed);
    }
    EXPECT_GE(built, 6) << r.name << ": most seeds give a candidate";
  }
  // Without this, a folder with no recipes would pass with nothing checked.
  EXPECT_GE(recipes, 8);
}

}  // namespace
}  // namespace gb::gen
