// The solver saves only the part of the level-player screen that play can
// change. Restoring such a partial save must give the very board a whole
// save gives: two sessions play the same random branches, one backtracking
// with partial saves and one with whole ones, and agree at every step.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "level_fixture.hpp"
#include "screens/replay_session.hpp"
#include "solver/fixed_parts.hpp"
#include "solver/state_key.hpp"

namespace gb::testing {
namespace {

// Everything ReadBoard reports (what the replay prints), the state key and
// the session's frame count.
std::string Describe(ReplaySession& session) {
  Scene& scene = session.scene();
  const ReplayResult r = ReadBoard(scene);
  std::ostringstream out;
  out << r.outcome << " ended " << LevelEnded(scene) << " m" << r.moves << " s" << r.shots << " g" << r.gas << " e"
      << r.energy << " " << r.infiniteGas << r.infiniteEnergy << " en" << r.enemies << " b" << r.beacons << " p"
      << r.player.x << "," << r.player.y << "," << r.player.facing << "," << r.player.active << " " << r.sizeX << "x"
      << r.sizeY << " f" << session.frames() << " " << r.error << "\n";
  for (int g : r.grounds) out << g << ",";
  out << "\n";
  for (int w : r.walls) out << w << ",";
  out << "\n";
  for (const ReplayObject& o : r.objects) out << o.tag << o.code << "@" << o.x << "," << o.y << o.active << " ";
  StateKeyReader reader(scene);
  const StateKey k = reader.Read();
  out << "\n" << k.terrain.size() << ":" << k.objects.size() << ":" << (k.terrain + k.objects);
  return out.str();
}

struct Side {
  ReplaySession session;
  std::vector<SceneSnapshot> saved;

  explicit Side(const MapData& map, bool partial) {
    std::string why;
    EXPECT_TRUE(session.Install(map, &why)) << why;
    session.Open();
    session.scene().FindObjectOfType<MapPlayer>()->keepHistory = false;  // as the solver plays
    session.Settle();
    if (partial) {
      EXPECT_GT(KeepFixedPartsOutOfSnapshots(session.scene()), 0);
    }
  }
  // Into slot `i` (a new one at the end), reusing what the slot holds.
  void Save(std::size_t i) {
    if (i == saved.size()) saved.emplace_back();
    std::string why;
    ASSERT_TRUE(session.scene().SaveInto(saved[i], &why)) << why;
  }
  void Restore(std::size_t i) {
    session.scene().Restore(saved[i]);
    session.MarkSettled();
  }
};

const Layers kMaps[] = {
    // Lasers and mirrors, enemy tanks, crates, a heavy crate and bombs.
    {.walls = {"........", "..7..8..", "........", "...1....", ".5....6.", "........"},
     .blocks = {"........", "....1...", ".5......", "......a.", "..2.....", "........"},
     .tanks = {"2.......", "........", ".......2", "........", "........", "...1...."}},
    // Ice, conveyors, water, an ice bomb, breakable and rusty walls.
    {.grounds = {"aaaa....", "aaaa.ii.", "....1111", "..l.....", "..l..bb.", "........"},
     .walls = {"...r....", "........", "........", "......9.", "........", "........"},
     .blocks = {"........", ".1......", "........", "..1..f..", "........", "........"},
     .tanks = {".......2", "........", "........", "........", "........", "1......."}},
    // Crates to push into water and onto ice, an enemy behind a mirror.
    {.grounds = {"......", ".11...", "..aa..", "......", "......"},
     .walls = {"....8.", "......", "......", ".1....", "......"},
     .blocks = {"......", "......", ".1..2.", "...1..", "......"},
     .tanks = {"...2..", "......", "......", "......", "1....."}}};

TEST(FixedParts, PartialSavesRestoreTheSameBoardAsWholeOnes) {
  int compared = 0, ended = 0;
  for (std::size_t m = 0; m < std::size(kMaps); ++m) {
    SCOPED_TRACE("map " + std::to_string(m));
    const MapData map = MakeMap(kMaps[m]);
    Side part(map, true), whole(map, false);
    ASSERT_EQ(Describe(part.session), Describe(whole.session));
    part.Save(0);
    whole.Save(0);
    std::mt19937 rng(static_cast<unsigned>(17 + m));
    constexpr std::size_t kSlots = 24;
    for (int branch = 0; branch < 150; ++branch) {
      const std::size_t from = rng() % part.saved.size();
      part.Restore(from);
      whole.Restore(from);
      ASSERT_EQ(Describe(part.session), Describe(whole.session)) << "after restoring slot " << from;
      bool over = false;
      for (int step = 0; step < 4 && !over; ++step) {
        const int action = static_cast<int>(rng() % 5);
        part.session.GiveAction(action);
        whole.session.GiveAction(action);
        ASSERT_EQ(part.session.Settle(), whole.session.Settle());
        ASSERT_EQ(Describe(part.session), Describe(whole.session)) << "branch " << branch << " step " << step;
        ++compared;
        over = LevelEnded(whole.session.scene());
      }
      if (over) {
        ++ended;
        continue;
      }
      // Keep the state: a new slot, or over an old one (reusing its storage).
      const std::size_t to = part.saved.size() < kSlots ? part.saved.size() : rng() % kSlots;
      part.Save(to);
      whole.Save(to);
    }
  }
  EXPECT_GT(compared, 1000);
  EXPECT_GT(ended, 10) << "the branches should reach victories and defeats too";
}

}  // namespace
}  // namespace gb::testing
