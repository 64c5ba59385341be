// The campaign as it ships: the maps of its pages compiled into the build's
// packaged data folder, each won by the best line stored beside its source
// (campaign/solutions.txt) and none won by standing still; the tutorial's
// lines use what their maps are there to teach, and the showcase maps of
// page 1 have traps (campaign/traps.txt) that really fail.

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "art/art_pack.hpp"
#include "board/map_player.hpp"
#include "data/campaign_sources.hpp"
#include "data/codes.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "engine/ui/graphic.hpp"
#include "generator/line_trace.hpp"
#include "platform/headless/headless.hpp"
#include "stored_lines.hpp"
#include "screens/level_player/level_panel_widgets.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "screens/level_select/campaign_pages.hpp"
#include "session/replay.hpp"
#include "solver/solver.hpp"
#include "screens/screens.hpp"

namespace gb {
namespace {

const std::string kPackaged = GRIDBEAM_BUILD_DATA_DIR;
const std::string kSources = GRIDBEAM_CAMPAIGN_SOURCE_DIR;

std::string BuiltMap(int n) { return kPackaged + "/CampaignMaps/Map" + std::to_string(n) + ".gsv"; }

using Line = testing::StoredLine;

std::map<int, Line> StoredLines() { return testing::StoredLines(kSources); }

MapData LoadCampaignMap(int n) { return testing::LoadCampaignMap(kPackaged, n); }

std::vector<int> MapNumbers() {
  std::vector<int> numbers;
  for (const auto& [n, line] : StoredLines()) numbers.push_back(n);
  return numbers;
}

// The topics of the page in the order of the tutorial titles, by the number
// of their first map.
struct Topic {
  int first;
  const char* name;
};
constexpr Topic kTopics[] = {{1, "basics"},  {7, "turbo and ice"},        {12, "advanced walls"},
                             {17, "heavy blocks and grounds"}, {22, "lava and dark rocks"}, {26, "bots and beacons"},
                             {31, "tunnels"}, {35, "force fields"},       {39, "player turrets"}};

// Maps whose lesson is the one shot the tank is lined up for at the start.
const std::set<int> kOneShotLessons = {1};

// The editor's development mode marks the line of a map it saved as
// stale: the map has changed since its line was found.
TEST(CampaignPage, NoStoredLineIsStale) {
  std::ifstream in(kSources + "/solutions.txt");
  std::string line;
  std::vector<std::string> stale;
  while (std::getline(in, line))
    if (campaign_sources::IsStaleLine(line)) stale.push_back(line.substr(0, line.find(' ')));
  std::string maps;
  for (const std::string& n : stale) maps += " " + n;
  EXPECT_TRUE(stale.empty()) << "maps edited since their lines were found:" << maps
                             << "; re-solve each with scripts/campaign-check --write N";
}

TEST(CampaignPage, EveryMapCarriesItsNumberSizeAndTexts) {
  const std::vector<int> numbers = MapNumbers();
  ASSERT_FALSE(numbers.empty()) << "no stored lines in " << kSources << "/solutions.txt";
  for (int n : numbers) {
    SCOPED_TRACE("Map" + std::to_string(n));
    ASSERT_TRUE(std::filesystem::exists(BuiltMap(n))) << BuiltMap(n);
    ASSERT_TRUE(std::filesystem::exists(kSources + "/Map" + std::to_string(n) + ".txt"));
    const MapData m = LoadCampaignMap(n);
    EXPECT_EQ(m.mapID, n);
    EXPECT_TRUE(m.campaignmap);
    EXPECT_GE(m.sizeX, 10);
    EXPECT_LE(m.sizeX, 24);
    EXPECT_GE(m.sizeY, 10);
    EXPECT_LE(m.sizeY, 24);
    EXPECT_GE(m.difficulty, 0);
    EXPECT_LE(m.difficulty, 4);
    EXPECT_NE(m.mapauthor, "-");
    ASSERT_EQ(m.MAP_NAME.size(), 2u);
    ASSERT_EQ(m.MAP_HINT.size(), 2u);
    for (int lang : {0, 1}) {
      EXPECT_FALSE(m.MAP_NAME[lang].empty() || m.MAP_NAME[lang] == "-") << lang;
      EXPECT_FALSE(m.MAP_HINT[lang].empty() || m.MAP_HINT[lang] == "-") << lang;
    }
    EXPECT_NE(m.MAP_HINT[0], m.MAP_HINT[1]) << "the Portuguese hint is the English one";
    // A limited resource shows its maximum beside it.
    if (!m.infinitegas) {
      EXPECT_EQ(m.maxgas, m.startinggas);
    }
    if (!m.infiniteenergy) {
      EXPECT_EQ(m.maxenergy, m.startingenergy);
    }
  }
}

int Stars(const std::vector<int>& maps) {
  int stars = 0;
  for (int n : maps) stars += LoadCampaignMap(n).difficulty + 1;
  return stars;
}

std::vector<int> MapsOfPage(const CampaignPage& page) {
  std::vector<int> maps(static_cast<std::size_t>(page.mapCount));
  for (int i = 0; i < page.mapCount; ++i) maps[static_cast<std::size_t>(i)] = page.firstMap + i;
  return maps;
}

// The pages made so far are whole and give the stars the level select's
// table says they give (the next page's lock is worked out from them): the
// tutorial's 42 maps give 84, page 1's 100 maps 200. No map lies outside a
// page that is made, and a page not made yet has no map at all.
TEST(CampaignPage, EachPageMadeIsWholeAndWorthItsStars) {
  const std::vector<int> stored = MapNumbers();
  std::vector<int> made;
  for (const CampaignPage& page : kCampaignPages) {
    const std::vector<int> maps = MapsOfPage(page);
    const bool any = std::any_of(maps.begin(), maps.end(), [&](int n) {
      return std::binary_search(stored.begin(), stored.end(), n) || std::filesystem::exists(BuiltMap(n));
    });
    if (!any) continue;
    SCOPED_TRACE("the page from map " + std::to_string(page.firstMap));
    for (int n : maps) EXPECT_TRUE(std::filesystem::exists(BuiltMap(n))) << BuiltMap(n);
    EXPECT_EQ(Stars(maps), page.designedStars);
    made.insert(made.end(), maps.begin(), maps.end());
  }
  EXPECT_EQ(stored, made) << "solutions.txt holds exactly the maps of the pages made";
  ASSERT_GE(kCampaignPages.size(), 2u);
  EXPECT_EQ(kCampaignPages[0].mapCount, 42);
  EXPECT_EQ(kCampaignPages[0].designedStars, 84);
  EXPECT_EQ(kCampaignPages[1].mapCount, 100);
  EXPECT_EQ(kCampaignPages[1].designedStars, 200);
  EXPECT_TRUE(std::binary_search(stored.begin(), stored.end(), 199));
  EXPECT_FALSE(std::filesystem::exists(BuiltMap(43)));
  EXPECT_FALSE(std::filesystem::exists(BuiltMap(99)));
}

// The difficulty rises with the tutorial's topics: each topic opens easy and
// ends on its hardest map, and no topic's hardest map is easier than an
// earlier topic's.
TEST(CampaignPage, TutorialTopicsGetHarder) {
  std::vector<int> difficulty(43);
  for (int n = 1; n <= 42; ++n) difficulty[n] = LoadCampaignMap(n).difficulty;
  int hardestSoFar = 0;
  for (std::size_t t = 0; t < std::size(kTopics); ++t) {
    SCOPED_TRACE(kTopics[t].name);
    const int first = kTopics[t].first;
    const int last = t + 1 < std::size(kTopics) ? kTopics[t + 1].first - 1 : 42;
    ASSERT_LT(first, last);
    EXPECT_LE(difficulty[first], 1);
    const int hardest = *std::max_element(difficulty.begin() + first, difficulty.begin() + last + 1);
    EXPECT_EQ(difficulty[last], hardest);
    EXPECT_GE(hardest, hardestSoFar);
    hardestSoFar = hardest;
  }
}

// Page 1 rises from easy maps to its hardest, with breathers on the way: it
// opens at 0, each fifth of the page is on the whole no easier than the one
// before, and the top difficulty is in the last fifth.
TEST(CampaignPage, PageOneGetsHarderWithBreathers) {
  const CampaignPage& page = kCampaignPages[1];
  std::vector<int> d;
  for (int n : MapsOfPage(page)) d.push_back(LoadCampaignMap(n).difficulty);
  ASSERT_EQ(d.size(), 100u);
  EXPECT_EQ(d.front(), 0);
  double previousMean = -1;
  for (std::size_t fifth = 0; fifth < 5; ++fifth) {
    double sum = 0;
    for (std::size_t i = fifth * 20; i < fifth * 20 + 20; ++i) sum += d[i];
    EXPECT_GE(sum / 20, previousMean) << "fifth " << fifth;
    previousMean = sum / 20;
  }
  const int top = *std::max_element(d.begin(), d.end());
  EXPECT_NE(std::find(d.begin() + 80, d.end(), top), d.end());
}

TEST(CampaignPage, StoredLinesAreAllDifferent) {
  std::set<std::string> seen;
  for (const auto& [n, line] : StoredLines())
    EXPECT_TRUE(seen.insert(line.actions).second) << "Map" << n << " shares its line " << line.actions;
}

class CampaignMap : public ::testing::TestWithParam<int> {};

TEST_P(CampaignMap, StoredLineWinsWithItsCounts) {
  const int n = GetParam();
  const Line line = StoredLines().at(n);
  const ReplayResult r = RunReplay(BuiltMap(n), line.actions);
  ASSERT_EQ(r.error, "");
  EXPECT_EQ(r.outcome, "victory") << line.actions;
  EXPECT_EQ(r.moves, line.moves);
  EXPECT_EQ(r.shots, line.shots);
}

TEST_P(CampaignMap, WaitingOrFiringInPlaceDoesNotWin) {
  const int n = GetParam();
  // The tank starts facing up; another direction turns it without a move.
  std::vector<std::string> idle = {"", "..........", "F", "DF", "LF", "RF"};
  if (kOneShotLessons.count(n)) idle = {"", ".........."};
  for (const std::string& actions : idle) {
    const ReplayResult r = RunReplay(BuiltMap(n), actions);
    ASSERT_EQ(r.error, "") << actions;
    EXPECT_NE(r.outcome, "victory") << "'" << actions << "' wins";
    EXPECT_EQ(r.moves, 0) << actions;
  }
}

INSTANTIATE_TEST_SUITE_P(Campaign, CampaignMap, ::testing::ValuesIn(MapNumbers()),
                         [](const ::testing::TestParamInfo<int>& p) { return "Map" + std::to_string(p.param); });

// What each map teaches, taken away: the stored line must then fail. A layer's
// codes `from` become `to` (a turret cell that is no turret any more loses
// its turret entry).
enum class Layer { Grounds, Walls, Blocks, Tanks };
struct Ablation {
  int map;
  const char* without;
  Layer layer;
  std::vector<int> from;
  int to;
};

void Apply(MapData& m, const Ablation& a) {
  std::vector<int>* cells[] = {&m.grounds, &m.walls, &m.blocks, &m.tanks};
  std::vector<int>& layer = *cells[static_cast<int>(a.layer)];
  const std::vector<int> tanksBefore = m.tanks;
  for (int& code : layer)
    if (std::find(a.from.begin(), a.from.end(), code) != a.from.end()) code = a.to;
  std::vector<int> t1, t2, t3, t4;
  std::size_t k = 0;
  for (std::size_t i = 0; i < tanksBefore.size(); ++i) {
    if (!tank::IsTurret(tanksBefore[i])) continue;
    if (tank::IsTurret(m.tanks[i])) {
      t1.push_back(m.turretInfo1[k]);
      t2.push_back(m.turretInfo2[k]);
      t3.push_back(m.turretInfo3[k]);
      t4.push_back(m.turretInfo4[k]);
    }
    ++k;
  }
  m.turretInfo1 = t1;
  m.turretInfo2 = t2;
  m.turretInfo3 = t3;
  m.turretInfo4 = t4;
}

using namespace ground;
const std::vector<int> kMirrors = {wall::kMetalMirror0, wall::kMetalMirror1, wall::kMetalMirror2, wall::kMetalMirror3};
const std::vector<int> kCrate = {1};
const std::vector<int> kIce = {kWhiteIce, kWhiteCrackedIce, kBlueIce, kBlueCrackedIce};
const std::vector<int> kConveyors = {kConveyorRight, kConveyorUp, kConveyorLeft, kConveyorDown};
constexpr int kPillar = 7;  // an anchored block: neither pushed nor broken
constexpr int kPlainBridgeCrate = 4, kFloat = 3, kHeavyFloat = 17;

const Ablation kAblations[] = {
    {2, "its mirror (plain metal instead)", Layer::Walls, kMirrors, wall::kMetal},
    {3, "a crate that moves (an anchored one instead)", Layer::Blocks, kCrate, kPillar},
    {4, "the crate to hide behind", Layer::Blocks, kCrate, block::kNone},
    {5, "crates that move", Layer::Blocks, kCrate, kPillar},
    {6, "crates that move", Layer::Blocks, kCrate, kPillar},
    {7, "the ice (snow instead)", Layer::Grounds, kIce, kSnow},
    {8, "the turbo tiles", Layer::Grounds, kConveyors, kMetalFloor},
    {9, "the ice", Layer::Grounds, kIce, kSnow},
    {10, "the ice to slide past on", Layer::Grounds, kIce, kSnow},
    {11, "the turbo tile", Layer::Grounds, kConveyors, kSnow},
    {12, "walls that break", Layer::Walls, {wall::kRusty, wall::kBreakablePlain}, wall::kMetal},
    {13, "the slots (plain metal instead)", Layer::Walls, {wall::kNotchedHorizontal, wall::kNotchedVertical}, wall::kMetal},
    {14, "a mirror that breaks (a fixed one instead)", Layer::Walls, {wall::kRustyMirror0}, wall::kMetalMirror0},
    {15, "a mirror that turns", Layer::Walls, {wall::kRotatingMirror0}, wall::kMetalMirror0},
    {16, "a mirror that turns", Layer::Walls, {wall::kRotatingMirror1}, wall::kMetalMirror1},
    {17, "the bridge crate (a plain one instead)", Layer::Blocks, {kPlainBridgeCrate}, 1},
    {18, "the water to shove the enemy into", Layer::Grounds, {kWater}, kGrass},
    {19, "the sound cells of the cracked field", Layer::Grounds, {kWhiteIce}, kWhiteCrackedIce},
    {20, "the light float (a heavy one instead)", Layer::Blocks, {kFloat}, kHeavyFloat},
    {21, "the bridge crate", Layer::Blocks, {kPlainBridgeCrate}, 1},
    {22, "the bomb", Layer::Blocks, {block::kRedBomb}, kPillar},
    {23, "the bomb (a crate instead)", Layer::Blocks, {block::kYellowBomb}, 1},
    {24, "the bomb that digs the crater", Layer::Blocks, {block::kRedBomb}, kPillar},
    {25, "the bombs", Layer::Blocks, {block::kYellowBomb}, 1},
    {28, "the gate", Layer::Walls, {wall::kGate}, wall::kMetal},
    {29, "the friendly bot", Layer::Tanks, {tank::kFriendlyBot}, tank::kNone},
    {30, "the friendly bot", Layer::Tanks, {tank::kFriendlyBot}, tank::kNone},
    {31, "the tunnels", Layer::Grounds, {kDesertTunnel}, kDesert},
    {32, "the tunnels", Layer::Grounds, {kGrassTunnel}, kGrass},
    {33, "the tunnels", Layer::Grounds, {kMetalTunnel}, kMetalFloor},
    {34, "the rock tunnels", Layer::Grounds, {kRockTunnel}, kRock},
    {34, "the snow tunnels", Layer::Grounds, {kSnowTunnel}, kSnow},
    {35, "the force fields (plain metal instead)", Layer::Walls, {wall::kSpecial}, wall::kMetal},
    {36, "the force fields", Layer::Walls, {wall::kSpecial}, wall::kMetal},
    {37, "the force fields", Layer::Walls, {wall::kSpecial}, wall::kMetal},
    {38, "the force fields", Layer::Walls, {wall::kSpecial}, wall::kMetal},
    {38, "the tunnels", Layer::Grounds, {kGrassTunnel}, kGrass},
    {38, "a mirror that turns", Layer::Walls, {wall::kRotatingMirror0}, wall::kMetalMirror0},
    {39, "the friendly turret", Layer::Tanks, {tank::kFriendlyTurret}, tank::kNone},
    {40, "the friendly turret", Layer::Tanks, {tank::kFriendlyTurret}, tank::kNone},
    {41, "the friendly turret", Layer::Tanks, {tank::kFriendlyTurret}, tank::kNone},
    {42, "the friendly turret", Layer::Tanks, {tank::kFriendlyTurret}, tank::kNone},
    {42, "the tunnels", Layer::Grounds, {kGrassTunnel}, kGrass},
};

class CampaignLesson : public ::testing::TestWithParam<Ablation> {};

TEST_P(CampaignLesson, StoredLineFailsWithoutIt) {
  const Ablation& a = GetParam();
  MapData m = LoadCampaignMap(a.map);
  const std::vector<int> cells[] = {m.grounds, m.walls, m.blocks, m.tanks};
  Apply(m, a);
  const std::vector<int> after[] = {m.grounds, m.walls, m.blocks, m.tanks};
  ASSERT_NE(cells[static_cast<int>(a.layer)], after[static_cast<int>(a.layer)])
      << "Map" << a.map << " has nothing to take away";
  const Line line = StoredLines().at(a.map);
  const ReplayResult r = RunReplay(m, line.actions);
  ASSERT_EQ(r.error, "");
  EXPECT_NE(r.outcome, "victory") << "Map" << a.map << " is still won by " << line.actions << " without " << a.without;
}

INSTANTIATE_TEST_SUITE_P(Tutorial, CampaignLesson, ::testing::ValuesIn(kAblations),
                         [](const ::testing::TestParamInfo<Ablation>& p) {
                           return "Map" + std::to_string(p.param.map) + "_" + std::to_string(p.index);
                         });

// The beacon maps are won by switching their beacons: the line leaves none
// in the wrong state of those the map starts with. (Map 29 has a gate and no
// beacon.)
TEST(CampaignPage, BeaconMapsAreWonByTheirBeacons) {
  for (int n : {26, 27, 28, 30}) {
    SCOPED_TRACE("Map" + std::to_string(n));
    const ReplayResult start = RunReplay(BuiltMap(n), "");
    ASSERT_EQ(start.error, "");
    EXPECT_GT(start.beacons, 0);
    const ReplayResult end = RunReplay(BuiltMap(n), StoredLines().at(n).actions);
    EXPECT_EQ(end.outcome, "victory");
    EXPECT_EQ(end.beacons, 0);
  }
  // The hacker's map is played with the player's bot.
  const MapData hacker = LoadCampaignMap(28);
  EXPECT_NE(std::find(hacker.tanks.begin(), hacker.tanks.end(), tank::kPlayerBot), hacker.tanks.end());
}

// The showcase maps of page 1, each with its trap: campaign/traps.txt holds
// "map actions" per line (# comments), the obvious line that fails.
struct Trap {
  int map = 0;
  std::string actions;
};

std::vector<Trap> StoredTraps() {
  std::vector<Trap> traps;
  std::ifstream in(kSources + "/traps.txt");
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream row(text);
    Trap t;
    row >> t.map >> t.actions;
    traps.push_back(t);
  }
  return traps;
}

TEST(CampaignShowcase, TenMapsOfPageOneEachWithOneTrap) {
  const std::vector<Trap> traps = StoredTraps();
  std::set<int> maps;
  for (const Trap& t : traps) {
    EXPECT_TRUE(maps.insert(t.map).second) << "Map" << t.map << " has two traps";
    EXPECT_EQ(PageOfMap(t.map), 1) << "Map" << t.map;
  }
  EXPECT_EQ(maps.size(), 10u);
}

class CampaignShowcase : public ::testing::TestWithParam<Trap> {};

// A showcase map's best line is long and combines ideas: at least 12 moves
// and three mechanics touched on the way. Its trap is a line a player would
// try first and that fails for good: it loses the tank, or leaves a board
// from which no win can be reached.
TEST_P(CampaignShowcase, LongRichLineAndATrapThatFailsForGood) {
  const Trap& trap = GetParam();
  const MapData m = LoadCampaignMap(trap.map);
  const Line line = StoredLines().at(trap.map);
  EXPECT_GE(line.moves, 12);
  const gen::LineTrace trace = gen::TraceLine(m, line.actions);
  ASSERT_EQ(trace.error, "");
  EXPECT_EQ(trace.outcome, "victory");
  EXPECT_GE(trace.touched.count(), 3u) << "touched: " << ::testing::PrintToString(gen::MechanicNames(trace.touched));

  const ReplayResult r = RunReplay(BuiltMap(trap.map), trap.actions);
  ASSERT_EQ(r.error, "");
  EXPECT_NE(r.outcome, "victory") << trap.actions << " wins";
  EXPECT_GT(r.moves, 0) << "a trap is a line of play, not a shot from the start";
  if (r.outcome == "playing") {
    const SolverResult after = SolveAfter(m, trap.actions, {.maxStates = 60'000, .seconds = 240});
    EXPECT_EQ(after.verdict, SolverResult::Verdict::Unsolvable)
        << "a win is still reachable after " << trap.actions << ": " << after.actions << " " << after.stopReason;
  }
}

INSTANTIATE_TEST_SUITE_P(PageOne, CampaignShowcase, ::testing::ValuesIn(StoredTraps()),
                         [](const ::testing::TestParamInfo<Trap>& p) { return "Map" + std::to_string(p.param.map); });

// Until computer tanks run their first checks after the beacons have counted
// themselves, none may start within reach of a beacon: next to it, or at a
// corner of it for a bot.
TEST(CampaignPage, NoComputerTankStartsWithinReachOfABeacon) {
  for (int n : MapNumbers()) {
    const MapData m = LoadCampaignMap(n);
    for (int y = 0; y < m.sizeY; ++y)
      for (int x = 0; x < m.sizeX; ++x) {
        const int code = m.tanks[m.Index(x, y)];
        const bool computer = code == tank::kEnemyTank || code == tank::kFriendlyTank || code == tank::kFriendlyBot ||
                              code == tank::kEnemyBot;
        if (!computer) continue;
        const bool bot = tank::IsBot(code);
        for (int dy = -1; dy <= 1; ++dy)
          for (int dx = -1; dx <= 1; ++dx) {
            if ((dx == 0 && dy == 0) || !m.InBounds(x + dx, y + dy)) continue;
            if (dx != 0 && dy != 0 && !bot) continue;
            const int other = m.tanks[m.Index(x + dx, y + dy)];
            EXPECT_FALSE(tank::IsSwitchableBeacon(other) || other == tank::kPlayerBeacon)
                << "Map" << n << ": the computer tank at (" << x << ", " << y << ") reaches a beacon";
          }
      }
  }
}

// The level player finds the maps where the game looks for them: the
// packaged data folder, which in a build tree is the build's data folder,
// also when the development host reads it as its own folder.
TEST(CampaignPage, LevelPlayerOpensACampaignMapFromThePackagedFolder) {
  for (bool dev : {false, true}) {
    SCOPED_TRACE(dev ? "development host" : "player");
    const std::filesystem::path user = std::filesystem::temp_directory_path() /
                                       ("gridbeam-campaign-test-" + std::to_string(dev) + "-" + std::to_string(::getpid()));
    std::filesystem::create_directories(user);
    {
      HeadlessHost::Options o;
      o.userDataFolder = user.string();
      o.packagedDataFolder = kPackaged;
      o.projectDataFolder = dev ? kPackaged : std::string();
      o.developmentHost = dev;
      HeadlessHost host(o);
      Data::Reset();
      Data::Instance().loadedCampaignMapID = 2;
      Data::Instance().loadedlanguage = "Português";
      RegisterScreens(host.engine());
      ASSERT_TRUE(host.engine().OpenScreen(kLevelPlayerScreen));
      host.Step(3);
      MapPlayer* board = host.scene().FindObjectOfType<MapPlayer>();
      ASSERT_NE(board, nullptr);
      const MapData expected = LoadCampaignMap(2);
      const MapData& shown = *board->mapdata;
      EXPECT_EQ(shown.mapID, 2);
      EXPECT_EQ(shown.MAP_NAME, expected.MAP_NAME);
      EXPECT_EQ(shown.grounds, expected.grounds);
      EXPECT_EQ(shown.walls, expected.walls);
      EXPECT_EQ(shown.tanks, expected.tanks);
      LevelPanelWidgets* panel = host.scene().FindObjectOfType<LevelPanelWidgets>();
      ASSERT_NE(panel, nullptr);
      ASSERT_NE(panel->mapHint, nullptr);
      EXPECT_EQ(panel->mapHint->text, expected.MAP_HINT[1]);
      ASSERT_NE(panel->mapInfo, nullptr);
      EXPECT_TRUE(panel->mapInfo->text.ends_with(" - 2")) << panel->mapInfo->text;
      // (The development host logs the missing progress file of a first start.)
      for (const LogEntry& e : host.services().log().entries())
        EXPECT_EQ(e.text.find("CampaignMaps"), std::string::npos) << e.text;
    }
    std::filesystem::remove_all(user);
  }
}

// The game starts on the art the build packaged: the file is there, is read
// whole by the game's own reading when first needed, and unpacks into every
// picture.
TEST(PackagedArt, TheBuildsPackIsReadAndUnpacks) {
  NativeFileSystem files;  // read from when the art is first needed
  Assets assets;
  ASSERT_TRUE(art::KeepBoardArtPackFrom(files, kPackaged, assets));
  std::optional<art::BoardArt> packed = art::TakeBoardArtPack(assets);
  ASSERT_TRUE(packed);
  EXPECT_GT(assets.spriteCount(), 500u);
  const SpriteAsset* beam = assets.sprite(packed->objects.lasers.full[1]);
  ASSERT_NE(beam, nullptr);
  EXPECT_EQ(beam->pixels.size(), static_cast<std::size_t>(beam->width * beam->height));
  EXPECT_GT(beam->width, 0);
  EXPECT_NE(assets.tile(packed->tiles.groundDesert.at(0)), nullptr);
}

}  // namespace
}  // namespace gb
