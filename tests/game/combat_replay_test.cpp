// Combat scenarios written as text maps and played through the replay path.

#include <gtest/gtest.h>

#include "combat_fixture.hpp"

namespace gb::testing {
namespace {

const ReplayObject* ObjectAt(const ReplayResult& r, const std::string& tag, int x, int y) {
  for (const ReplayObject& o : r.objects)
    if (o.active && o.tag == tag && o.x == x && o.y == y) return &o;
  return nullptr;
}
int GroundAt(const ReplayResult& r, int x, int y) { return r.grounds[static_cast<std::size_t>(x + r.sizeX * y)]; }

// One shot of the player splits at (3, 2): the up beam pushes the crate and
// the friendly bot up, and the bot, arriving at (3, 6), queues the red bomb
// at (4, 7) for defusing; the right beam turns up at the mirror and destroys
// the red bomb at (5, 6), whose blast catches the queued bomb in the same
// pass of the board. The caught bomb must go off in its turn (taking the bot
// with it): replaced silently, it would leave the board waiting for good.
constexpr const char* kCaughtWhileQueued = R"(gridbeam-map 1
size 10 10
legend blocks s block-11
legend blocks c block-1
legend blocks R red-bomb
legend walls / metal-mirror-2
legend tanks f friendly-bot
legend tanks P player

walls
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . / . . . .
. . . . . . . . . .
. . . . . . . . . .

blocks
. . . . . . . . . .
. . . . . . . . . .
. . . . R . . . . .
. . . . . R . . . .
. . . . . . . . . .
. . . c . . . . . .
. . . . . . . . . .
. . . s . . . . . .
. . . . . . . . . .
. . . . . . . . . .

tanks
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . f . . . . . .
. . . . . . . . . .
. . . . . . . . . .
P . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
)";

TEST(CombatReplay, BombQueuedForDefusingThatABlastCatchesStillExplodes) {
  std::string error;
  MapData m = FromText(kCaughtWhileQueued, &error);
  ASSERT_EQ(error, "") << error;
  ReplayResult r = RunReplay(m, "RF");
  EXPECT_EQ(r.error, "");
  EXPECT_EQ(GroundAt(r, 5, 6), ground::kWater);
  EXPECT_EQ(GroundAt(r, 4, 7), ground::kWater) << "the caught bomb's own crater";
  EXPECT_EQ(ObjectAt(r, "Block", 4, 7), nullptr) << "no yellow bomb in its place";
  EXPECT_EQ(ObjectAt(r, "Tank", 3, 6), nullptr) << "the second blast takes the bot";
  EXPECT_EQ(r.shots, 1);
}

// Grass tunnels at (5, 1), (2, 4) and (7, 4): the first free other tunnel in
// row order is the exit, whichever tunnel the tank came through.
constexpr const char* kThreeTunnels = R"(gridbeam-map 1
size 10 10
legend grounds G grass-tunnel

grounds
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . G . . . . G . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . G . . . .
. . . . . . . . . .
)";

TEST(CombatReplay, ThreeTunnels) {
  struct Case {
    const char* name;
    Vec2i start;
    Vec2i crate;  // (-1, -1): none
    const char* actions;
    Vec2i end;
  };
  const Case cases[] = {
      {"in at (2, 4), out at (5, 1)", {2, 3}, {-1, -1}, "U", {5, 1}},
      {"in at (5, 1), out at (2, 4)", {5, 0}, {-1, -1}, "U", {2, 4}},
      {"(2, 4) taken: out at (7, 4)", {5, 0}, {2, 4}, "U", {7, 4}},
      {"there and back", {5, 0}, {-1, -1}, "U DD UU", {5, 1}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData m = FromText(kThreeTunnels);
    Tank(m, c.start.x, c.start.y, tank::kPlayer);
    if (c.crate.x >= 0) Put(m, c.crate.x, c.crate.y, 1);
    ReplayResult r = RunReplay(m, c.actions);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ((Vec2i{r.player.x, r.player.y}), c.end);
  }
}

}  // namespace
}  // namespace gb::testing
