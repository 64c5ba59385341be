// The panel's texts, the victory tests and the record comparison.

#include <gtest/gtest.h>

#include "outcome/outcome_rules.hpp"

using namespace gb;

TEST(OutcomeRules, ResourceTexts) {
  EXPECT_EQ(OutcomeRules::ResourceText("Gas: ", true, 13, 20), "Gas: -");
  EXPECT_EQ(OutcomeRules::ResourceText("Gas: ", false, 13, 20), "Gas: 13/20");
  EXPECT_EQ(OutcomeRules::ResourceText("Energy: ", false, 4, 0), "Energy: 4");
  EXPECT_EQ(OutcomeRules::ResourceText("Energy: ", false, -1, 0), "Energy: -1");
  EXPECT_EQ(OutcomeRules::RecordText(12, 3), "12 / 3");
}

TEST(OutcomeRules, VictoryTests) {
  struct Case {
    GoalState g;
    bool beaconsWin, enemiesWin;
  };
  const Case cases[] = {
      {{0, 0, false, false}, true, true},
      {{0, 1, false, false}, false, false},  // an enemy still lives
      {{0, 1, false, true}, true, false},    // the bot needs the beacons only
      {{1, 0, false, false}, false, false},  // a beacon still to switch
      {{1, 0, false, true}, false, false},
      {{0, 0, true, false}, false, false},  // only the player's beacon wins
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case " << (&c - cases));
    EXPECT_EQ(OutcomeRules::BeaconsWin(c.g), c.beaconsWin);
    EXPECT_EQ(OutcomeRules::EnemiesWin(c.g, true, false), c.enemiesWin);
  }
  EXPECT_FALSE(OutcomeRules::EnemiesWin({}, false, false));
  EXPECT_FALSE(OutcomeRules::EnemiesWin({}, true, true));
}

TEST(OutcomeRules, RecordComparison) {
  struct Case {
    bool noRecord;
    int moves, shots;
    bool isRecord;
  };
  // Against a record of 12 moves and 3 shots.
  const Case cases[] = {
      {false, 11, 9, true},  {false, 12, 2, true},  {false, 12, 3, false},
      {false, 13, 0, false}, {false, 12, 4, false}, {true, 99, 99, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.moves << "/" << c.shots);
    EXPECT_EQ(OutcomeRules::IsNewRecord(c.noRecord, c.moves, c.shots, 12, 3), c.isRecord);
  }
}
