// The campaign pages, the custom list, the locks and the map preview.

#include <gtest/gtest.h>

#include <string>

#include "engine/engine.hpp"
#include "engine/ui/rect_transform.hpp"
#include "menu_host.hpp"
#include "screens/level_select/campaign_buttons_fitter.hpp"
#include "screens/level_select/campaign_pages.hpp"
#include "screens/level_select/custom_buttons_fitter.hpp"

namespace gb {
namespace {

using testing::MenuHost;

// The position belongs to the button's parent, the cell that the list lays out, so that is where
// it is read. The parent must carry a RectTransform. Y runs downwards as negative numbers: the
// first campaign row is at -80 and the second at -240.
Vec2 PositionOf(ButtonMapLoader* b) {
  return b->gameObject()->parent()->GetComponent<RectTransform>()->anchoredPosition;
}

// The aspects are picked on both sides of the steps in row length, and the two lists do not step
// together: 16:9 gives five campaign buttons but four custom ones, and 2.0 gives seven and five.
TEST(LevelSelect, ButtonsPerRowFollowTheScreensShape) {
  struct Case {
    float aspect;
    int campaign, custom;
  };
  const Case cases[] = {{4.f / 3, 3, 3}, {1.61f, 3, 3},     {1.7f, 4, 4},    {16.f / 9, 5, 4},
                        {1.9f, 6, 5},    {2.0f, 7, 5},      {2.05f, 7, 6},   {2560.f / 1080, 8, 7}};
  for (const Case& c : cases) {
    EXPECT_EQ(CampaignButtonsFitter::ButtonsPerRow(c.aspect), c.campaign) << c.aspect;
    EXPECT_EQ(CustomButtonsFitter::ButtonsPerRow(c.aspect), c.custom) << c.aspect;
  }
}

// A page asks for the full stars of the pages before the previous one plus two thirds of the
// previous page's. Fractions round up: two thirds of 200 is 133.3, taken as 134, and 84 + 134 =
// 218.
TEST(LevelSelect, PagesNeedStarsByTheCampaignsRule) {
  EXPECT_EQ(NecessaryStars(0), 0);
  EXPECT_EQ(NecessaryStars(1), 56);  // two thirds of the tutorial's 84
  EXPECT_EQ(NecessaryStars(2), 218);  // 84 and two thirds of page 1's 200
  // Each entry gives the first map, the number of maps, whether it is the tutorial, and the stars
  // to be had. The made-up 300 stars for the second page make two thirds come out at exactly 200.
  const CampaignPage pages[] = {{1, 42, true, 84}, {100, 100, false, 300}, {200, 91, false, 0}, {300, 50, false, 0}};
  EXPECT_EQ(NecessaryStars(pages, 2), 84 + 200);
  EXPECT_EQ(NecessaryStars(pages, 3), 84 + 300);  // two thirds of none
  EXPECT_EQ(PageOfMap(42), 0);
  // Map 43 falls in the gap between the tutorial's last map, 42, and the next page's first, 100,
  // so it has no page. The last page starts at 200 and holds 91 maps, which makes 290 its last.
  EXPECT_EQ(PageOfMap(43), -1);
  EXPECT_EQ(PageOfMap(290), 2);
}

TEST(LevelSelect, AFullPageIsOneRowTallerThanItsButtons) {
  MenuHost h;
  // Page 1 needs 56 stars, so this is just enough to open it.
  h.Progress(MenuHost::FreshProgress(56));
  h.Open();
  h.menu().CycleCampaignMapPage(1);
  h.Step();  // the page sets its buttons up when first shown
  ButtonMapLoader* first = h.Level(100, true);
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(PositionOf(first), (Vec2{44, -80}));
  EXPECT_EQ(PositionOf(h.Level(104, true)), (Vec2{396, -80}));
  // With five buttons to a row, map 105 is the sixth on the page and starts the second row, 160
  // lower. Map 199 is at index 99, so row 19 and column 4: x is 44 + 4 * 88 = 396.
  EXPECT_EQ(PositionOf(h.Level(105, true)), (Vec2{44, -240}));
  EXPECT_EQ(PositionOf(h.Level(199, true)), (Vec2{396, -80 - 19 * 160.f}));
  const Vec2 size = h.menu().campaignPages[1]->GetComponent<ScrollView>()->content->sizeDelta;
  // A hundred buttons at five to a row fill 20 rows, and the content is 21 rows high.
  EXPECT_EQ(size, (Vec2{5 * 88, 21 * 160}));
}

// Custom cells are 110 wide, so centres run 55, 165, 275, 385. Three maps and the new-map button
// make four, exactly one row at this window shape.
TEST(LevelSelect, CustomMapsAndTheNewMapButtonFillTheFirstRow) {
  MenuHost h;
  for (int k = 1; k <= 3; ++k) h.CustomMap(k, testing::NamedMap("Custom " + std::to_string(k)));
  h.Open();
  h.menu().ShowCustomList();
  h.Step();
  EXPECT_EQ(PositionOf(h.Level(1, false)), (Vec2{55, -75}));
  EXPECT_EQ(PositionOf(h.Level(2, false)), (Vec2{165, -75}));
  EXPECT_EQ(PositionOf(h.Level(3, false)), (Vec2{275, -75}));
  // The id -1 stands for the new-map button, which comes after the last map.
  EXPECT_EQ(PositionOf(h.Level(-1, false)), (Vec2{385, -75}));
  EXPECT_EQ(h.menu().customPage->GetComponent<ScrollView>()->content->sizeDelta.y, 160);
  EXPECT_EQ(MenuHost::Text(h.Level(2, false), 0), "2");
  EXPECT_EQ(MenuHost::Text(h.Level(2, false), 1), "Custom 2");
}

TEST(LevelSelect, ARowsLengthFollowsTheWindowWhenItChangesShape) {
  MenuHost h;
  h.Open();
  // The first topic's six maps: five to a row at 16:9, all in one at 21:9.
  EXPECT_EQ(PositionOf(h.Level(5, true)).x, 396);
  // Map 6 is the sixth button, so with five to a row it begins the second row in column 0.
  EXPECT_EQ(PositionOf(h.Level(6, true)).x, 44);
  h.host().engine().SetScreenSize({2560, 1080});
  // The rows are laid out again during a frame, so the new size shows only after this step.
  h.Step();
  // The wider window fits eight to a row, and map 6 moves up into column 5 of the first: 44 + 5 *
  // 88 = 484.
  EXPECT_EQ(PositionOf(h.Level(6, true)).x, 44 + 5 * 88);
}

// Every window shape the game allows, and the smallest window: the three
// columns stand side by side and each list, with its widest row, inside
// its column.
TEST(LevelSelect, TheColumnsAndListsFitEveryWindowShape) {
  for (Vec2 screen : {Vec2{800, 600}, Vec2{1024, 768}, Vec2{1280, 720}, Vec2{2160, 1080}, Vec2{2560, 1080}}) {
    MenuHost h(screen);
    // Twelve maps and the new-map button make 13 cells, more than the seven that the widest shape
    // puts in a row, so at least one full row exists in every window tried.
    for (int k = 1; k <= 12; ++k) h.CustomMap(k, testing::NamedMap("C" + std::to_string(k)));
    h.Open();
    h.menu().ShowCustomList();
    h.Step(2);
    MainMenu& m = h.menu();
    // Rectangles are worked out for the window size under test, so columns, lists and contents are
    // all compared in the same coordinates.
    auto rect = [&](const GameObject* o) { return PlaceWidget(o, screen).rect; };
    const std::string what = std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    const Rect left = rect(m.leftPanel), middle = rect(m.middlePanel), right = rect(m.rightPanel);
    // Columns may touch but not overlap, hence less-or-equal.
    EXPECT_LE(left.x + left.w, middle.x) << what;
    EXPECT_LE(middle.x + middle.w, right.x) << what;
    // The campaign page is hidden while the custom list shows, and it is measured all the same.
    for (GameObject* view : {m.campaignPages[0], m.customPage}) {
      const Rect v = rect(view);
      EXPECT_GE(v.x, middle.x) << what;
      EXPECT_LE(v.x + v.w, middle.x + middle.w) << what;
      const Rect content = rect(view->GetComponent<ScrollView>()->content->gameObject());
      EXPECT_LE(content.w, v.w) << what;  // no row runs out of the list
    }
  }
}

// Whether a tap previews or plays depends on what is already selected: the same map again plays,
// another map only moves the preview.
TEST(LevelSelect, AFirstTapPreviewsASecondPlays) {
  MenuHost h;
  h.Progress(MenuHost::FreshProgress(56));
  h.Open();
  MainMenu& m = h.menu();
  m.CycleCampaignMapPage(1);
  h.Step();
  // An ASSERT inside a lambda leaves only the lambda, so a locked button is reported and not
  // clicked, but the test itself goes on.
  auto tap = [&](int id) {
    Button* b = h.Level(id, true)->button;
    ASSERT_TRUE(b->IsInteractable()) << id;
    b->Click();
  };
  tap(105);
  EXPECT_EQ(Data::Instance().loadedCampaignMapID, 105);
  EXPECT_TRUE(m.display3->activeSelf());
  EXPECT_FALSE(m.display2->activeSelf());
  EXPECT_EQ(m.display3Title->text, "Map info - 105");
  tap(106);
  EXPECT_EQ(m.display3Title->text, "Map info - 106");
  EXPECT_FALSE(m.animating);
  // Map 106 is now the one on show, so this tap starts it: the menu begins its slide with screen
  // 2, the level player, as the goal.
  tap(106);
  EXPECT_TRUE(m.animating);
  EXPECT_EQ(m.scenetoload, 2);
  // A custom map tapped after a campaign map is a first tap again.
  MenuHost c;
  c.CustomMap(1, testing::NamedMap("Dunes"));
  c.Open();
  c.menu().PreviewMap(3, true);
  c.menu().PreviewMap(1, false);
  EXPECT_FALSE(c.menu().animating);
  // Selecting a custom map clears the campaign id to 0, which means none. At most one of the two
  // ids is therefore set, and a level can tell which kind of map to load.
  EXPECT_EQ(Data::Instance().loadedCampaignMapID, 0);
  EXPECT_EQ(c.menu().display3Text1->text, "Name: Dunes");
  EXPECT_EQ(c.menu().display3Text5->text, "This is a custom map.");
}

// A fake screen for the lock rule: the menu's stars, or an editor that may
// open every lock.
class Stars : public ComponentBase<Stars, LockStars> {
 public:
  int tutorial = 0, all = 0;
  bool everyLock = false;
  int StarsFor(bool tutorialButton) const override { return tutorialButton ? tutorial : all; }
  bool OpensEveryLock() const override { return everyLock; }
};

// A lock opens when the stars that count for it reach its need, or when the screen opens every
// lock. A tutorial button with 10 tutorial stars stays locked at a need of 12, even with 499 stars
// in all. A negative need cannot be met by stars.
TEST(LevelSelect, LocksOpenWithEnoughStars) {
  struct Case {
    int stars, tutorialStars;
    bool everyLock, tutorialButton;
    int needs;
    bool locked;
  };
  const Case cases[] = {
      {55, 0, false, false, 56, true},   {56, 0, false, false, 56, false},
      {499, 0, false, false, -1, true},  // locked for good on the menu
      {0, 0, false, true, 0, false},     {499, 10, false, true, 12, true},  // a tutorial button counts the tutorial
      {0, 0, true, false, 56, false},    {0, 0, true, false, -1, false},   // an editor in its development mode
  };
  for (const Case& c : cases) {
    HeadlessHost host;
    ButtonLocker* locker = nullptr;
    GameObject* lock = nullptr;
    Button* button = nullptr;
    // The three pointers are filled when the screen is built, so they may be read only after it
    // has been opened below.
    host.engine().RegisterScreen(7, [&](Scene& s) {
      Stars* st = s.CreateObject("Stars")->AddComponent<Stars>();
      st->all = c.stars;
      st->tutorial = c.tutorialStars;
      st->everyLock = c.everyLock;
      GameObject* b = s.CreateObject("Button");
      button = b->AddComponent<Button>();
      // The order of the children matters. The lock must be child 1 of the button, after the
      // number, and the label with the need must be child 1 of the lock; the checks below rely on
      // it, and the menu's own buttons keep the lock in the same place.
      s.CreateObject("Number", b);
      lock = s.CreateObject("Lock", b);
      s.CreateObject("Padlock", lock);
      s.CreateObject("Needs", lock)->AddComponent<Label>("");
      locker = b->AddComponent<ButtonLocker>();
      // The need and the tutorial flag are set after the component is added but before the first
      // frame, which is when the locker must find them.
      locker->necessaryStars = c.needs;
      locker->isTutorial = c.tutorialButton;
    });
    host.engine().OpenScreen(7);
    host.Step();
    const std::string what = std::to_string(c.stars) + " stars, needs " + std::to_string(c.needs);
    EXPECT_EQ(locker->locked(), c.locked) << what;
    EXPECT_EQ(lock->activeSelf(), c.locked) << what;
    EXPECT_EQ(button->interactable, !c.locked) << what;
    // A button that stars can never open shows the padlock without a number.
    EXPECT_EQ(lock->GetChild(1)->activeSelf(), c.needs >= 0) << what;
    // The locker turns itself off once it has decided, so stars gained later would not change this
    // button until the screen is built again.
    EXPECT_FALSE(locker->enabled()) << what;  // done once
  }
}

TEST(LevelSelect, ALockedButtonShowsTheStarsItNeeds) {
  // 55 and 56 lie on either side of the need for page 1, so this catches a comparison that is off
  // by one.
  for (int stars : {55, 56}) {
    MenuHost h;
    h.Progress(MenuHost::FreshProgress(stars));
    h.Open();
    h.menu().CycleCampaignMapPage(1);
    h.Step();
    ButtonMapLoader* b = h.Level(150, true);
    GameObject* lock = b->gameObject()->GetChild(1);
    EXPECT_EQ(lock->activeSelf(), stars < 56) << stars;
    EXPECT_EQ(b->button->interactable, stars >= 56) << stars;
    // The argument true includes inactive objects. With 56 stars the lock is hidden, and its label
    // would not be found without it.
    EXPECT_EQ(lock->GetComponentInChildren<Label>(true)->text, "56");
    // A locked button cannot be tapped, so it cannot be previewed.
    b->button->Click();
    // An id of 0 means nothing was selected: the click on the locked button had no effect, while
    // the open one was previewed.
    EXPECT_EQ(Data::Instance().loadedCampaignMapID, stars < 56 ? 0 : 150) << stars;
  }
}

// Three campaign buttons stand for the three states: map 1 solved, map 2 completed without being
// solved, map 3 untouched.
TEST(LevelSelect, ButtonsMarkWhatWasWonOrSkipped) {
  MenuHost h;
  CampaignData c = MenuHost::FreshProgress(4, 4);
  c.completedLevels[1] = c.solvedLevels[1] = true;
  c.completedLevels[2] = true;  // skipped
  c.mapMovementRecords[1] = 12;
  c.mapShotsRecords[1] = 3;
  c.mapRecordsPlayerNames[1] = "Bia";
  h.Progress(c);
  h.CampaignMap(1, testing::NamedMap("Mirrors", 2));
  // A custom map keeps its solved flag in its own file, whereas campaign results are read from the
  // progress.
  h.CustomMap(1, [] {
    MapData m = testing::NamedMap("Solved one");
    m.mapsolved = true;
    return m;
  }());
  h.Open();
  struct Case {
    int id;
    const char* stars;
    Color star, unsolved, solved;
  };
  const Color on = ButtonMapLoader::kOn, off = ButtonMapLoader::kOff, dark = ButtonMapLoader::kStarOff;
  // The star lights up for any completed map, skipped ones included, while the solved mark needs a
  // real win. Map 1 was written with difficulty 2 and shows x3; maps 2 and 3 have no file here, so
  // they show the default map's x1.
  const Case cases[] = {{1, "x3", on, off, on}, {2, "x1", on, on, off}, {3, "x1", dark, on, off}};
  for (const Case& k : cases) {
    ButtonMapLoader* b = h.Level(k.id, true);
    EXPECT_EQ(MenuHost::Text(b, 0), std::to_string(k.id));
    EXPECT_EQ(b->gameObject()->GetChild(2)->GetChild(0)->GetComponent<Label>()->text, k.stars) << k.id;
    EXPECT_EQ(MenuHost::Picture(b, 2, 1)->color, k.star) << k.id;
    EXPECT_EQ(MenuHost::Picture(b, 3, 0)->color, k.unsolved) << k.id;
    EXPECT_EQ(MenuHost::Picture(b, 3, 1)->color, k.solved) << k.id;
  }
  h.menu().ShowCustomList();
  h.Step();
  ASSERT_NE(h.Level(1, false), nullptr);
  // On a custom button the pair of solved marks is child 2, where a campaign button has it as
  // child 3.
  EXPECT_EQ(MenuHost::Picture(h.Level(1, false), 2, 0)->color, off);
  EXPECT_EQ(MenuHost::Picture(h.Level(1, false), 2, 1)->color, on);

  // The preview, with the record from the progress file; a missing map
  // file shows as the default map.
  MainMenu& m = h.menu();
  m.PreviewMap(1, true);
  EXPECT_EQ(m.display3Text1->text, "Name: Mirrors");
  EXPECT_EQ(m.display3Text2->text, "Author: Ana");
  EXPECT_EQ(m.display3Text3->text, "Difficulty: Difficulty 3 - Medium");
  EXPECT_EQ(m.display3Text3->color, Color::Yellow());
  EXPECT_EQ(m.display3Text4->text, "Best record: 12/3 - Bia");
  EXPECT_EQ(m.display3Text5->text, "Required stars: 0");
  m.PreviewMap(3, true);
  EXPECT_EQ(m.display3Text1->text, "Name: -");
  EXPECT_EQ(m.display3Text2->text, "Author: -");
  EXPECT_EQ(m.display3Text4->text, "Best record: -");
  // Changing the language rewrites the preview that is open, so map 3 stays selected and its title
  // and difficulty change in place.
  m.SetLanguage("Português");
  EXPECT_EQ(m.display3Title->text, "Informação do mapa - 3");
  EXPECT_EQ(m.display3Text3->text, "Dificuldade: Dificuldade 1 - Muito fácil");
}

// The read counter shows when files are touched. Opening the menu costs 42 tutorial maps and 5
// custom ones, and a campaign page that has not been shown costs nothing.
TEST(LevelSelect, EachMapFileIsReadOnceAndHiddenPagesWait) {
  MenuHost h;
  for (int k = 1; k <= 5; ++k) h.CustomMap(k, testing::NamedMap("C" + std::to_string(k)));
  h.Open();
  MainMenu& m = h.menu();
  // The tutorial page and every custom map; pages 1 and 2 are not set up.
  EXPECT_EQ(m.maps.reads(), 42 + 5);
  // The buttons of a page do not exist until it is first shown, so looking one up gives null.
  EXPECT_EQ(h.Level(100, true), nullptr);
  m.ShowCustomList();
  h.Step();
  m.PreviewMap(4, false);
  m.PreviewMap(7, true);
  // Both previews used maps that had already been read, and showing the custom list read nothing
  // new.
  EXPECT_EQ(m.maps.reads(), 42 + 5);
  m.ShowCampaignList();
  m.CycleCampaignMapPage(1);
  h.Step();
  EXPECT_NE(h.Level(100, true), nullptr);
  // Showing page 1 adds its 100 maps exactly once.
  EXPECT_EQ(m.maps.reads(), 42 + 5 + 100);
}

TEST(LevelSelect, DeletingACustomMapMovesTheLaterOnesDown) {
  MenuHost h;
  // The number comes from the first letter: Alpha is 1, Bravo 2, Charlie 3. Another name in this
  // list would need a letter that continues the run.
  for (const char* name : {"Alpha", "Bravo", "Charlie"})
    h.CustomMap(static_cast<int>(name[0] - 'A') + 1, testing::NamedMap(name));
  h.Open();
  h.menu().ShowCustomList();
  h.Step();
  // The question and the deletion both act on the map being previewed, so one has to be selected
  // first.
  h.menu().PreviewMap(2, false);
  h.menu().AskDeleteMap();
  ASSERT_TRUE(h.menu().deleteQuestion->activeSelf());
  EXPECT_EQ(h.menu().deleteMapName->text, "2 - Bravo");
  h.menu().DeleteMap();
  h.Step();
  // Custom maps are numbered without gaps. Deleting number 2 moves Charlie from 3 to 2 and leaves
  // no third file behind.
  EXPECT_EQ(SaveSystem::CountCustomMaps(h.services()), 2);
  MapData second;
  second.LoadMap(h.services(), 2, false);
  EXPECT_EQ(second.MAP_NAME[0], "Charlie");
  EXPECT_EQ(second.mapID, 2);  // the editor saves it back to its new file
  EXPECT_FALSE(std::filesystem::exists(SaveSystem::MapReadPath(h.services(), 3, false)));
  // The menu is back on the custom list, counting two maps.
  MainMenu& m = h.menu();
  EXPECT_TRUE(m.middlePanels[3]->activeSelf());
  EXPECT_EQ(m.display2Text4->text, "- Maps edited: 2");
  EXPECT_EQ(MenuHost::Text(h.Level(2, false), 1), "Charlie");
  EXPECT_NE(h.Level(-1, false), nullptr);
}

// Four bytes that are no map record still count as a map: the button exists and can be previewed,
// showing the default map's dashes for name and author.
TEST(LevelSelect, AnUnreadableCustomMapShowsAsTheDefaultMap) {
  MenuHost h;
  h.CustomMap(1, testing::NamedMap("Fine"));
  testing::WriteFile(SaveSystem::MapReadPath(h.services(), 2, false), {'n', 'o', 'p', 'e'});
  h.Open();
  h.menu().ShowCustomList();
  h.Step();
  EXPECT_EQ(MenuHost::Text(h.Level(2, false), 1), "-");
  h.menu().PreviewMap(2, false);
  EXPECT_EQ(h.menu().display3Text1->text, "Name: -");
  EXPECT_EQ(h.menu().display3Text2->text, "Author: -");
}

TEST(LevelSelect, TheNewMapButtonAndEditMapOpenTheEditor) {
  MenuHost h;
  h.CustomMap(1, testing::NamedMap("One"));
  h.CustomMap(2, testing::NamedMap("Two"));
  h.Open();
  h.menu().ShowCustomList();
  h.Step();
  h.Level(-1, false)->button->Click();
  // With two maps stored, a new one gets the next number, 3.
  EXPECT_EQ(Data::Instance().loadedCustomMapID, 3);
  // Screen 1 is the editor. The change comes after the menu's animation, which the forty frames
  // below leave time for.
  EXPECT_EQ(h.menu().scenetoload, 1);
  h.Step(40);
  EXPECT_EQ(h.host().engine().screenNumber(), 1);
  h.Press(Key::Escape);  // the editor's stand-in goes back
  EXPECT_EQ(h.host().engine().screenNumber(), 0);
  EXPECT_TRUE(h.menu().middlePanels[3]->activeSelf());

  h.menu().PreviewMap(2, false);
  // Editing uses the previewed map's own number, so the id stays 2 and is not the next free one.
  h.menu().OpenMapEditor();
  EXPECT_EQ(Data::Instance().loadedCustomMapID, 2);
}

}  // namespace
}  // namespace gb
