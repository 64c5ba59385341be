// The colour-blind marks: a mark for each team, beacon state and bomb, a
// pattern over an enemy's beam, and nothing the rules decide changes.

#include <gtest/gtest.h>

#include <map>

#include "data/codes.hpp"
#include "data/preferences.hpp"
#include "engine/sprite_batch.hpp"
#include "engine/sprite_renderer.hpp"
#include "outcome_level.hpp"
#include "screens/level_player/colour_blind_overlay.hpp"

namespace gbtest {
namespace {

// The player starts one column left of the enemy tank's column, x = 6, which is empty between
// them, so a single step right brings it into the line of fire. The other pieces give each kind of
// mark something to sit on.
MapData MarksMap() {
  MapData m = BlankMap(10, 10);
  At at{m};
  at.tank(5, 1) = tank::kPlayer;
  at.tank(6, 8) = tank::kEnemyTank;
  at.tank(8, 4) = tank::kFriendlyTank;
  at.tank(2, 5) = tank::kBeacon;
  at.tank(3, 5) = tank::kBeaconOther;
  at.block(2, 7) = block::kRedBomb;
  at.block(4, 7) = block::kIceBomb;
  return m;
}

// The level again with the colour-blind option as given.
void Reopen(OutcomeLevel& level, bool colourBlind) {
  // The choice is saved first and the screen opened again after it, since the overlay is there
  // only if the option was on at opening. Both levels go through this, so their pictures stay
  // comparable.
  Preferences p;
  p.colourBlind = colourBlind;
  ASSERT_TRUE(p.Save(level.services()));
  level.host().engine().OpenScreen(kLevelPlayerScreen);
  level.Step();
  level.Settle();
}

TEST(ColourBlind, MarksTellTeamsStatesBombsAndBeamsApartAndChangeNoRule) {
  OutcomeLevel plain(MarksMap());
  Reopen(plain, false);
  EXPECT_EQ(plain.scene().FindObjectOfType<ColourBlindOverlay>(), nullptr) << "off by default";

  OutcomeLevel marked(MarksMap());
  Reopen(marked, true);
  auto* overlay = marked.scene().FindObjectOfType<ColourBlindOverlay>();
  ASSERT_NE(overlay, nullptr);
  const art::ColourBlindMarks& m = overlay->marks;
  std::map<SpriteId, int> count;
  for (int i = 0; i < overlay->shown(); ++i) ++count[overlay->mark(i)->sprite];
  int lit = 0, off = 0;
  for (Beacon* b : marked.scene().FindObjectsOfType<Beacon>()) ++(b->deactivated ? off : lit);
  EXPECT_EQ(count[m.enemy], 2) << "the enemy tank and the enemy's beacon";
  EXPECT_EQ(count[m.friendly], 2) << "the friendly tank and the friendly beacon";
  EXPECT_EQ(count[m.beaconOn], lit);
  EXPECT_EQ(count[m.beaconOff], off);
  EXPECT_EQ(count[m.redBomb], 1);
  EXPECT_EQ(count[m.iceBomb], 1);
  // A beacon carries two marks, its team and its state: 2 enemy + 2 friendly + 2 states + 2 bombs
  // = 8.
  EXPECT_EQ(overlay->shown(), 8) << "the player's tank carries none";

  // A step into the enemy's line: its beam comes striped.
  marked.Act('R');
  // The first R only turns the tank; this one moves it to (6, 1).
  marked.Act('R');
  bool striped = false;
  // Beams fade within a few frames, so each frame is searched before the next step; settling first
  // would miss them.
  for (int f = 0; f < 40 && !striped; ++f) {
    for (int i = 0; i < overlay->beamsShown(); ++i)
      for (const SpriteBatch::Piece& p : overlay->beamMarks(i)->pieces)
        striped = striped || p.sprite == m.full[0] || p.sprite == m.half[0];
    marked.Step();
  }
  EXPECT_TRUE(striped);
  marked.Settle();
  plain.Play("RR");
  EXPECT_EQ(marked.Picture(), plain.Picture());
  EXPECT_TRUE(marked.Defeated());
}

}  // namespace
}  // namespace gbtest
