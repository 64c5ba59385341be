// What a beam does to the object it meets: blocks absorbed, pushed or
// destroyed, splitters, two strikes in one frame, turrets armoured or bare.

#include <gtest/gtest.h>

#include "combat_fixture.hpp"
#include "engine/sprite_renderer.hpp"
#include "rules/turret_module_set.hpp"

namespace gb::testing {
namespace {

// Block codes of our templates.
constexpr int kCrate = 1;
constexpr int kPillar = 7;  // immovable, indestructible
constexpr int kGlass = 8;   // destroyable
constexpr int kSplitterAll = 11;
constexpr int kSplitterTopLeft = 12;

// The player at (0, 3) firing right at a block at (4, 3), on a 10 x 8 board.
MapData RowShot(int blockCode) {
  MapData m = BlankMap(10, 8);
  Tank(m, 0, 3, tank::kPlayer);
  Put(m, 4, 3, blockCode);
  return m;
}

TEST(LaserHit, BlocksAbsorbArePushedOrDestroyed) {
  {
    CombatLevel l(RowShot(kPillar));
    l.Act('R');
    l.Fire();
    EXPECT_EQ(l.Plays(1), 1);
    l.Settle();
    EXPECT_EQ(l.BlockAt(4, 3), kPillar);
  }
  {
    CombatLevel l(RowShot(kCrate));
    l.Act('R');
    l.Fire();
    EXPECT_EQ(l.BlockAt(5, 3), kCrate);
    EXPECT_EQ(l.FullSegmentsAt({4, 3}), 1) << "the vacated cell gets a segment";
    EXPECT_EQ(l.Plays(12), 1);
  }
  {
    MapData m = RowShot(kCrate);
    Wall(m, 5, 3, wall::kMetal);
    CombatLevel l(m);
    l.Act('R');
    l.Fire();
    EXPECT_EQ(l.BlockAt(4, 3), kCrate);
    EXPECT_EQ(l.FullSegmentsAt({4, 3}), 0);
    EXPECT_EQ(l.Plays(12), 1) << "the push sound plays even when refused";
  }
  {
    CombatLevel l(RowShot(kGlass));
    l.Act('R');
    l.Fire();
    EXPECT_EQ(l.BlockAt(4, 3), 0) << "gone at the end of the shot's frame";
    EXPECT_EQ(l.Plays(12), 0);
  }
}

TEST(LaserHit, SplitterOpenSidesSplitAndClosedSidesPush) {
  // Splitter 12 (open top and left) at (4, 4) of a 9 x 9 board.
  struct Case {
    Vec2i player;
    char aim;
    Vec2i beamAt;      // where a split beam must show
    Vec2i splitterAt;  // where the splitter ends up
  };
  const Case cases[] = {
      {{4, 8}, 'D', {2, 4}, {4, 4}},  // through the top: one beam to the left
      {{0, 4}, 'R', {4, 6}, {4, 4}},  // through the left side: one beam up
      {{4, 0}, 'U', {4, 4}, {4, 5}},  // through the closed bottom: pushed up
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string("aim ") + c.aim);
    MapData m = BlankMap(9, 9);
    Tank(m, c.player.x, c.player.y, tank::kPlayer);
    Put(m, 4, 4, kSplitterTopLeft);
    CombatLevel l(m);
    if (c.aim != 'U') l.Act(c.aim);
    l.Fire();
    EXPECT_EQ(l.FullSegmentsAt(c.beamAt), 1);
    const bool split = c.splitterAt == Vec2i{4, 4};
    EXPECT_EQ(l.Plays(0), split ? 2 : 1) << "one new beam, through the other open side only";
    l.Settle();
    EXPECT_EQ(l.BlockAt(c.splitterAt.x, c.splitterAt.y), kSplitterTopLeft);
  }
}

// A four-way splitter at (3, 1) struck from the left; its up beam comes back
// along row 1 and strikes it again through an open side in the same frame.
TEST(LaserHit, SplitterSplitsOncePerFrame) {
  MapData m = BlankMap(10, 10);
  Tank(m, 0, 1, tank::kPlayer);
  Put(m, 3, 1, kSplitterAll);
  Wall(m, 3, 4, wall::kMetalMirror0);  // up -> right
  Wall(m, 7, 4, wall::kMetalMirror1);  // right -> down
  Wall(m, 7, 1, wall::kMetalMirror2);  // down -> left
  CombatLevel l(m);
  l.Act('R');
  l.Fire();
  EXPECT_EQ(l.Plays(0), 4) << "the shot and three split beams, no second split";
  EXPECT_EQ(l.FullSegmentsAt({5, 1}), 1);
}

// The splitter's up beam, after three mirrors, strikes a crate at (7, 1)
// from the right and pushes it left; the right beam then strikes it from the
// left: the second strike cancels and moves nothing.
TEST(LaserHit, TwoBeamsFromOppositeSidesCancel) {
  MapData m = BlankMap(11, 10);
  Tank(m, 0, 1, tank::kPlayer);
  Put(m, 5, 1, kSplitterAll);
  Put(m, 7, 1, kCrate);
  Wall(m, 5, 3, wall::kMetalMirror0);   // up -> right
  Wall(m, 9, 3, wall::kMetalMirror1);   // right -> down
  Wall(m, 9, 1, wall::kMetalMirror2);   // down -> left
  CombatLevel l(m);
  l.Act('R');
  l.Fire();
  l.Settle();
  EXPECT_EQ(l.BlockAt(6, 1), kCrate);
  EXPECT_EQ(l.BlockAt(7, 1), 0);
}

TEST(LaserHit, TurretArmourIsPushedBareSideLeavesAWreckShowingTheArmour) {
  {
    MapData m = BlankMap(10, 8);
    Tank(m, 0, 3, tank::kPlayer);
    Turret(m, 4, 3, tank::kEnemyTurret, {0, 0, 0, 2});  // armour on the left
    CombatLevel l(m);
    l.Act('R');
    l.Fire();
    EXPECT_EQ(l.Plays(0), 2) << "the shot and the armour";
    l.Settle();
    EXPECT_NE(l.Tagged(5, 3, "Turret"), nullptr);
    EXPECT_EQ(l.BlockAt(5, 3), 0);
  }
  {
    MapData m = BlankMap(10, 8);
    Tank(m, 0, 3, tank::kPlayer);
    Turret(m, 4, 3, tank::kEnemyTurret, {2, 0, 2, 0});  // armour up and down, left bare
    CombatLevel l(m);
    GameObject* turretObject = l.Tagged(4, 3, "Turret");
    ASSERT_NE(turretObject, nullptr);
    const auto* turret = turretObject->GetComponent<TurretModuleSet>();
    l.Act('R');
    EXPECT_EQ(turret->armorIndex, 13);
    l.Fire();
    l.Settle();
    EXPECT_FALSE(turretObject->activeInHierarchy());
    EXPECT_EQ(l.BlockAt(4, 3), block::kEnemyTurretWreck);
    GameObject* wreck = nullptr;
    for (GameObject* o : l.ObjectsAt(4, 3))
      if (o->tag == "Block") wreck = o;
    ASSERT_NE(wreck, nullptr);
    GameObject* armour = wreck->GetChild(0);
    ASSERT_NE(armour, nullptr);
    EXPECT_TRUE(armour->activeSelf());
    EXPECT_EQ(armour->GetComponent<SpriteRenderer>()->sprite, turret->armorSprites[13]);
    EXPECT_TRUE(l.rules().enemyTurrets.empty());
  }
}

TEST(LaserHit, ArmourPictureFollowsTheModuleVector) {
  struct Case {
    Vec4 modules;
    int index;
  };
  const Case cases[] = {{{2, 1, 2, 2}, 2}, {{2, 2, 0, 2}, 0}, {{0, 2, 2, 0}, 7}, {{0, 0, 0, 2}, 8},
                        {{0, 2, 0, 2}, 12}, {{1, 1, 1, 1}, -1}, {{2, 2, 2, 2}, -1}};
  for (const Case& c : cases) EXPECT_EQ(TurretModuleSet::ArmorIndex(c.modules), c.index);
}

}  // namespace
}  // namespace gb::testing
