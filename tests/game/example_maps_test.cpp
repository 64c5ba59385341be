// The example maps that ship with the game are won by their known lines.

#include <gtest/gtest.h>

#include <string>

#include "session/replay.hpp"

namespace {

struct Example {
  const char* map;
  const char* line;
  int moves, shots;
};

TEST(ExampleMaps, EachIsWonByItsLine) {
  for (const Example& e : {Example{"mirrors", "LLUF", 1, 1}, Example{"bomb", "F", 0, 1}, Example{"duel", "F", 0, 1}}) {
    SCOPED_TRACE(e.map);
    const std::string path = std::string(GRIDBEAM_SOURCE_DATA_DIR) + "/examples/" + e.map + ".txt";
    const gb::ReplayResult r = gb::RunReplay(path, e.line);
    EXPECT_EQ(r.error, "");
    EXPECT_EQ(r.outcome, "victory");
    EXPECT_EQ(r.moves, e.moves);
    EXPECT_EQ(r.shots, e.shots);
  }
}

}  // namespace
