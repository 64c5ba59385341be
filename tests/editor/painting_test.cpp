// The editor's board: which cell the pointer designates, painting while the
// button is held, the palettes' rules, the player's one tank, the turret
// objects, the camera's framing and the tiles the tutorial's stars open.

#include <gtest/gtest.h>

#include "data/codes.hpp"
#include "engine/camera.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
#include "engine/ui/selectable.hpp"
#include "rules/turret_module_set.hpp"
#include "editor_host.hpp"

namespace gb {
namespace {

using testing::Blank;
using testing::EditorHost;

int At(const std::vector<int>& a, int x, int y, int w = 10) { return a[static_cast<std::size_t>(x + w * y)]; }

float MarkerAlpha(MapEditor& e) { return e.selector->GetComponent<SpriteRenderer>()->color.a; }

std::vector<GameObject*> Turrets(MapEditor& e) {
  std::vector<GameObject*> out;
  for (GameObject* c : e.gameObject()->children())
    if (c->alive() && !c->destroyRequested()) out.push_back(c);
  return out;
}

TEST(EditorPointer, ThePointerDesignatesTheCellBelowAndLeftOfItsRoundedPoint) {
  EditorHost h;
  h.Open(1);  // no file: the fresh 10 x 10 map
  MapEditor& e = h.editor();
  e.PointerStep({1, 1}, false);
  EXPECT_EQ(MapEditor::CellOf({1, 1}), Vec2i(0, 0));
  EXPECT_EQ(MapEditor::CellOf({10.4f, 9.6f}), Vec2i(9, 9));
  EXPECT_EQ(e.selector->position(), Vec3(1, 1, 0));
  EXPECT_EQ(MarkerAlpha(e), 1);

  // Off the map the marker hides, and nothing is painted even with a tile
  // chosen and the button held.
  e.SelectPalette(1);
  e.SelectTile(wall::kMetal);
  for (Vec2 off : {Vec2{0, 5}, Vec2{11, 5}, Vec2{5, 0}, Vec2{5, 11}}) {
    e.PointerStep(off, true);
    EXPECT_EQ(MarkerAlpha(e), 0) << off.x << "," << off.y;
  }
  EXPECT_EQ(std::count(h.map().walls.begin(), h.map().walls.end(), 0), 100);
  EXPECT_TRUE(e.mapsaved);

  // The real pointer, held and dragged: every cell crossed is painted.
  h.Paint({{2, 3}, {3, 3}, {4, 3}});
  for (int x : {2, 3, 4}) EXPECT_EQ(At(h.map().walls, x, 3), wall::kMetal) << x;
  EXPECT_EQ(h.editor().tilemaps[1]->GetTile({3, 3}), e.tileWalls[wall::kMetal]);
  EXPECT_FALSE(e.mapsaved);
}

TEST(EditorPointer, AQuickClickPaintsItsCell) {
  EditorHost h;
  h.Open(1);
  h.Choose(1, wall::kMetal);
  // Pressed and let go between two frames (the frame sees the press, not
  // the button held), in frames with and without a fixed step.
  for (int x = 2; x < 6; ++x) {
    Input& in = h.host().input();
    in.FeedPointerMove(h.ScreenOf(EditorHost::CellCentre(x, 5)));
    h.Step();
    in.FeedPointerButton(true);
    in.FeedPointerButton(false);
    h.Step(2);
    EXPECT_EQ(At(h.map().walls, x, 5), wall::kMetal) << x;
  }
}

TEST(EditorPointer, NothingIsPaintedThroughAWidget) {
  EditorHost h;
  h.Open(1);
  h.Choose(1, wall::kMetal);
  // The save result of the fresh map lies over the board: pressing on it
  // paints nothing under it.
  h.Tap("Save");
  ASSERT_TRUE(h.Shown(h.editor().mapSaveConfirmation));
  h.Paint({{4, 4}, {5, 4}});
  EXPECT_EQ(At(h.map().walls, 4, 4), 0);
  EXPECT_EQ(MarkerAlpha(h.editor()), 0);
  // Closed, the board takes the paint again once the pointer is back on it.
  h.Tap("Close");
  h.Paint({{4, 4}, {5, 4}});
  EXPECT_EQ(At(h.map().walls, 4, 4), wall::kMetal);
  EXPECT_EQ(At(h.map().walls, 5, 4), wall::kMetal);
}

TEST(EditorPointer, ChoosingAnotherPaletteDropsTheTile) {
  EditorHost h;
  h.Open(1);
  h.Choose(1, wall::kMetal);
  h.Tap("EDITOR_PALETTE3");
  EXPECT_EQ(h.editor().selectedTile, -1);
  EXPECT_FALSE(h.Shown(h.editor().TileSelectorWall[wall::kMetal]));
  h.Paint({{5, 5}});
  EXPECT_EQ(At(h.map().walls, 5, 5), 0);
  EXPECT_EQ(At(h.map().blocks, 5, 5), 0);
  h.Tap(h.editor().ButtonTileBlock[1]);
  EXPECT_TRUE(h.Shown(h.editor().TileSelectorBlock[1]));
  h.Paint({{5, 5}});
  EXPECT_EQ(At(h.map().blocks, 5, 5), 1);
}

// What a cell keeps when a code of a palette is painted on it.
struct RuleCase {
  const char* what;
  int ground, wall, block, tank;  // the cell before
  int palette, code;
  int wantGround, wantWall, wantBlock, wantTank;
};

TEST(EditorPalettes, GroundsTakeOnlyWhatMayStandOnThem) {
  const RuleCase cases[] = {
      {"lava takes the block and the tank", 0, 0, 1, 2, 0, ground::kLava, ground::kLava, 0, 0, 0},
      {"water sinks a plain block (18) and the tank", 0, 0, 18, 0, 0, ground::kWater, ground::kWater, 0, 0, 0},
      {"water keeps a floating block (19)", 0, 0, 19, 0, 0, ground::kWater, ground::kWater, 0, 19, 0},
      {"water takes the tank", 0, 0, 0, 2, 0, ground::kWater, ground::kWater, 0, 0, 0},
      {"cracked ice takes even a float", 0, 0, 19, 0, 0, ground::kWhiteCrackedIce, ground::kWhiteCrackedIce, 0, 0, 0},
      {"cracked blue ice takes the tank", 0, 0, 0, 2, 0, ground::kBlueCrackedIce, ground::kBlueCrackedIce, 0, 0, 0},
      {"grass keeps what stands on it", 0, 0, 1, 0, 0, ground::kGrass, ground::kGrass, 0, 1, 0},
      {"a wall takes the block", 0, 0, 1, 0, 1, wall::kMetal, 0, wall::kMetal, 0, 0},
      {"a wall takes the tank", 0, 0, 0, 2, 1, wall::kRusty, 0, wall::kRusty, 0, 0},
      {"a block on lava clears the wall, places nothing", ground::kLava, 1, 0, 0, 2, 1, ground::kLava, 0, 0, 0},
      {"a float on water", ground::kWater, 0, 0, 0, 2, 19, ground::kWater, 0, 19, 0},
      {"a crate on water is refused", ground::kWater, 0, 0, 0, 2, 1, ground::kWater, 0, 0, 0},
      {"a block takes the tank", 0, 0, 0, 2, 2, 1, 0, 0, 1, 0},
      {"a tank over water clears the float, places nothing", ground::kWater, 0, 19, 0, 3, 2, ground::kWater, 0, 0, 0},
      {"a tank on cracked blue ice is refused", ground::kBlueCrackedIce, 0, 0, 0, 3, 2, ground::kBlueCrackedIce, 0, 0, 0},
      {"a tank takes the wall", 0, 1, 0, 0, 3, 2, 0, 0, 0, 2},
      {"the block eraser on lava", ground::kLava, 0, 0, 0, 2, 0, ground::kLava, 0, 0, 0},
  };
  for (const RuleCase& c : cases) {
    SCOPED_TRACE(c.what);
    EditorHost h;
    MapData m = Blank();
    const std::size_t i = 4 + 10 * 4;
    m.grounds[i] = c.ground;
    m.walls[i] = c.wall;
    m.blocks[i] = c.block;
    m.tanks[i] = c.tank;
    h.CustomMap(1, m);
    h.Open(1);
    MapEditor& e = h.editor();
    e.SelectPalette(c.palette);
    e.SelectTile(c.code);
    e.PointerStep(EditorHost::CellCentre(4, 4), true);
    EXPECT_EQ(h.map().grounds[i], c.wantGround);
    EXPECT_EQ(h.map().walls[i], c.wantWall);
    EXPECT_EQ(h.map().blocks[i], c.wantBlock);
    EXPECT_EQ(h.map().tanks[i], c.wantTank);
    // The layers show what the record holds.
    EXPECT_EQ(e.tilemaps[2]->HasTile({4, 4}), c.wantBlock != 0);
    EXPECT_EQ(e.tilemaps[3]->HasTile({4, 4}), c.wantTank != 0);
  }
}

TEST(EditorPalettes, OnePlayersTankAtATime) {
  EditorHost h;
  h.Open(1);  // the fresh map: the player's tank in cell (0, 0)
  MapEditor& e = h.editor();
  h.Choose(3, tank::kPlayer);
  h.Paint({{3, 2}});
  EXPECT_EQ(At(h.map().tanks, 0, 0), 0);
  EXPECT_FALSE(e.tilemaps[3]->HasTile({0, 0}));
  EXPECT_EQ(At(h.map().tanks, 3, 2), tank::kPlayer);
  // The bot of the player replaces the tank too.
  h.Choose(3, tank::kPlayerBot);
  h.Paint({{6, 6}});
  EXPECT_EQ(std::count_if(h.map().tanks.begin(), h.map().tanks.end(), tank::IsPlayer), 1);
  EXPECT_EQ(At(h.map().tanks, 6, 6), tank::kPlayerBot);
  // The same code again on the same cell changes nothing.
  e.mapsaved = true;
  h.Paint({{6, 6}});
  EXPECT_TRUE(e.mapsaved);
  EXPECT_EQ(At(h.map().tanks, 6, 6), tank::kPlayerBot);
}

TEST(EditorPalettes, TurretsAreObjectsWithTheirOwnModules) {
  EditorHost h;
  h.Open(1);
  MapEditor& e = h.editor();
  h.Choose(3, tank::kEnemyTurret);
  h.Paint({{3, 3}});
  ASSERT_EQ(Turrets(e).size(), 1u);
  GameObject* turret = Turrets(e)[0];
  EXPECT_EQ(turret->position(), Vec3(4, 4, 0));
  EXPECT_EQ(turret->tag, "Turret");
  EXPECT_EQ(turret->GetComponent<TurretModuleSet>()->modulesInfo, (Vec4{2, 1, 2, 2}));
  ASSERT_EQ(e.turretInfoList.size(), 1u);
  EXPECT_EQ(e.turretInfoList[0], (TurretInformation{33, {2, 1, 2, 2}}));

  // A turret painted after the vector changed has the new one; the first keeps its own.
  e.ConfigureTurret(0);  // (0, 1, 2, 2)
  h.Paint({{6, 3}});
  ASSERT_EQ(e.turretInfoList.size(), 2u);
  EXPECT_EQ(e.turretInfoList[1], (TurretInformation{36, {0, 1, 2, 2}}));
  EXPECT_EQ(turret->GetComponent<TurretModuleSet>()->modulesInfo, (Vec4{2, 1, 2, 2}));

  // A tank code over a turret replaces it; wall 0 and block 0 erase one.
  h.Choose(3, tank::kNeutralTurret);
  h.Paint({{3, 3}});
  EXPECT_EQ(Turrets(e).size(), 2u);
  EXPECT_EQ(e.turretInfoList.size(), 2u);
  EXPECT_EQ(At(h.map().tanks, 3, 3), tank::kNeutralTurret);
  h.Choose(1, 0);
  h.Paint({{3, 3}});
  h.Choose(2, 0);
  h.Paint({{6, 3}});
  EXPECT_TRUE(Turrets(e).empty());
  EXPECT_TRUE(e.turretInfoList.empty());
  EXPECT_EQ(At(h.map().tanks, 3, 3), 0);
  EXPECT_EQ(At(h.map().tanks, 6, 3), 0);
}

TEST(EditorCamera, FramesTheMapRightOfTheScreensMiddle) {
  struct Case {
    int w, h;
    Vec2 screen;
    Vec2 position;
    float size;
  };
  const Case cases[] = {
      {24, 10, {1600, 800}, {11.3f, 5.5f}, 9.6f},   // a = 2.4, s = 2: fitted by its width
      {10, 10, {1280, 720}, {5.0f, 5.5f}, 5.3f},    // square on 16:9
      {10, 10, {1024, 768}, {4.8f, 5.5f}, 6.05f},   // square on 4:3: the larger size factor
      {10, 24, {1280, 800}, {4.8f, 12.5f}, 12.3f},  // tall on 16:10
      {14, 12, {1280, 720}, {6.8f, 6.5f}, 7.125f},  // a = 1.17, s = 1.78
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.w) + "x" + std::to_string(c.h));
    EditorHost h({c.screen});
    h.CustomMap(1, Blank(c.w, c.h));
    h.Open(1);
    const Camera& cam = *h.editor().maincamera;
    EXPECT_NEAR(cam.gameObject()->position().x, c.position.x, 1e-4);
    EXPECT_NEAR(cam.gameObject()->position().y, c.position.y, 1e-4);
    EXPECT_FLOAT_EQ(cam.gameObject()->position().z, -10);
    EXPECT_NEAR(cam.orthographicSize, c.size, 1e-4);
  }
}

