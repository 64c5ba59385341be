/*
 * Checks what the level screen holds once a map has been set up on it: border and shore tiles,
 * camera framing, turret modules, beacon flags, panel texts and the templates for blocks and
 * tanks. The tests finish a MapData first, open a Level on it, and then read the board, the panel
 * and the shared Data directly. The set-up itself runs in the first Step, so settings in Data may
 * still be changed between making the Level and that step, but the language must be given to the
 * constructor. Only the template test needs no step.
 */
#include <gtest/gtest.h>

#include "engine/camera.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "level_fixture.hpp"
#include "rules/turret_module_set.hpp"

namespace gb::testing {
namespace {

// Rows are listed top first, so the last row is y = 0 and the only tank stands at (0, 0). Tests
// that add tanks by index use x + sx * y, so index 41 on a map 10 wide is (1, 4); index 0 is
// already taken.
MapData Desert(int sx, int sy) {
  std::vector<std::string> rows(static_cast<std::size_t>(sy), std::string(static_cast<std::size_t>(sx), '.'));
  std::vector<std::string> tanks = rows;
  tanks.back()[0] = '1';
  return MakeMap({.grounds = rows, .tanks = tanks});
}

TEST(BoardSetup, BorderHasFourCornersAndEightOfEachEdge) {
  Level level(Desert(10, 10));
  level.Step();
  TileLayer* border = level.board().tilemaps[2];
  // Four corners and four edges of 8 cells make 4 + 4 * 8 = 36, the whole rim of a 10 x 10 map,
  // which leaves the inner 64 cells empty.
  EXPECT_EQ(border->tileCount(), 36u);
  std::map<TileId, int> counts;
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 10; ++x)
      if (TileId t = border->GetTile({x, y})) ++counts[t];
  // Even indices are corners and odd ones edges. Index 2 is the bottom right corner and 6 the top
  // left, so the two cells checked by position catch a border laid in a wrong rotation, which the
  // counts alone would let through.
  const auto& pieces = level.board().tiles->mapBorder;
  for (int corner : {0, 2, 4, 6}) EXPECT_EQ(counts[pieces[static_cast<std::size_t>(corner)]], 1);
  for (int edge : {1, 3, 5, 7}) EXPECT_EQ(counts[pieces[static_cast<std::size_t>(edge)]], 8);
  EXPECT_EQ(border->GetTile({0, 9}), pieces[6]);
  EXPECT_EQ(border->GetTile({9, 0}), pieces[2]);
}

TEST(BoardSetup, ShoreVariantFollowsLiquidNeighbours) {
  // The centre cell of a 3 x 3 map (rows top first), or the corner (0, 0).
  struct Case {
    // Both '1' and '2' count as liquid, and only the four direct neighbours are varied. With the
    // top row first, {"...", "...", ".1."} has its liquid at (1, 0): below the centre, giving 10,
    // but to the right of (0, 0), giving 11. Cells outside the map are not liquid, so the corner
    // of a dry map gets 12, the same as a dry centre.
    std::vector<std::string> rows;
    int x, y, variant;
  } cases[] = {
      {{"...", "1..", "..."}, 1, 1, 9},   {{".1.", "...", "..."}, 1, 1, 8},   {{"...", "...", ".1."}, 1, 1, 10},
      {{"...", "..2", "..."}, 1, 1, 11},  {{".1.", "1.1", ".1."}, 1, 1, 13},  {{"...", "1.1", "..."}, 1, 1, 15},
      {{".1.", "...", ".1."}, 1, 1, 14},  {{".1.", "1..", "..."}, 1, 1, 0},   {{".1.", "..2", "..."}, 1, 1, 1},
      {{"...", "..1", ".1."}, 1, 1, 2},   {{"...", "1..", ".1."}, 1, 1, 3},   {{".1.", "1..", ".1."}, 1, 1, 4},
      {{".1.", "1.1", "..."}, 1, 1, 5},   {{".1.", "..1", ".1."}, 1, 1, 6},   {{"...", "1.1", ".1."}, 1, 1, 7},
      {{"...", "...", "..."}, 1, 1, 12},  {{"...", "...", "..."}, 0, 0, 12},  {{"...", "...", ".1."}, 0, 0, 11},
  };
  for (const Case& c : cases) {
    // The tank goes to (2, 0), away from both cells under test.
    MapData m = MakeMap({.grounds = c.rows, .tanks = {"...", "...", "..1"}});
    Level level(m);
    level.Step();
    EXPECT_EQ(level.board().GetTileIndex(c.x, c.y), c.variant) << c.rows[0] << "/" << c.rows[1] << "/" << c.rows[2];
    if (m.grounds[static_cast<std::size_t>(c.x + 3 * c.y)] == 0) {
      EXPECT_EQ(level.board().tilemaps[0]->GetTile({c.x, c.y}), level.board().tiles->groundDesert[static_cast<std::size_t>(c.variant)]);
    }
  }
}

TEST(BoardSetup, CameraFramesTheMap) {
  struct Case {
    int sx, sy;
    Vec2 screen;
    // Half the height the camera shows, in cells: a margin of 0.3 plus a factor c times one side
    // of the map. The screen's shape and A = sizeX / sizeY choose both. For 10 x 12 on 4:3, A is
    // 0.83, below 0.85, so c = 0.5 applies to sizeY and gives 6.3; 24 x 10 on 21:9 has A = 2.4 and
    // gives 0.3 + 0.4125 * 24 = 10.2.
    float halfHeight;
  } cases[] = {
      {24, 10, {1280, 720}, 12.3f},                 // wide map on 16:9: c 0.5 on sizeX
      {10, 10, {1280, 720}, 5.3f},                  // square map on 16:9: c 0.5 on sizeY
      {10, 10, {1024, 768}, 0.3f + 0.61875f * 10},  // 4:3: tall screen
      {10, 12, {1024, 768}, 0.3f + 0.5f * 12},      // A below 0.85 on 4:3
      {24, 10, {2560, 1080}, 0.3f + 0.4125f * 24},  // 21:9, A above 1.2
      {11, 10, {2560, 1080}, 0.3f + 0.5f * 10},     // 21:9, A at most 1.2
      {12, 10, {1600, 1000}, 0.3f + 0.625f * 12},   // 16:10
  };
  for (const Case& c : cases) {
    MapData m = Desert(c.sx, c.sy);
    Level level(m);
    level.host().engine().SetScreenSize(c.screen);
    level.Step();
    // The board controller's own framing (the level layout may then move
    // the camera aside, or zoom it out, to make room for the columns).
    level.board().AdjustCamera();
    Camera* cam = level.board().maincamera;
    EXPECT_NEAR(cam->orthographicSize, c.halfHeight, 1e-4) << c.sx << "x" << c.sy;
    Vec3 p = cam->gameObject()->position();
    // Cells are centred on whole coordinates, so 24 columns run from 0 to 23 and their middle is
    // 11.5, not 12.
    EXPECT_FLOAT_EQ(p.x, c.sx * 0.5f - 0.5f);
    EXPECT_FLOAT_EQ(p.y, c.sy * 0.5f - 0.5f);
    EXPECT_FLOAT_EQ(p.z, -10);
  }
}

TEST(BoardSetup, TurretsTakeTheirEntriesInCellOrder) {
  MapData m = Desert(10, 10);
  m.tanks[5] = 4;
  m.tanks[40] = 5;
  m.tanks[41] = 6;
  // Each list holds one side for all turrets, and a turret's number in index order picks its entry
  // from each of the four. The turret at index 40 is the second, so it takes 2, 1, 0 and 1. Were
  // the order or the count of turrets wrong, modules would land on the wrong turret.
  m.turretInfo1 = {1, 2, 0};
  m.turretInfo2 = {0, 1, 2};
  m.turretInfo3 = {2, 0, 1};
  m.turretInfo4 = {1, 1, 1};
  Level level(m);
  level.Step();
  auto modules = [&](int x, int y) { return level.At(x, y)->GetComponent<TurretModuleSet>()->modulesInfo; };
  EXPECT_EQ(modules(5, 0), (Vec4{1, 0, 2, 1}));
  EXPECT_EQ(modules(0, 4), (Vec4{2, 1, 0, 1}));
  EXPECT_EQ(modules(1, 4), (Vec4{0, 2, 1, 1}));
}

TEST(BoardSetup, OnlyPlayerBeaconOnlyWhenItIsTheSoleGoal) {
  for (bool withEnemy : {false, true}) {
    MapData m = Desert(10, 10);
    m.tanks[55] = 12;
    // A second goal beside the beacon clears onlyPlayerBeacon but must leave hasPlayerBeacon set.
    if (withEnemy) m.tanks[60] = 2;
    Level level(m);
    level.Step();
    EXPECT_TRUE(level.board().hasPlayerBeacon);
    EXPECT_EQ(level.board().onlyPlayerBeacon, !withEnemy);
    EXPECT_EQ(level.board().enemies, 0) << "objects count themselves when they start";
  }
}

TEST(BoardSetup, ButtonSizeAndPanelTexts) {
  MapData m = Desert(10, 10);
  m.MAP_NAME = {"Dunes", "Dunas"};
  m.MAP_HINT = {"Push it", "Empurre"};
  m.mapauthor = "Ana";
  m.difficulty = 2;
  m.infinitegas = false;
  m.startinggas = 13;
  m.maxgas = 20;
  // The captions are translated when the screen is built, so the set-up
  // takes the player's language's captions as its prefixes.
  struct Case {
    float size;
    const char *language, *name, *info, *author, *difficulty, *gas, *energy, *best, *skip;
  };
  const Case cases[] = {
      {0.4f, "English", " Dunes", "Map - c1", "Author: Ana", "Difficulty level: 3", "Gas: 13/20", "Energy: -", "Best: -",
       "Skip map"},
      {1.5f, "Português", " Dunas", "Mapa - c1", "Autor: Ana", "Dificuldade: 3", "Combustível: 13/20", "Energia: -",
       "Melhor: -", "Pular fase"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    Level level(m, {}, c.language);
    // Set before the first step, because the set-up reads the size then. A size of 0.4 is too
    // small and is put back to 1 in Data itself, not just on the widget; 1.5 is kept and moves the
    // button holder.
    Data::Instance().buttonsize = c.size;
    level.Step();
    MapPlayer& b = level.board();
    LevelPanelWidgets& p = level.panel();
    if (c.size < 0.5f) {
      EXPECT_EQ(Data::Instance().buttonsize, 1);
      EXPECT_EQ(p.buttonHolder->localScale(), (Vec3{1, 1, 1}));
    } else {
      EXPECT_NEAR(p.buttonHolder->GetComponent<RectTransform>()->anchoredPosition.y, 6, 1e-4);
    }
    EXPECT_EQ(p.mapname->text, c.name);
    EXPECT_EQ(p.mapHint->text, "Push it") << "a custom map shows hint 0";
    EXPECT_EQ(p.mapInfo->text, c.info);
    EXPECT_EQ(p.authorname->text, c.author);
    // The stored difficulty counts from 0 and the panel from 1, so 2 reads as 3.
    EXPECT_EQ(p.difficulty->text, c.difficulty);
    EXPECT_EQ(p.difficulty->color, Color::Yellow());
    EXPECT_EQ(p.gasAmount->text, c.gas);
    EXPECT_EQ(p.energyAmount->text, c.energy);
    EXPECT_EQ(p.bestRecord->text, c.best) << "no record: a dash, not a perfect 0/0";
    EXPECT_EQ(p.currentRecord->text, "0 / 0");
    EXPECT_TRUE(b.noRecord);
    EXPECT_FALSE(p.skipButton->interactable);
    EXPECT_TRUE(p.skipButton->gameObject()->GetChild(1)->activeSelf());
    EXPECT_EQ(p.skipButton->gameObject()->GetChild(0)->GetComponent<Label>()->text, c.skip);
  }
}

// A map played from its file (--map, or a test play of the editor on a
// file) is headed by its own name, not by the slot it was copied to: in the
// player's language, else the other one, else the file's name.
TEST(BoardSetup, AMapPlayedFromItsFileIsHeadedByItsName) {
  struct Case {
    std::vector<std::string> names;
    const char* language;
    bool editing;  // the editor's file, not --map's
    const char* name;
  };
  // A name of "-" or of blanks counts as missing. The second case therefore falls back from
  // Portuguese to English, and the third, with neither name usable, to the file name without its
  // folder and extension. The leading space is part of the heading.
  const Case cases[] = {
      {{"Dunes", "Dunas"}, "Português", false, " Dunas"},
      {{"Dunes", "-"}, "Português", true, " Dunes"},
      {{"-", " "}, "English", false, " far-dunes"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData m = Desert(10, 10);
    m.MAP_NAME = c.names;
    Level level(m, {}, c.language);
    (c.editing ? Data::Instance().editor.file : Data::Instance().playedFile) = "maps/far-dunes.gsv";
    level.Step();
    EXPECT_EQ(level.panel().mapInfo->text, "") << "no slot number";
    EXPECT_EQ(level.panel().mapname->text, c.name);
  }
}

TEST(BoardSetup, EveryCodeHasATemplateOfItsKind) {
  Level level(Desert(10, 10));
  MapPlayer& b = level.board();
  // Codes index these lists directly and slot 0 stands for no object, hence 32 + 1 and 12 + 1
  // entries. The sizes are asserted first so that the loops below cannot read past the end.
  ASSERT_EQ(b.blockTemplates.size(), 33u);
  ASSERT_EQ(b.tankTemplates.size(), 13u);
  for (int code = 1; code <= 32; ++code) {
    GameObject* t = b.blockTemplates[static_cast<std::size_t>(code)];
    ASSERT_NE(t, nullptr) << code;
    EXPECT_EQ(t->tag, "Block");
    EXPECT_EQ(t->GetComponent<Block>()->blockIndex, code);
    EXPECT_NE(t->GetComponent<BlockMover>(), nullptr);
  }
  EXPECT_TRUE(b.blockTemplates[29]->GetComponent<Block>()->isFrozenTank);
  const char* tags[13] = {"", "Tank", "Tank", "Tank", "Turret", "Turret", "Turret", "Tank", "Beacon", "Tank", "Beacon", "Tank", "Beacon"};
  for (int code = 1; code <= 12; ++code) EXPECT_EQ(b.tankTemplates[static_cast<std::size_t>(code)]->tag, tags[code]) << code;
}

}  // namespace
}  // namespace gb::testing
