// The editor's settings: the map's size and its resizing, the numeric and
// text properties and what they refuse, the turret module vector and its
// preview, the dimming of the layers.

#include <gtest/gtest.h>

#include "data/codes.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
#include "engine/ui/dropdown.hpp"
#include "engine/ui/toggle.hpp"
#include "rules/turret_module_set.hpp"
#include "editor_host.hpp"

namespace gb {
namespace {

using testing::Blank;
using testing::EditorHost;

std::string NoticeShown(EditorHost& h) {
  Label* n = h.editor().notice;
  return n && n->gameObject()->parent()->activeSelf() ? n->text : std::string();
}

TEST(EditorSize, SizesAreClampedToTenToTwentyFour) {
  EditorHost h;
  h.CustomMap(1, Blank(12, 12));
  h.Open(1);
  MapEditor& e = h.editor();
  h.Enter(e.mapSizeX, "9");
  EXPECT_EQ(e.mapSizeX->text(), "10");
  EXPECT_EQ(h.map().sizeX, 10);
  EXPECT_EQ(h.map().grounds.size(), 120u);
  EXPECT_NE(NoticeShown(h).find("10 to 24"), std::string::npos) << NoticeShown(h);
  h.Enter(e.mapSizeY, "30");
  EXPECT_EQ(e.mapSizeY->text(), "24");
  EXPECT_EQ(h.map().sizeY, 24);
  EXPECT_EQ(h.map().grounds.size(), 240u);
  // The size the map has: nothing changes and a saved map stays saved.
  e.mapsaved = true;
  h.Enter(e.mapSizeX, "10");
  EXPECT_TRUE(e.mapsaved);
}

TEST(EditorSize, WhatIsNotAWholeNumberIsRefusedAndSaidSo) {
  const char* typed[] = {"abc", "", "  ", "1e9", "12.5", "+12", "99999999999", "-"};
  for (const char* t : typed) {
    SCOPED_TRACE(std::string("\"") + t + "\"");
    EditorHost h;
    MapData m = Blank(12, 11);
    m.walls[5] = wall::kMetal;
    m.startinggas = 7;
    h.CustomMap(1, m);
    h.Open(1);
    MapEditor& e = h.editor();
    // (The size field takes three characters: a long number is clamped there.)
    if (std::string(t).size() <= 3) {
      h.Enter(e.mapSizeX, t);
      EXPECT_EQ(h.map().sizeX, 12);
      EXPECT_EQ(e.mapSizeX->text(), "12");  // the field shows the size in force again
      EXPECT_EQ(h.map().walls[5], wall::kMetal);
      EXPECT_NE(NoticeShown(h).find("whole number"), std::string::npos) << NoticeShown(h);
      EXPECT_TRUE(h.services().log().Count(LogLevel::Error) > 0);
    }
    h.Enter(e.startingGas, t);
    EXPECT_NE(NoticeShown(h).find("whole number"), std::string::npos) << NoticeShown(h);
    EXPECT_EQ(h.map().startinggas, 7);
    EXPECT_EQ(e.startingGas->text(), "7");
  }
}

TEST(EditorSize, GrowingKeepsEveryCellWhereItWas) {
  EditorHost h;
  MapData m = Blank(10, 10);
  for (int i = 0; i < 100; ++i) m.grounds[static_cast<std::size_t>(i)] = i % 5;
  m.walls[9 + 10 * 9] = wall::kRusty;  // the top right cell
  m.tanks[3 + 10 * 2] = tank::kPlayer;
  h.CustomMap(1, m);
  h.Open(1);
  h.Enter(h.editor().mapSizeX, "12");
  const MapData& g = h.map();
  ASSERT_EQ(g.grounds.size(), 120u);
  for (int y = 0; y < 10; ++y)
    for (int x = 0; x < 12; ++x) {
      const auto i = static_cast<std::size_t>(x + 12 * y);
      EXPECT_EQ(g.grounds[i], x < 10 ? (x + 10 * y) % 5 : 0) << x << "," << y;
      if (x >= 10) {
        EXPECT_EQ(g.walls[i] + g.blocks[i] + g.tanks[i], 0);
      }
    }
  EXPECT_EQ(g.walls[9 + 12 * 9], wall::kRusty);
  EXPECT_EQ(g.tanks[3 + 12 * 2], tank::kPlayer);
  EXPECT_FALSE(h.editor().mapsaved);
  // The layers are drawn again at the new size, the border on the new ring.
  EXPECT_TRUE(h.editor().tilemaps[4]->HasTile({11, 0}));
  EXPECT_FALSE(h.editor().tilemaps[4]->HasTile({9, 5}));
}

TEST(EditorSize, ShrinkingDropsWhatFallsOffTurretsIncluded) {
  EditorHost h;
  MapData m = Blank(12, 12);
  m.tanks[11 + 12 * 0] = tank::kEnemyTurret;  // index 11
  m.tanks[3 + 12 * 5] = tank::kNeutralTurret;   // index 63
  m.tanks[2 + 12 * 11] = tank::kPlayer;
  m.turretInfo1 = {1, 2};
  m.turretInfo2 = {1, 1};
  m.turretInfo3 = {1, 0};
  m.turretInfo4 = {1, 2};
  h.CustomMap(1, m);
  h.Open(1);
  MapEditor& e = h.editor();
  ASSERT_EQ(e.turretInfoList.size(), 2u);
  h.Enter(e.mapSizeX, "10");
  h.Step(2);
  ASSERT_EQ(e.turretInfoList.size(), 1u);
  EXPECT_EQ(e.turretInfoList[0], (TurretInformation{3 + 10 * 5, {2, 1, 0, 2}}));
  EXPECT_EQ(h.map().turretInfo1, std::vector<int>{2});
  EXPECT_EQ(e.gameObject()->childCount(), 1u);
  EXPECT_EQ(e.gameObject()->GetChild(0)->GetComponent<TurretModuleSet>()->modulesInfo, (Vec4{2, 1, 0, 2}));

  // Below the row of the player's tank: the tank goes, and the map cannot
  // be saved until one stands on it again.
  h.Enter(e.mapSizeY, "10");
  EXPECT_EQ(std::count_if(h.map().tanks.begin(), h.map().tanks.end(), tank::IsPlayer), 0);
  EXPECT_NE(NoticeShown(h).find("tank"), std::string::npos);
  EXPECT_FALSE(e.SaveMap());
  EXPECT_EQ(e.checkmap->text, "Player tank is not placed! Place it on the map in order to save it.");
}

TEST(EditorProperties, NumbersTextsTogglesAndTheDifficulty) {
  EditorHost h;
  h.Open(1);
  MapEditor& e = h.editor();
  // Fuel cannot be negative: -5 stores 0, and the field says so.
  h.Enter(e.startingGas, "-5");
  EXPECT_EQ(h.map().startinggas, 0);
  EXPECT_EQ(e.startingGas->text(), "0");
  EXPECT_NE(NoticeShown(h).find("negative"), std::string::npos);
  h.Enter(e.maxEnergy, "-0");
  EXPECT_EQ(h.map().maxenergy, 0);
  h.Enter(e.startingEnergy, "12");
  EXPECT_EQ(h.map().startingenergy, 12);
  h.Enter(e.maxGas, "1000000000");  // no upper bound
  EXPECT_EQ(h.map().maxgas, 1000000000);

  // Leaving a field as it was changes nothing.
  e.mapsaved = true;
  h.Enter(e.startingEnergy, "12");
  EXPECT_TRUE(e.mapsaved);

  e.mapName->SetText("Ice\x01 Age");  // no control characters
  EXPECT_EQ(h.map().MAP_NAME[0], "Ice Age");
  EXPECT_EQ(e.mapName->text(), "Ice Age");
  e.mapHint->SetText("Slide.");
  EXPECT_EQ(h.map().MAP_HINT[0], "Slide.");
  e.mapAuthor->SetText("Rui");
  EXPECT_EQ(h.map().mapauthor, "Rui");
  // The fields stop taking text at the limits.
  e.mapName->SetText(std::string(80, 'n'));
  EXPECT_EQ(h.map().MAP_NAME[0].size(), 64u);
  e.mapHint->SetText(std::string(600, 'h'));
  EXPECT_EQ(h.map().MAP_HINT[0].size(), 500u);

  e.infiniteGas->SetIsOn(false);
  EXPECT_FALSE(h.map().infinitegas);
  e.infiniteEnergy->SetIsOn(false);
  EXPECT_FALSE(h.map().infiniteenergy);
  e.mapDifficulties->SetValue(3);
  EXPECT_EQ(h.map().difficulty, 3);
  EXPECT_EQ(e.mapDifficulties->options[3], "Difficulty 4 - Hard");

  // A code of no property only marks the map unsaved.
  const MapFormat before(h.map());
  e.mapsaved = true;
  e.SetMapProperty(0);
  e.SetMapProperty(11);
  EXPECT_FALSE(e.mapsaved);
  EXPECT_EQ(MapFormat(h.map()), before);
}

TEST(EditorTurrets, EachSideStepsNoneCannonArmourAndOneCannonStays) {
  EditorHost h;
  h.Open(1);
  MapEditor& e = h.editor();
  ASSERT_EQ(e.currentTurretModules, (Vec4{2, 1, 2, 2}));
  e.ConfigureTurret(1);  // the only cannon would become armour: refused
  EXPECT_EQ(e.currentTurretModules, (Vec4{2, 1, 2, 2}));
  e.ConfigureTurret(0);
  EXPECT_EQ(e.currentTurretModules, (Vec4{0, 1, 2, 2}));
  e.ConfigureTurret(0);
  EXPECT_EQ(e.currentTurretModules, (Vec4{1, 1, 2, 2}));
  e.ConfigureTurret(2);
  e.ConfigureTurret(2);
  e.ConfigureTurret(3);
  e.ConfigureTurret(3);
  EXPECT_EQ(e.currentTurretModules, (Vec4{1, 1, 1, 1}));  // four cannons
  e.ConfigureTurret(7);  // no such side
  EXPECT_EQ(e.currentTurretModules, (Vec4{1, 1, 1, 1}));

  // The preview: armour on the right and the left only is picture 6 at 0 degrees.
  e.currentTurretModules = {1, 2, 1, 2};
  e.ShowTurretPreview();
  const auto& p = e.TurretModules;
  ASSERT_EQ(p.size(), 8u);
  EXPECT_TRUE(p[0]->activeSelf());
  EXPECT_FALSE(p[1]->activeSelf());
  EXPECT_TRUE(p[6]->activeSelf());
  EXPECT_FLOAT_EQ(p[6]->localRotation(), 0);
  EXPECT_FALSE(p[5]->activeSelf());
  EXPECT_FALSE(p[4]->activeSelf());
  EXPECT_FALSE(p[7]->activeSelf());
  // Up and down armoured: the same picture, turned a quarter.
  e.currentTurretModules = {2, 1, 2, 0};
  e.ShowTurretPreview();
  EXPECT_TRUE(p[6]->activeSelf());
  EXPECT_FLOAT_EQ(p[6]->localRotation(), 90);
  EXPECT_NE(e.cannonCount->text.find("1"), std::string::npos);
  EXPECT_NE(e.armorCount->text.find("2"), std::string::npos);

  // The panel's side buttons do the same.
  e.currentTurretModules = {2, 1, 2, 2};
  h.Tap("Edit turrets");
  ASSERT_TRUE(h.Shown(e.turretConfigurationPanel));
  h.Tap("Up side");
  EXPECT_EQ(e.currentTurretModules, (Vec4{0, 1, 2, 2}));
  EXPECT_NE(e.turretSideCaptions[0]->text.find("None"), std::string::npos);
}

TEST(EditorShow, DimmingLetsTheGroundShowThrough) {
  EditorHost h;
  MapData m = Blank();
  m.tanks[0] = tank::kPlayer;
  m.tanks[5] = tank::kFriendlyTurret;
  m.turretInfo1 = {1};
  m.turretInfo2 = m.turretInfo3 = m.turretInfo4 = {0};
  h.CustomMap(1, m);
  h.Open(1);
  MapEditor& e = h.editor();
  h.Tap("Show walls");
  h.Tap("Show tanks");
  EXPECT_FLOAT_EQ(e.tilemaps[1]->color.a, 0.4f);
  EXPECT_FLOAT_EQ(e.tilemaps[2]->color.a, 1);
  EXPECT_FLOAT_EQ(e.tilemaps[3]->color.a, 0.4f);
  // Turret objects are not dimmed.
  EXPECT_FLOAT_EQ(e.gameObject()->GetChild(0)->GetComponent<SpriteRenderer>()->color.a, 1);
  h.Tap("Show walls");
  EXPECT_FLOAT_EQ(e.tilemaps[1]->color.a, 1);
}

}  // namespace
}  // namespace gb
