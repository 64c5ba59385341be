// The map record: default map, cell indexing, the copy into the stored
// twin and back, and the read-back rules.

#include <gtest/gtest.h>

#include <limits>

#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"

namespace gb {
namespace {

// The player sits in cell 0 of an otherwise empty 10 x 10 board, so there are no turrets and the
// turret arrays stay empty. The size check is an ASSERT because the lines after it index `tanks`
// up to 99.
TEST(MapData, DefaultMap) {
  MapData m;
  m.SetDefault(7);
  EXPECT_EQ(m.mapID, 7);
  EXPECT_EQ(m.sizeX, 10);
  EXPECT_EQ(m.sizeY, 10);
  ASSERT_EQ(m.tanks.size(), 100u);
  EXPECT_EQ(m.tanks[0], tank::kPlayer);
  for (std::size_t k = 1; k < 100; ++k) EXPECT_EQ(m.tanks[k], 0);
  EXPECT_EQ(m.grounds, std::vector<int>(100, ground::kDesert));
  EXPECT_TRUE(m.turretInfo1.empty());
  EXPECT_TRUE(m.infinitegas);
  EXPECT_TRUE(m.infiniteenergy);
  EXPECT_EQ(m.victorytype, 2);
  EXPECT_EQ(m.mapauthor, "-");
  EXPECT_EQ(m.MAP_NAME, (std::vector<std::string>{"-", "-"}));
  EXPECT_EQ(m.MAP_HINT, (std::vector<std::string>{"-", "-"}));
  EXPECT_EQ(m.mapRecordPlayerName, "");
}

// Cells run row by row: index = y * sizeX + x. On the 12-wide map (3, 2) gives 2 * 12 + 3 = 27;
// multiplying by sizeY instead would give 23, which a square map could not tell apart. On the 24 x
// 24 map the far corner gives 23 * 24 + 23 = 575, the last of 576 cells.
TEST(MapData, CellIndex) {
  MapData m;
  m.sizeX = 12;
  m.sizeY = 10;
  EXPECT_EQ(m.Index(3, 2), 27);
  m.sizeX = m.sizeY = 24;
  EXPECT_EQ(m.Index(23, 23), 575);
}

// A 12 x 10 map that sets every field to something other than its default.
MapData Busy() {
  MapData m;
  m.mapID = 4;
  // The sizes come first because `Index` works from them, and the four code arrays get their full
  // length before single cells are written.
  m.sizeX = 12;
  m.sizeY = 10;
  const std::size_t cells = 120;
  m.grounds.assign(cells, ground::kSnow);
  m.walls.assign(cells, wall::kNone);
  m.blocks.assign(cells, block::kNone);
  m.tanks.assign(cells, tank::kNone);
  m.grounds[m.Index(3, 2)] = ground::kLava;
  m.walls[5] = wall::kRotatingMirror1;
  m.blocks[6] = block::kIceBomb;
  m.tanks[m.Index(1, 1)] = tank::kPlayerBot;
  m.tanks[m.Index(5, 5)] = tank::kEnemyTurret;
  m.tanks[m.Index(2, 8)] = tank::kNeutralTurret;
  // Turrets in ascending cell index: (5, 5) = 65, then (2, 8) = 98.
  m.turretInfo1 = {module::kCannon, module::kNone};
  // Entry k of all four arrays belongs to the k-th turret cell, so the turret at 65 holds cannon,
  // armor, none, cannon and the one at 98 holds none, cannon, cannon, armor. The player bot at
  // cell 13 has no entry. Adding or removing a turret means changing all four arrays.
  m.turretInfo2 = {module::kArmor, module::kCannon};
  m.turretInfo3 = {module::kNone, module::kCannon};
  m.turretInfo4 = {module::kCannon, module::kArmor};
  m.campaignmap = true;
  m.starsAmount = 3;
  m.completed = true;
  m.skipped = true;
  m.infinitegas = false;
  m.infiniteenergy = false;
  m.startinggas = 12;
  m.startingenergy = 9;
  m.maxgas = 30;
  m.maxenergy = 20;
  m.victorytype = 1;
  m.mapauthor = "Zé";
  m.MAP_NAME = {"Crossing", "Travessia"};
  m.MAP_HINT = {"Mind the ice", "Cuidado com o gelo"};
  m.difficulty = 4;
  m.mapsolved = true;
  m.mapRecordMovement = 31;
  m.mapRecordShoots = 2;
  m.mapRecordPlayerName = "Ana";
  return m;
}

void ExpectSameMap(const MapData& a, const MapData& b) {
  // Compared through the stored twin, which holds all 30 fields.
  EXPECT_EQ(MapFormat(a), MapFormat(b));
}

// Two steps are checked apart: bytes to twin, then twin to record. The direct checks at the end
// matter because `ExpectSameMap` converts both sides the same way, so a field that conversion
// dropped would look equal there.
TEST(MapData, EveryFieldSurvivesEncodeAndDecode) {
  const MapData m = Busy();
  MapFormat f(m);
  std::string why;
  auto back = MapFormat::Decode(f.Encode(), &why);
  ASSERT_TRUE(back) << why;
  EXPECT_EQ(*back, f);
  MapData loaded;
  loaded.CopyFrom(*back);
  ExpectSameMap(loaded, m);
  EXPECT_EQ(loaded.starsAmount, 3);
  EXPECT_TRUE(loaded.completed);
  EXPECT_TRUE(loaded.skipped);
  EXPECT_EQ(loaded.victorytype, 1);
  EXPECT_EQ(loaded.turretInfo4, (std::vector<int>{module::kCannon, module::kArmor}));
}

// Counts the text in the raw bytes, restarting each search one byte past the last match, then
// checks that decoding still fills the second language's slot.
TEST(MapData, SameNameInBothLanguagesIsWrittenOnce) {
  MapData m;
  m.MAP_NAME = {"Solo", "Solo"};
  auto bytes = MapFormat(m).Encode();
  const std::string text = "Solo";
  int copies = 0;
  for (auto it = bytes.begin(); (it = std::search(it, bytes.end(), text.begin(), text.end())) != bytes.end(); ++it)
    ++copies;
  EXPECT_EQ(copies, 1);
  auto back = MapFormat::Decode(bytes, nullptr);
  ASSERT_TRUE(back);
  EXPECT_EQ((*back->MAP_NAME)[1], "Solo");
}

TEST(MapData, NumbersWithoutAMeaningReadAsTheNearestThatHasOne) {
  // Fuel, energy and their maxima have none below 0, the difficulty none
  // outside 0 to 4; every other number is kept as the file holds it.
  constexpr int32_t kMin = std::numeric_limits<int32_t>::min(), kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t stored;
    int fuel;        // what startinggas, startingenergy, maxgas and maxenergy read as
    int difficulty;  // what difficulty reads as
  };
  // The values sit on both sides of each limit: -1 and 0 for the lower one, 4 and 5 for the upper
  // one of the difficulty. A stored 5 stays 5 as fuel but reads as difficulty 4.
  const Case cases[] = {{kMin, 0, 0}, {-1, 0, 0}, {0, 0, 0}, {3, 3, 3}, {4, 4, 4}, {5, 5, 4}, {kMax, kMax, 4}};
  for (const Case& c : cases) {
    MapFormat f(Busy());
    // The numbers are set on the twin after it is built, so it is `CopyFrom` that has to bring
    // them into range.
    f.startinggas = f.startingenergy = f.maxgas = f.maxenergy = f.difficulty = c.stored;
    f.mapID = f.starsAmount = f.victorytype = f.mapRecordMovement = f.mapRecordShoots = c.stored;
    MapData m;
    m.CopyFrom(f);
    EXPECT_EQ(m.startinggas, c.fuel) << c.stored;
    EXPECT_EQ(m.startingenergy, c.fuel) << c.stored;
    EXPECT_EQ(m.maxgas, c.fuel) << c.stored;
    EXPECT_EQ(m.maxenergy, c.fuel) << c.stored;
    EXPECT_EQ(m.difficulty, c.difficulty) << c.stored;
    for (int kept : {m.mapID, m.starsAmount, m.victorytype, m.mapRecordMovement, m.mapRecordShoots})
      EXPECT_EQ(kept, c.stored);
  }
}

TEST(MapData, ShorterCodeArraysLeaveCellsAtZero) {
  MapFormat f(Busy());
  for (auto* a : {&f.grounds, &f.walls, &f.blocks, &f.tanks}) (*a)->resize(100);
  // Cells 100 and above are lost, so are the turrets there ((2, 8) = 98 stays).
  f.turretInfo1 = {1, 0};
  // Still valid, since the cut at 100 keeps both turret cells (65 and 98) and so matches the two
  // entries per turret array. The four code arrays must be cut alike, as differing lengths are
  // refused.
  ASSERT_EQ(f.ReadBackError(), "");
  MapData m;
  m.CopyFrom(f);
  ASSERT_EQ(m.grounds.size(), 120u);
  EXPECT_EQ(m.grounds[99], ground::kSnow);
  EXPECT_EQ(m.grounds[100], 0);
  EXPECT_EQ(m.grounds[119], 0);
}

// The turret cells are cleared first because turrets without module entries are refused. With the
// first array empty, the others may differ in length (here 3, 2 and 2) and their entries are
// dropped.
TEST(MapData, EmptyFirstTurretArrayEmptiesAllFour) {
  MapData src = Busy();
  src.tanks[src.Index(5, 5)] = tank::kNone;
  src.tanks[src.Index(2, 8)] = tank::kNone;
  MapFormat f(src);
  f.turretInfo1 = std::vector<int32_t>{};
  f.turretInfo2 = std::vector<int32_t>{1, 2, 1};
  ASSERT_EQ(f.ReadBackError(), "");
  MapData m;
  m.CopyFrom(f);
  EXPECT_TRUE(m.turretInfo1.empty());
  EXPECT_TRUE(m.turretInfo2.empty());
  EXPECT_TRUE(m.turretInfo3.empty());
  EXPECT_TRUE(m.turretInfo4.empty());
}

TEST(MapData, ReadBackRules) {
  struct Case {
    const char* what;
    void (*spoil)(MapFormat&);
  };
  // Each case breaks one rule and keeps the others where it can: the longer code arrays all grow
  // to 121 together, so they still agree with each other and only the map's 120 cells are
  // exceeded. The extra turret entry likewise goes into all four arrays, giving three entries for
  // two turrets.
  const Case cases[] = {
      {"code arrays differ", [](MapFormat& f) { f.walls->pop_back(); }},
      {"code array longer than the map", [](MapFormat& f) { for (auto* a : {&f.grounds, &f.walls, &f.blocks, &f.tanks}) (*a)->push_back(0); }},
      {"code array null", [](MapFormat& f) { f.blocks.reset(); }},
      {"turret arrays differ", [](MapFormat& f) { f.turretInfo3->pop_back(); }},
      {"turret array null", [](MapFormat& f) { f.turretInfo2.reset(); }},
      {"more turret entries than turrets", [](MapFormat& f) { for (auto* a : {&f.turretInfo1, &f.turretInfo2, &f.turretInfo3, &f.turretInfo4}) (*a)->push_back(0); }},
      {"turret cells without modules", [](MapFormat& f) { for (auto* a : {&f.turretInfo1, &f.turretInfo2, &f.turretInfo3, &f.turretInfo4}) (*a)->clear(); }},
      {"one name", [](MapFormat& f) { f.MAP_NAME->pop_back(); }},
      {"hint null", [](MapFormat& f) { f.MAP_HINT.reset(); }},
      {"negative size", [](MapFormat& f) { f.sizeX = -12; }},
      {"absurd size", [](MapFormat& f) { f.sizeY = 1 << 20; }},
  };
  for (const Case& c : cases) {
    MapFormat f(Busy());
    // Shows that the map is valid before it is spoiled, so the error below can only come from the
    // case itself.
    ASSERT_EQ(f.ReadBackError(), "");
    c.spoil(f);
    EXPECT_NE(f.ReadBackError(), "") << c.what;
    EXPECT_FALSE(MapFormat::Decode(f.Encode(), nullptr)) << c.what;
  }
}

// The twin's arrays are sized by the map, 12 * 10 = 120, but the shortened `grounds` limits what
// is copied into `tanks` too: the turret at cell 65 is lost although the record's own `tanks`
// still holds it. Names are cut to the two languages.
TEST(MapData, CopyIntoTheTwinFollowsTheRecordsLengths) {
  MapData m = Busy();
  m.grounds.resize(50);  // a short record: only 50 cells carry over
  m.MAP_NAME = {"a", "b", "c"};
  MapFormat f(m);
  EXPECT_EQ(f.grounds->size(), 120u);
  EXPECT_EQ((*f.tanks)[m.Index(1, 1)], tank::kPlayerBot);  // cell 13 is inside
  EXPECT_EQ((*f.tanks)[m.Index(5, 5)], 0);  // cell 65 is not
  EXPECT_EQ(f.MAP_NAME->size(), 2u);
}

}  // namespace
}  // namespace gb
