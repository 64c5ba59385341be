// The hint on the campaign's first maps: from the start it shows the first
// press of the stored best line, or a press after which a win as good is
// still in reach.

#include <gtest/gtest.h>

#include <string>

#include "../game/hint_fixture.hpp"
#include "stored_lines.hpp"

namespace gb {
namespace {

TEST(CampaignHint, FromTheStartOfTheFirstMapsItBeginsTheStoredBestLine) {
  const auto lines = testing::StoredLines(GRIDBEAM_CAMPAIGN_SOURCE_DIR);
  std::vector<int> maps;
  for (int n = 1; n <= 12; ++n) maps.push_back(n);  // the tutorial's first topics
  for (int n = 100; n <= 104; ++n) maps.push_back(n);  // the start of page 1
  for (int n : maps) {
    SCOPED_TRACE("campaign map " + std::to_string(n));
    const auto stored = lines.find(n);
    ASSERT_NE(stored, lines.end());
    ASSERT_FALSE(stored->second.actions.empty());
    const MapData map = testing::LoadCampaignMap(GRIDBEAM_BUILD_DATA_DIR, n);
    testing::LevelHost level(map, n);
    const testing::HintAnswer a = testing::AskHint(level);
    ASSERT_EQ(a.state, LevelHint::State::Shown);
    if (testing::Letter(a.action) != stored->second.actions.substr(0, 1)) {
      EXPECT_TRUE(testing::KeepsBestWin(map, "", a.action, stored->second.moves, stored->second.shots));
    }
  }
}

}  // namespace
}  // namespace gb