TEST(EditorLocks, TilesOpenWithTheTutorialsStars) {
  EditorHost h({{1280, 720}, false, 7});
  h.Open(1);
  MapEditor& e = h.editor();
  auto locked = [&](const std::vector<GameObject*>& buttons, int code) {
    return !buttons[static_cast<std::size_t>(code)]->GetComponent<Selectable>()->interactable;
  };
  EXPECT_FALSE(locked(e.ButtonTileGround, ground::kDesert));
  EXPECT_TRUE(locked(e.ButtonTileGround, ground::kWater));  // heavy blocks and grounds: 33 stars
  EXPECT_TRUE(h.Shown(e.TileLockGround[ground::kWater]));
  // Under the lock, the stars the tile needs.
  EXPECT_EQ(e.TileLockGround[ground::kWater]->GetComponentInChildren<Label>(true)->text, "33");
  // A locked tile cannot be chosen.
  h.Tap(e.ButtonTileGround[ground::kWater]);
  EXPECT_EQ(e.selectedTile, -1);
  // The erasers are open from the start; the walls' page sets its locks when first shown.
  h.Tap("EDITOR_PALETTE2");
  EXPECT_FALSE(locked(e.ButtonTileWall, 0));
  EXPECT_FALSE(locked(e.ButtonTileWall, wall::kMetalMirror0));
  EXPECT_TRUE(locked(e.ButtonTileWall, wall::kGate));
}

}  // namespace
}  // namespace gb
