// Page 2 of the campaign as it ships (maps 200 to 290): every map won by the
// best line stored for it, none by waiting or one shot from the start, the
// page worth its designed stars, and each showcase map's trap (an obvious
// line, campaign/traps-page2.txt) losing or going nowhere.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "data/data.hpp"
#include "engine/app_services.hpp"
#include "data/map_data.hpp"
#include "generator/map_distance.hpp"
#include "screens/level_select/campaign_pages.hpp"
#include "session/replay.hpp"

namespace gb {
namespace {

const std::string kPackaged = GRIDBEAM_BUILD_DATA_DIR;
const std::string kSources = GRIDBEAM_CAMPAIGN_SOURCE_DIR;
constexpr int kPage = 2;

std::string BuiltMap(int n) { return kPackaged + "/CampaignMaps/Map" + std::to_string(n) + ".gsv"; }

const CampaignPage& Page(int p) { return kCampaignPages[static_cast<std::size_t>(p)]; }
bool OnPage(int n, int p) { return n >= Page(p).firstMap && n < Page(p).firstMap + Page(p).mapCount; }

struct Line {
  int moves = 0, shots = 0;
  std::string actions;
};

// "map moves shots actions" per line of solutions.txt ("-" for none), or
// "map actions" per line of the trap file; # comments.
std::map<int, Line> ReadLines(const std::string& file, bool counted) {
  std::map<int, Line> lines;
  std::ifstream in(kSources + "/" + file);
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream row(text);
    int n = 0;
    Line l;
    row >> n;
    if (counted) row >> l.moves >> l.shots;
    row >> l.actions;
    if (l.actions == "-") l.actions.clear();
    lines[n] = l;
  }
  return lines;
}

std::map<int, Line> PageLines() {
  std::map<int, Line> page;
  for (const auto& [n, line] : ReadLines("solutions.txt", true))
    if (OnPage(n, kPage)) page[n] = line;
  return page;
}

std::vector<int> PageMaps() {
  std::vector<int> numbers;
  for (const auto& [n, line] : PageLines()) numbers.push_back(n);
  return numbers;
}

MapData BuiltMapData(int n) {
  AppServices services;
  services.packagedDataFolder = kPackaged;
  MapData map;
  map.LoadMap(services, n, true);
  return map;
}

int Difficulty(int n) { return BuiltMapData(n).difficulty; }

// Every map of the page has its source, its built file and its stored line,
// and the page's stars (difficulty + 1 each) are the figure the level select
// counts with. Once every page is there, the campaign gives the 499 stars
// the menu caps its count at, and page 2 opens at the stars the rule asks.
TEST(CampaignPage2, EveryMapOfThePageIsThereWorthItsStars) {
  const std::vector<int> maps = PageMaps();
  std::vector<int> expected;
  for (int n = Page(kPage).firstMap; n < Page(kPage).firstMap + Page(kPage).mapCount; ++n) expected.push_back(n);
  ASSERT_EQ(maps, expected);
  int stars = 0;
  for (int n : maps) {
    ASSERT_TRUE(std::filesystem::exists(kSources + "/Map" + std::to_string(n) + ".txt")) << n;
    ASSERT_TRUE(std::filesystem::exists(BuiltMap(n))) << n;
    stars += Difficulty(n) + 1;
  }
  EXPECT_EQ(stars, 215);
  EXPECT_EQ(Page(kPage).designedStars, stars);

  int campaign = 0;
  for (std::size_t p = 0; p < kCampaignPages.size(); ++p)
    for (int n = Page(static_cast<int>(p)).firstMap; n < Page(static_cast<int>(p)).firstMap + Page(static_cast<int>(p)).mapCount; ++n) {
      if (!std::filesystem::exists(BuiltMap(n))) GTEST_SKIP() << "map " << n << " of page " << p << " is not made yet";
      campaign += Difficulty(n) + 1;
    }
  EXPECT_EQ(campaign, 499);
  EXPECT_EQ(NecessaryStars(kPage), 218);
}

class Page2Map : public ::testing::TestWithParam<int> {};

TEST_P(Page2Map, StoredLineWinsAndWaitingOrOneShotDoesNot) {
  const int n = GetParam();
  const Line line = PageLines().at(n);
  const ReplayResult r = RunReplay(BuiltMap(n), line.actions);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outcome, "victory") << line.actions;
  EXPECT_EQ(r.moves, line.moves);
  EXPECT_EQ(r.shots, line.shots);
  // The tank starts facing up; another direction turns it without a move.
  for (const char* idle : {"", "..........", "F", "DF", "LF", "RF"}) {
    const ReplayResult i = RunReplay(BuiltMap(n), idle);
    ASSERT_EQ(i.error, "") << idle;
    EXPECT_NE(i.outcome, "victory") << "'" << idle << "' wins";
  }
}

INSTANTIATE_TEST_SUITE_P(Page2, Page2Map, ::testing::ValuesIn(PageMaps()),
                         [](const ::testing::TestParamInfo<int>& p) { return "Map" + std::to_string(p.param); });

// The showcase maps: ten of the page, each with a long best line and a trap
// beside it that does not win.
TEST(CampaignPage2, TenShowcaseMapsWithLongLinesAndTrapsThatFail) {
  const std::map<int, Line> traps = ReadLines("traps-page2.txt", false);
  const std::map<int, Line> lines = PageLines();
  EXPECT_EQ(traps.size(), 10u);
  for (const auto& [n, trap] : traps) {
    SCOPED_TRACE("Map" + std::to_string(n));
    ASSERT_TRUE(OnPage(n, kPage));
    ASSERT_TRUE(lines.count(n));
    EXPECT_GE(lines.at(n).moves, 12);
    ASSERT_FALSE(trap.actions.empty());
    EXPECT_NE(trap.actions, lines.at(n).actions);
    const ReplayResult r = RunReplay(BuiltMap(n), trap.actions);
    ASSERT_EQ(r.error, "");
    EXPECT_NE(r.outcome, "victory") << "the trap " << trap.actions << " wins";
  }
}

// No map of the page is a near-duplicate of another campaign map (the
// generator's bound, which a batch keeps among its own maps): editing a board
// by hand, or the same candidate reaching two pages, can bring two together.
TEST(CampaignPage2, NoMapIsANearDuplicateOfAnotherCampaignMap) {
  constexpr double kMinDistance = 0.25;
  std::map<int, gen::MapSignature> maps;
  for (const auto& [n, line] : ReadLines("solutions.txt", true))
    maps[n] = gen::SignatureOf(BuiltMapData(n), line.actions);
  ASSERT_TRUE(maps.count(Page(kPage).firstMap));
  for (const auto& [a, sa] : maps) {
    if (!OnPage(a, kPage)) continue;
    for (const auto& [b, sb] : maps) {
      if (b == a || (OnPage(b, kPage) && b < a)) continue;
      EXPECT_GE(gen::Distance(sa, sb).total, kMinDistance) << "maps " << a << " and " << b;
    }
  }
}

}  // namespace
}  // namespace gb
