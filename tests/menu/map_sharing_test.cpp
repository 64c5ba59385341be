// Sharing custom maps through the level select: a copied code imports as a
// new map at the lowest free number, and a refused code writes nothing.

#include <gtest/gtest.h>

#include "data/data.hpp"
#include "data/share_code.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/scroll_view.hpp"
#include "menu_host.hpp"
#include "screens/level_select/button_map_loader.hpp"
#include "screens/level_select/map_sharing.hpp"
#include "screens/main_menu/main_menu.hpp"

namespace gb {
namespace {

using testing::MenuHost;

// Boots a headless menu on its own user folder for every run, finds the MapSharing component in
// the scene and drives it as the dialog would: OpenPaste, a code in codeField, then Import.
// Outcomes are read back from the stored map files and from the menu's widgets as well as from
// return values. Custom maps are written before Open, and a Step follows each successful Import
// before its result is examined.
TEST(MapSharing, ACopiedCodeImportsAsAFreshMapInTheFirstGap) {
  MenuHost h;
  MapData shared = testing::NamedMap("Pontes");
  // The sharer's own progress is given non-default values here, so the checks after the import can
  // tell that it was cleared.
  shared.mapsolved = true;
  shared.completed = true;
  shared.mapRecordMovement = 12;
  shared.mapRecordPlayerName = "Bia";
  h.CustomMap(1, shared);
  // Two maps with ids 1 and 3 separate the lowest free number from a count plus one, which would
  // give 3 and land on this map.
  h.CustomMap(3, testing::NamedMap("Three"));  // map 2 was removed by hand
  h.Open();
  MapSharing* sharing = h.scene().FindObjectOfType<MapSharing>(true);
  ASSERT_NE(sharing, nullptr);
  EXPECT_FALSE(sharing->CopyCode()) << "nothing previewed";
  h.menu().ShowCustomList();
  h.Step();
  h.menu().PreviewMap(1, false);
  ASSERT_TRUE(sharing->CopyCode());
  const std::string code = h.host().engine().input().clipboard;
  // rfind with position 0 can match only at the start, so this asks whether the code begins with
  // "gb".
  EXPECT_EQ(code.rfind("gb", 0), 0u);

  sharing->OpenPaste();
  ASSERT_TRUE(sharing->dialog->activeInHierarchy());
  EXPECT_EQ(sharing->codeField->text(), code) << "the clipboard's code is offered";
  ASSERT_TRUE(sharing->Import());
  h.Step();
  auto imported = SaveSystem::LoadMapData(h.services(), 2, false);
  ASSERT_TRUE(imported);
  EXPECT_EQ(imported->mapID, 2);
  EXPECT_FALSE(imported->campaignmap);
  EXPECT_FALSE(imported->mapsolved || imported->completed);
  EXPECT_EQ(imported->mapRecordMovement, 0);
  EXPECT_EQ(imported->mapRecordPlayerName, std::string());
  EXPECT_EQ((*imported->MAP_NAME)[0], "Pontes");
  EXPECT_EQ(imported->grounds, MapFormat(shared).grounds);
  // Maps 1 and 3 plus the new 2: a count of three shows that neither existing file was replaced.
  EXPECT_EQ(SaveSystem::CountCustomMaps(h.services()), 3);
}

// The menu comes back on the custom list with the new map selected and
// previewed, its button scrolled into view at the bottom of a long list.
TEST(MapSharing, TheMenuReopensOnTheImportedMap) {
  MenuHost h;
  // Ids 1 to 30 leave no gap, so the import has to take 31, and its button comes far enough down
  // to need scrolling.
  for (int id = 1; id <= 30; ++id) h.CustomMap(id, testing::NamedMap("Map " + std::to_string(id)));
  h.Open();
  MapSharing* sharing = h.scene().FindObjectOfType<MapSharing>(true);
  ASSERT_NE(sharing, nullptr);
  sharing->OpenPaste();
  // SetText replaces whatever OpenPaste put in the field, so this test needs no clipboard.
  sharing->codeField->SetText(ShareCode::Make(MapFormat(testing::NamedMap("Pontes"))));
  ASSERT_TRUE(sharing->Import());
  h.Step(3);
  MainMenu& menu = h.menu();
  EXPECT_TRUE(menu.customPage->activeInHierarchy()) << "the custom list";
  EXPECT_EQ(Data::Instance().loadedCustomMapID, 31) << "selected: the next tap plays it";
  EXPECT_TRUE(menu.display3->activeInHierarchy()) << "its preview";
  EXPECT_NE(menu.display3Text1->text.find("Pontes"), std::string::npos) << menu.display3Text1->text;
  ButtonMapLoader* button = h.Level(31, false);
  ASSERT_NE(button, nullptr);
  EXPECT_EQ(button->button->targetGraphic->color, ButtonMapLoader::kSelectedFace);
  const ScrollView* list = menu.customPage->GetComponent<ScrollView>();
  ASSERT_NE(list, nullptr);
  const Vec2 screen = h.host().engine().screenSize();
  // Both rectangles come from PlaceWidget with the same screen size, so they can be compared
  // directly; the half unit allowed at either edge absorbs rounding.
  const Rect view = PlaceWidget(list->viewport->gameObject(), screen).rect;
  const Rect shown = PlaceWidget(button->gameObject(), screen).rect;
  EXPECT_LT(list->verticalNormalizedPosition(), 1) << "scrolled down from the top";
  EXPECT_GE(shown.y, view.y - 0.5f) << "the button inside the list's view";
  EXPECT_LE(shown.y + shown.h, view.y + view.h + 0.5f);
}

TEST(MapSharing, ARefusedCodeSaysWhyAndWritesNothing) {
  MapData tiny = testing::NamedMap("Tiny");
  // Each layer is cut to 4 x 4 = 16 cells to agree with the new size, leaving the size itself as
  // the reason for refusal.
  tiny.sizeX = tiny.sizeY = 4;
  tiny.grounds.assign(16, 0);
  tiny.walls.assign(16, 0);
  tiny.blocks.assign(16, 0);
  tiny.tanks.assign(16, 0);
  struct Case {
    std::string code;
    std::string message;
  };
  const Case cases[] = {
      {"", "Paste a code first."},
      {"hello world", "This is not a map code."},
      {ShareCode::Pack("not a map"), "This code does not hold a map the game can play."},
      // A map smaller than the editor makes.
      {ShareCode::Make(MapFormat(tiny)), "This code does not hold a map the game can play."},
  };
  for (const Case& c : cases) {
    // A new host per code starts with no custom maps, so a count of 0 afterwards means this code
    // wrote none.
    MenuHost h;
    h.Open();
    MapSharing* sharing = h.scene().FindObjectOfType<MapSharing>(true);
    sharing->OpenPaste();
    sharing->codeField->SetText(c.code);
    EXPECT_FALSE(sharing->Import()) << c.code;
    EXPECT_EQ(sharing->message->text, c.message) << c.code;
    EXPECT_TRUE(sharing->dialog->activeInHierarchy());
    EXPECT_EQ(SaveSystem::CountCustomMaps(h.services()), 0) << c.code;
  }
}

}  // namespace
}  // namespace gb
