// The main menu's start, options, statistics, pages and keys.

#include <gtest/gtest.h>

#include <string>

#include "data/preferences.hpp"
#include "data/settings_format.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/log.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/slider.hpp"
#include "menu_host.hpp"
#include "screens/common/menu_widgets.hpp"
#include "screens/level_player/board_impacts.hpp"
#include "screens/main_menu/menu_rules.hpp"

namespace gb {
namespace {

using testing::MenuHost;

// The variable starts at 1, a level that no test here expects, so a read that left it untouched
// would show up as a wrong volume.
float GameVolume(MenuHost& h) {
  float v = 1;
  h.host().engine().audio().mixer().GetFloat("GameVolume", v);
  return v;
}

// With no files at all, opening the menu writes both the progress and the settings, and the test
// reads them back from disk, not from the menu.
TEST(MainMenu, AFirstStartWritesTheDefaultsAndCutsTheProgressTo370Maps) {
  MenuHost h;
  h.Open();
  auto progress = SaveSystem::LoadCampaignData(h.services());
  ASSERT_TRUE(progress);
  EXPECT_EQ(progress->mapAmount, 370);
  EXPECT_EQ(progress->completedLevels->size(), 370u);
  auto settings = SaveSystem::LoadSettings(h.services());
  ASSERT_TRUE(settings);
  EXPECT_TRUE(settings->soundon);
  EXPECT_EQ(settings->soundvolume, -20);
  EXPECT_EQ(settings->loadedlanguage, "English");
  EXPECT_EQ(settings->buttonsize, 1);
  // The list is indexed by map number, so it has one entry more than there are maps: 1 for none,
  // and 171 for the 170 maps of a later test.
  EXPECT_EQ(h.menu().solvedCustom.size(), 1u);
  EXPECT_EQ(h.menu().starsAmount->text, ": x0");
  // Missing files are normal on a first start, so they must not be logged as errors or even
  // warnings.
  EXPECT_EQ(h.services().log().Count(LogLevel::Error), 0u);
  EXPECT_EQ(h.services().log().Count(LogLevel::Warning), 0u);
}

TEST(MainMenu, StarsAboveTheMostAPlayerCanHoldAreCutAndSavedBack) {
  MenuHost h;
  h.Progress(MenuHost::FreshProgress(612, 80));
  h.Open();
  EXPECT_EQ(h.menu().stars, 499);
  EXPECT_EQ(h.menu().starsAmount->text, ": x499");
  // Loading the file again shows that the cut to 499 was saved and not merely displayed.
  EXPECT_EQ(SaveSystem::LoadCampaignData(h.services())->stars, 499);
  EXPECT_EQ(h.menu().display2Text1->text, "- Stars: 499/499");
}

// The limits are 0.8, 0.6, 0.4 and 0.2, and a ratio must exceed one to get the better colour.
// 400/499 is 0.8016 and gives 0, while exactly 0.8 gives 1. Reversed counts from the other end, 4
// minus the index: 170/200 is 0.85, so 0 becomes 4.
TEST(MainMenu, StatisticColoursChangeAtStrictLimits) {
  using menu::StatisticColourIndex;
  struct Case {
    float ratio;
    bool reversed;
    int colour;
  };
  const Case cases[] = {
      {400.f / 499, false, 0}, {399.f / 499, false, 1}, {0.8f, false, 1},  {0.6f, false, 2}, {0.41f, false, 2},
      {0.4f, false, 3},        {0.2f, false, 4},        {0, false, 4},
      {170.f / 200, true, 4},  {30.f / 200, true, 0},   {0.5f, true, 2},   {0.8f, true, 3},
  };
  for (const Case& c : cases)
    EXPECT_EQ(StatisticColourIndex(c.ratio, c.reversed), c.colour) << c.ratio << (c.reversed ? " reversed" : "");
}

TEST(MainMenu, StatisticsCountTheProgressAndTheCustomMaps) {
  MenuHost h;
  CampaignData c = MenuHost::FreshProgress(400);
  c.solvedLevels[1] = c.completedLevels[1] = true;
  c.completedLevels[2] = true;  // skipped, not solved
  h.Progress(c);
  // A nearly full custom-map store shows red: the files need not even read.
  for (int k = 1; k <= 170; ++k) testing::WriteFile(SaveSystem::MapReadPath(h.services(), k, false), {1, 2, 3});
  h.Open();
  const MainMenu& m = h.menu();
  EXPECT_EQ(m.display2Text1->text, "- Stars: 400/499");
  EXPECT_EQ(m.display2Text1->color, menu::kStatisticColours[0]);
  // A skipped map counts as completed but not as solved, hence two here and one in the row below.
  EXPECT_EQ(m.display2Text2->text, "- Maps completed: 2/233");
  EXPECT_EQ(m.display2Text3->text, "- Maps solved: 1/233");
  EXPECT_EQ(m.display2Text4->text, "- Maps edited: 170");
  // Here more is worse, so the reversed scale applies and a high count gets the last colour.
  EXPECT_EQ(m.display2Text4->color, menu::kStatisticColours[4]);
  ASSERT_EQ(m.solvedCustom.size(), 171u);

  // The four rows at one size, at which the longest still fits its row
  // (headless, a character is 0.55 of the size wide): the Portuguese
  // "Mapas completados" row is the one that sets it.
  for (const char* language : {"English", "Português"}) {
    h.menu().SetLanguage(language);
    // The common font size is worked out during a frame, so the rows are measured only after this
    // step.
    h.Step();
    const Label* rows[] = {m.display2Text1, m.display2Text2, m.display2Text3, m.display2Text4};
    for (const Label* l : rows) {
      EXPECT_EQ(l->fontSize, rows[0]->fontSize) << language << " \"" << l->text << "\"";
      std::size_t chars = 0;
      // Counts characters, not bytes: in UTF-8 the continuation bytes have the form 10xxxxxx and
      // are skipped, so an accented letter of two bytes counts once.
      for (unsigned char ch : l->text) chars += (ch & 0xC0) != 0x80;
      // The estimated text width must fit the row, with half a unit allowed for rounding. Twenty
      // characters at size 20 would take 0.55 * 20 * 20 = 220.
      EXPECT_LE(0.55f * l->fontSize * static_cast<float>(chars),
                PlaceWidget(l->gameObject(), h.host().engine().screenSize()).rect.w + 0.5f)
          << language << " \"" << l->text << "\"";
    }
    // 21 is the full size. The English rows keep it, and only the longer Portuguese ones are
    // shrunk.
    EXPECT_EQ(rows[0]->fontSize < 21, std::string(language) == "Português") << language;
  }
}

TEST(MainMenu, OptionsShowAndStoreWhatTheyChange) {
  EXPECT_EQ(menu::VolumePercent(-80), "0%");
  // The percentage is the level plus 80, rounded: -20.5 gives 59.5 and shows as 60%. The loudest
  // level, 0, therefore reads 80%.
  EXPECT_EQ(menu::VolumePercent(-20.5f), "60%");
  EXPECT_EQ(menu::VolumePercent(0), "80%");
  EXPECT_EQ(menu::ButtonSizePercent(0.7f), "70%");
  EXPECT_EQ(menu::ButtonSizePercent(1.5f), "150%");

  MenuHost h;
  SettingsData s;
  s.SetDefaults("1.0");
  s.soundvolume = -20.5f;
  s.buttonsize = 0.3f;  // below 0.5: unset
  h.Settings(s);
  h.Open();
  MainMenu& m = h.menu();
  EXPECT_EQ(m.volumepercent->text, "60%");
  // The slider and the mixer keep the exact -20.5; only the text is rounded.
  EXPECT_EQ(m.volumeslider->value, -20.5f);
  EXPECT_EQ(GameVolume(h), -20.5f);
  EXPECT_EQ(m.buttonsizepercent->text, "100%");
  EXPECT_EQ(m.buttonsizeslider->value, 1);
  EXPECT_EQ(Data::Instance().buttonsize, 1);
  // The unset size is replaced by 1 in the file too, not just on the slider and in Data.
  EXPECT_EQ(SaveSystem::LoadSettings(h.services())->buttonsize, 1);

  // Mute: silence and the other face; the level is kept for unmuting.
  EXPECT_TRUE(m.soundonbutton->activeSelf());
  m.MuteSound(false);
  // -80 is the mixer's silence. Muting moves the mixer there and leaves the slider's own level
  // alone.
  EXPECT_EQ(GameVolume(h), -80);
  EXPECT_FALSE(m.soundonbutton->activeSelf());
  EXPECT_TRUE(m.soundoffbutton->activeSelf());
  m.volumeslider->SetValue(-40);  // while muted the mixer stays silent
  EXPECT_EQ(GameVolume(h), -80);
  m.MuteSound(true);
  // Unmuting applies the level chosen while muted, -40, and not the one from before muting.
  EXPECT_EQ(GameVolume(h), -40);
  m.buttonsizeslider->SetValue(1.5f);
  // The changed options reach the file during this frame, so it must run before the settings are
  // loaded again.
  h.Step();
  auto stored = SaveSystem::LoadSettings(h.services());
  EXPECT_EQ(stored->soundvolume, -40);
  EXPECT_TRUE(stored->soundon);
  EXPECT_EQ(stored->buttonsize, 1.5f);
  EXPECT_EQ(m.buttonsizepercent->text, "150%");
}

// The switch lives in the preferences file, apart from the other options. The test follows it
// through three readers: the caption, a menu opened afresh and the level's board effects.
TEST(MainMenu, TheShakeSwitchGoesToThePreferencesAndTheLevel) {
  MenuHost h;
  h.Open();
  MainMenu& m = h.menu();
  // This label belongs to the menu now on screen. After the menu is opened again the caption has
  // to be looked up anew, as the later checks do.
  Label* face = menu_ui::CaptionOf(m.screenShakeButton);
  EXPECT_TRUE(m.screenShake) << "on by default";
  EXPECT_EQ(face->text, "On");
  h.Tap(m.leftPanel->GetChild(3));  // Options
  ASSERT_TRUE(h.Tap(m.screenShakeButton->gameObject()));
  EXPECT_EQ(face->text, "Off");
  EXPECT_FALSE(Preferences::Load(h.services()).screenShake) << "stored at once";
  m.SetLanguage("Português");
  EXPECT_EQ(face->text, "Desligado");
  h.Step();  // the settings are saved at the end of the frame

  // Back on the menu it reads the file again; the level screen follows it.
  h.host().engine().OpenScreen(0);
  h.Step(2);
  EXPECT_FALSE(h.menu().screenShake);
  EXPECT_EQ(menu_ui::CaptionOf(h.menu().screenShakeButton)->text, "Desligado");
  h.CustomMap(1, testing::NamedMap("Blast"));
  // The level screen takes its map from this id, so it is set before the screen opens.
  Data::Instance().loadedCustomMapID = 1;
  h.host().engine().OpenScreen(2);
  h.Step();
  ASSERT_NE(h.scene().FindObjectOfType<BoardImpacts>(), nullptr);
  EXPECT_FALSE(h.scene().FindObjectOfType<BoardImpacts>()->screenShake);

  // And on again.
  Data::Instance().loadedCustomMapID = 0;
  h.host().engine().OpenScreen(0);
  h.Step(2);
  h.menu().SetScreenShake(true);
  EXPECT_TRUE(Preferences::Load(h.services()).screenShake);
  EXPECT_EQ(menu_ui::CaptionOf(h.menu().screenShakeButton)->text, "Ligado");
}

// Stepping back from page 0 gives page 2, the last of three, and stepping on from 2 gives 0.
TEST(MainMenu, PagesComeRoundAtBothEnds) {
  EXPECT_EQ(menu::WrapPage(0, -1, 3), 2);
  EXPECT_EQ(menu::WrapPage(2, 1, 3), 0);
  EXPECT_EQ(menu::WrapPage(1, 1, 3), 2);
  EXPECT_EQ(menu::PageLabel(0), "1 - 42");
  // The label names the whole hundred, although the page's last map is 290.
  EXPECT_EQ(menu::PageLabel(2), "200 - 299");

  MenuHost h;
  h.Open();
  MainMenu& m = h.menu();
  m.CycleCampaignMapPage(-1);
  EXPECT_EQ(m.currentCampaignPage, 2);
  EXPECT_EQ(m.campaignPageText->text, "200 - 299");
  EXPECT_TRUE(m.campaignPages[2]->activeSelf());
  EXPECT_FALSE(m.campaignPages[0]->activeSelf());
  m.CycleCampaignMapPage(1);
  EXPECT_EQ(m.currentCampaignPage, 0);
  // The page number is also kept in Data, which outlives the menu, so a menu built later can open
  // on the same page.
  EXPECT_EQ(Data::Instance().campaignPage, 0);
  EXPECT_EQ(m.campaignPageText->text, "1 - 42");
}

// Coming back from a level: the list and the place in it the player left.
TEST(MainMenu, ComingBackRestoresTheListAndItsScroll) {
  struct Case {
    const char* from;
    int campaignMap, customMap;
  };
  // Just one id is set in each case, and that is how the menu knows which list the player came
  // from.
  for (const Case& c : {Case{"a campaign map", 105, 0}, Case{"a custom map", 0, 2}}) {
    MenuHost h;
    // 60 stars are more than the 56 that page 1 needs, so the page is open when map 105 is the one
    // returned from.
    h.Progress(MenuHost::FreshProgress(60));
    for (int k = 1; k <= 20; ++k) h.CustomMap(k, testing::NamedMap("Map " + std::to_string(k)));
    h.Open();  // the first visit, then a level
    MainMenu& first = h.menu();
    first.CycleCampaignMapPage(1);
    // The position is stored directly, as if the player had scrolled there before entering a
    // level.
    first.SaveScroll(0.35f);
    Data::Instance().loadedCampaignMapID = c.campaignMap;
    Data::Instance().loadedCustomMapID = c.customMap;
    h.host().engine().OpenScreen(0);
    h.Step(2);
    MainMenu& m = h.menu();
    const bool campaign = c.campaignMap > 0;
    EXPECT_EQ(m.middlePanels[2]->activeSelf(), campaign) << c.from;
    EXPECT_EQ(m.middlePanels[3]->activeSelf(), !campaign) << c.from;
    // The campaign page is remembered even when the player comes back from a custom map.
    EXPECT_EQ(m.currentCampaignPage, 1) << c.from;
    ScrollView* list = (campaign ? m.campaignPages[1] : m.customPage)->GetComponent<ScrollView>();
    EXPECT_FLOAT_EQ(list->verticalNormalizedPosition(), 0.35f) << c.from;
    // Nothing is selected: the next tap previews.
    EXPECT_EQ(Data::Instance().loadedCampaignMapID, 0) << c.from;
    EXPECT_EQ(Data::Instance().loadedCustomMapID, 0) << c.from;
  }
}

// Escape undoes one thing at a time: the dialog, then the preview, and only with neither open does
// it ask to quit. Closing the preview also clears the selected map.
TEST(MainMenu, EscapeClosesWhatIsOpenBeforeItQuits) {
  MenuHost h;
  h.Open();
  MainMenu& m = h.menu();
  h.Tap(m.leftPanel->GetChild(3));  // Options
  ASSERT_TRUE(m.dialogOpen());
  ASSERT_TRUE(m.optionsPanel->activeSelf());
  h.Press(Key::Escape);
  EXPECT_FALSE(m.dialogOpen());
  m.PreviewMap(1, true);
  h.Press(Key::Escape);
  EXPECT_FALSE(m.display3->activeSelf());
  EXPECT_TRUE(m.display2->activeSelf());
  EXPECT_EQ(Data::Instance().loadedCampaignMapID, 0);
  EXPECT_FALSE(h.services().quitRequested());
  h.Press(Key::Escape);
  EXPECT_TRUE(h.services().quitRequested());
}

TEST(MainMenu, TheKeyboardReachesAndPressesEveryButton) {
  MenuHost h;
  h.Open();
  h.Step();
  // Looks a control up by name in the order that Tab follows, so it tells whether the keyboard can
  // get there at the moment of the call.
  auto reachable = [&](const std::string& name) {
    for (Selectable* s : h.events().navigationOrder())
      if (s->gameObject()->name == name) return true;
    return false;
  };
  for (const char* name : {"Map editor", "Options", "Credits", "Quit", "Patch notes", "Campaign", "Custom",
                           "Previous page", "Next page"})
    EXPECT_TRUE(reachable(name)) << name;
  int levels = 0;
  for (Selectable* s : h.events().navigationOrder())
    if (s->gameObject()->GetComponent<ButtonMapLoader>()) ++levels;
  // The buttons of the tutorial page, 42 in all, are in the order; those of the hidden lists are
  // not.
  EXPECT_EQ(levels, 42);

  Selectable* options = h.menu().leftPanel->GetChild(3)->GetComponent<Selectable>();
  // The number of Tabs is limited, so a control that cannot be reached fails the assertion below
  // instead of looping for ever.
  for (int i = 0; i < 10 && h.events().focused() != options; ++i) h.Press(Key::Tab);
  ASSERT_EQ(h.events().focused(), options);
  h.Press(Key::Enter);
  ASSERT_TRUE(h.menu().optionsPanel->activeSelf());
  // Behind the dialog's backdrop nothing else takes the keyboard.
  EXPECT_FALSE(reachable("Quit"));
  EXPECT_TRUE(reachable("Português"));
  EXPECT_TRUE(reachable("Close"));
  // One Escape closes the dialog, focus or none; the next only lets the
  // focus go, and only one more leaves the game.
  h.Press(Key::Escape);
  EXPECT_FALSE(h.menu().dialogOpen());
  // Tab gives a control the focus again, so the next Escape is spent on letting it go and the game
  // stays open.
  h.Press(Key::Tab);
  h.Press(Key::Escape);
  EXPECT_FALSE(h.services().quitRequested());
  h.Press(Key::Escape);
  EXPECT_TRUE(h.services().quitRequested());
}

// Both files are damaged before the start. Each is moved to a name ending in .damaged-1, so its
// bytes are not lost, and the menu goes on with defaults: a volume of -20 shows as 60%.
TEST(MainMenu, ADamagedSettingsFileIsKeptAsideAndTheMenuStillOpens) {
  MenuHost h;
  testing::WriteFile(SaveSystem::SettingsPath(h.services()), {0, 1, 2, 3});
  testing::WriteFile(SaveSystem::CampaignPath(h.services()), {9, 9});
  h.Open();
  EXPECT_TRUE(std::filesystem::exists(h.folder / "user/SettingsData.damaged-1"));
  EXPECT_TRUE(std::filesystem::exists(h.folder / "user/CampaignData.damaged-1"));
  EXPECT_EQ(h.menu().volumepercent->text, "60%");
  EXPECT_EQ(h.menu().campaignPageText->text, "1 - 42");
}

}  // namespace
}  // namespace gb
