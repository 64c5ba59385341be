// The example maps that ship with the game are won by their known lines,
// and their controls drive the player's own tank.

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <string>

#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "session/replay.hpp"

namespace {

std::string ExamplePath(const std::string& name) {
  return std::string(GRIDBEAM_SOURCE_DATA_DIR) + "/examples/" + name + ".txt";
}

struct Example {
  const char* map;
  const char* line;
  int moves, shots;
};

const Example kExamples[] = {
    {"mirrors", "LLUF", 1, 1},
    {"bomb", "F", 0, 1},
    {"duel", "F", 0, 1},
    {"showcase", "DDDDD", 4, 0},  // down to the player's own beacon
};

TEST(ExampleMaps, EachIsWonByItsLine) {
  for (const Example& e : kExamples) {
    SCOPED_TRACE(e.map);
    const gb::ReplayResult r = gb::RunReplay(ExamplePath(e.map), e.line);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.outcome, "victory");
    EXPECT_EQ(r.moves, e.moves);
    EXPECT_EQ(r.shots, e.shots);
  }
}

// One tank of the player's kinds per map, so the controls drive it; and
// every name and hint is there in both languages.
TEST(ExampleMaps, OnePlayerTankAndTextsInBothLanguages) {
  for (const Example& e : kExamples) {
    SCOPED_TRACE(e.map);
    std::ifstream in(ExamplePath(e.map));
    const std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    std::string why;
    const std::optional<gb::MapFormat> file = gb::MapText::Parse(text, &why);
    ASSERT_TRUE(file) << why;
    gb::MapData map;
    map.CopyFrom(*file);
    int playerTanks = 0;
    for (int code : map.tanks) playerTanks += code == gb::tank::kPlayer || code == gb::tank::kPlayerBot;
    EXPECT_EQ(playerTanks, 1);
    ASSERT_EQ(map.MAP_NAME.size(), 2u);
    ASSERT_EQ(map.MAP_HINT.size(), 2u);
    for (const std::string& t : {map.MAP_NAME[0], map.MAP_NAME[1], map.MAP_HINT[0], map.MAP_HINT[1]})
      EXPECT_FALSE(t.empty() || t == "-") << "a text left out";
  }
}

}  // namespace
