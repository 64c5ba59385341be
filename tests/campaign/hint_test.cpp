// The hint on the campaign's first maps: from the start it shows the first
// press of the stored best line, or a press after which a win as good is
// still in reach. One test per map: the largest takes tens of thousands of
// states, which a sanitizer build searches slowly.

#include <gtest/gtest.h>

#include <string>

#include "../game/hint_fixture.hpp"
#include "stored_lines.hpp"

namespace gb {
namespace {

class CampaignHint : public ::testing::TestWithParam<int> {};

TEST_P(CampaignHint, FromTheStartItBeginsTheStoredBestLine) {
  const int n = GetParam();
  const auto lines = testing::StoredLines(GRIDBEAM_CAMPAIGN_SOURCE_DIR);
  const auto stored = lines.find(n);
  ASSERT_NE(stored, lines.end());
  ASSERT_FALSE(stored->second.actions.empty());
  const MapData map = testing::LoadCampaignMap(GRIDBEAM_BUILD_DATA_DIR, n);
  testing::LevelHost level(map, n);
  const testing::HintAnswer a = testing::AskHint(level, {.maxStates = 200'000, .seconds = 250});
  ASSERT_EQ(a.state, LevelHint::State::Shown);
  if (testing::Letter(a.action) != stored->second.actions.substr(0, 1)) {
    EXPECT_TRUE(testing::KeepsBestWin(map, "", a.action, stored->second.moves, stored->second.shots));
  }
}

// The tutorial's first topics, and the start of page 1.
INSTANTIATE_TEST_SUITE_P(FirstMaps, CampaignHint,
                         ::testing::Values(1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 100, 101, 102, 103, 104),
                         [](const ::testing::TestParamInfo<int>& info) { return "Map" + std::to_string(info.param); });

}  // namespace
}  // namespace gb
