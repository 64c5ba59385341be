// The text form of a map: a fixture as tests write it, the round trip of
// every field, and the mistakes it refuses.

#include <gtest/gtest.h>

#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "data/map_text.hpp"

namespace gb {
namespace {

// Checks the text form of a map from three sides: a fixture parsed and copied into MapData, a
// Format and Parse round trip, and broken texts that must be refused with a telling message. The
// first two tests share this fixture. Its grids list the top row first while MapData counts y from
// the bottom, so the last grid line is y 0 and the T on the line above it is the cell (6, 1) that
// the turret line names.
constexpr const char* kSmall = R"(gridbeam-map 1
# a corridor with one turret
size 10 10
mapauthor "Rui"
name "Ice" "Gelo"
hint "Slide" "Deslize"
infinitegas false
startinggas 5
legend grounds i white-ice
legend walls # metal
legend tanks P player
legend tanks T enemy-turret

grounds
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. i i i i . . . . .
. . . . . . . . . 14

walls
# . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .

tanks
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . . . . .
. . . . . . T . . .
P . . . . . . . . .
turret 6 1 cannon none armor cannon
)";

TEST(MapText, ReadsAFixture) {
  std::string error;
  auto f = MapText::Parse(kSmall, &error);
  ASSERT_TRUE(f) << error;
  MapData m;
  m.CopyFrom(*f);
  EXPECT_EQ(m.tanks[m.Index(0, 0)], tank::kPlayer);
  EXPECT_EQ(m.tanks[m.Index(6, 1)], tank::kEnemyTurret);
  EXPECT_EQ(m.grounds[m.Index(1, 1)], ground::kWhiteIce);
  // The fixture writes this cell as the bare number 14, which needs no legend entry.
  EXPECT_EQ(m.grounds[m.Index(9, 0)], ground::kDarkGround);
  EXPECT_EQ(m.walls[m.Index(0, 9)], wall::kMetal);  // top row first
  // One turret line adds one entry to each module list: cannon goes to the first, armor to the
  // third.
  EXPECT_EQ(m.turretInfo1, std::vector<int>{module::kCannon});
  EXPECT_EQ(m.turretInfo3, std::vector<int>{module::kArmor});
  EXPECT_EQ(m.MAP_HINT[1], "Deslize");
  EXPECT_FALSE(m.infinitegas);
  EXPECT_EQ(m.startinggas, 5);
  EXPECT_TRUE(m.infiniteenergy);  // unset properties keep the default map's
  EXPECT_EQ(m.victorytype, 2);
}

TEST(MapText, FormatThenParseKeepsEveryField) {
  // A null error pointer is allowed when the caller wants no message.
  auto f = MapText::Parse(kSmall, nullptr);
  ASSERT_TRUE(f);
  f->mapID = 12;
  f->campaignmap = true;
  f->starsAmount = 2;
  f->completed = f->skipped = f->mapsolved = true;
  f->victorytype = 0;
  f->maxgas = 9;
  f->maxenergy = 3;
  f->startingenergy = 4;
  f->difficulty = 3;
  f->mapRecordMovement = 8;
  f->mapRecordShoots = 1;
  // A quote, a backslash and a line break would each end or split a quoted one-line text unless
  // Format escapes them.
  f->mapRecordPlayerName = "Quote \" and \\ and\nline";
  // An absent text must come back absent, not as an empty one.
  f->mapauthor = std::nullopt;
  (*f->MAP_NAME)[0] = std::nullopt;
  (*f->walls)[7] = 99;  // outside the catalogue: written as a number
  std::string error;
  auto back = MapText::Parse(MapText::Format(*f), &error);
  ASSERT_TRUE(back) << error << "\n" << MapText::Format(*f);
  // Comparing the whole format also catches a field that either direction forgets.
  EXPECT_EQ(*back, *f);
}

TEST(MapText, RefusesMistakesWithTheLine) {
  struct Case {
    const char* what;
    std::string text;
    const char* expect;
  };
  const std::string head = "gridbeam-map 1\nsize 10 10\n";
  const std::string row = ". . . . . . . . . .\n";
  // One row short of the declared ten, so a case can add a faulty last row or leave it out.
  std::string nineRows;
  for (int k = 0; k < 9; ++k) nineRows += row;
  const Case cases[] = {
      {"no magic line", "size 10 10\n", "line 1: the first line must be"},
      {"unknown property", head + "colour red\n", "line 3: unknown property colour"},
      {"short row", head + "tanks\n" + nineRows + ". .\n", "has 2 cells, not 10"},
      {"too few rows", head + "tanks\n" + nineRows, "fewer than 10 rows"},
      {"symbol not in legend", head + "walls\n" + nineRows + "Q . . . . . . . . .\n", "symbol Q is not in the legend"},
      {"turret without turret cell", head + "turret 1 1 cannon none none none\n", "without a turret"},
      {"turret cell without turret line", head + "tanks\n" + nineRows + "5 . . . . . . . . .\n", "turrets but no turret modules"},
      {"bad size", "gridbeam-map 1\nsize 0 10\n", "size must be"},
      {"unclosed text", head + "mapauthor \"Ana\n", "not closed"},
      {"one name is fine, hint null is not", head + "hint null\n", "MAP_HINT has fewer than two entries"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(MapText::Parse(c.text, &error)) << c.what;
    // Only a part of the message is matched, so the wording around it may change.
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
  }
}

}  // namespace
}  // namespace gb
