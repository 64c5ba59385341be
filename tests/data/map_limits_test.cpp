// What a map's texts may hold, and the number a new custom map takes.

#include <gtest/gtest.h>

#include "data/custom_map_numbers.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/save_system.hpp"
#include "data/text_limits.hpp"
#include "temp_folder.hpp"

namespace gb {
namespace {

using testing::ServicesIn;
using testing::TempFolder;
using testing::WriteBytes;

TEST(MapTextLimits, ControlCharactersGoAndLongTextsAreCutBetweenCharacters) {
  struct Case {
    const char* in;
    int limit;
    const char* out;
  };
  const Case cases[] = {
      {"Ice Age", 64, "Ice Age"},
      {"Ice\nAge\t!", 64, "IceAge!"},
      {"bell\x07 del\x7f", 64, "bell del"},
      {"c1 \xc2\x85 end", 64, "c1  end"},            // U+0085, a C1 control
      {"ação", 3, "açã"},                            // cut after the third character, not byte
      {"\xf0\x9f\x98\x80\xf0\x9f\x98\x80", 1, "\xf0\x9f\x98\x80"},
      {"bad \xff\xfe bytes", 64, "bad  bytes"},      // not UTF-8
      {"half \xc3", 64, "half "},                    // a sequence cut short
      {"", 5, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(LimitMapText(c.in, c.limit), c.out) << c.in;
}

TEST(MapTextLimits, AMapReadFromAFileHasItsTextsCut) {
  MapData m;
  m.mapauthor = std::string(100, 'a');
  m.MAP_NAME = {std::string(70, 'n'), "Nome\x01"};
  m.MAP_HINT = {std::string(800, 'h'), "ok"};
  MapData read;
  read.CopyFrom(MapFormat(m));
  EXPECT_EQ(read.mapauthor, std::string(kMapAuthorLimit, 'a'));
  EXPECT_EQ(read.MAP_NAME[0], std::string(kMapNameLimit, 'n'));
  EXPECT_EQ(read.MAP_NAME[1], "Nome");
  EXPECT_EQ(read.MAP_HINT[0].size(), static_cast<std::size_t>(kMapHintLimit));
  EXPECT_EQ(read.MAP_HINT[1], "ok");
}

TEST(CustomMapNumbers, TheLowestNumberWithoutAFile) {
  struct Case {
    std::vector<std::string> files;
    int fresh, highest;
  };
  const Case cases[] = {
      {{}, 1, 0},
      {{"Map1.gsv", "Map2.gsv", "Map3.gsv"}, 4, 3},
      {{"Map1.gsv", "Map2.gsv", "Map4.gsv"}, 3, 4},  // map 3 removed by hand
      {{"Map2.gsv"}, 1, 2},
      // Only the game's own names count: no leading zero, no other extension.
      {{"Map1.gsv", "Map02.gsv", "Map3.txt", "notes.gsv", "Map-4.gsv", "Map.gsv"}, 2, 1},
  };
  for (const Case& c : cases) {
    TempFolder t;
    ServicesIn in(t);
    for (const std::string& name : c.files) WriteBytes(SaveSystem::CustomMapFolder(in.services) + "/" + name, {0});
    EXPECT_EQ(NewCustomMapNumber(in.services), c.fresh) << ::testing::PrintToString(c.files);
    EXPECT_EQ(HighestCustomMapNumber(in.services), c.highest) << ::testing::PrintToString(c.files);
  }
}

}  // namespace
}  // namespace gb
