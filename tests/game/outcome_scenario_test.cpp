// Victory, defeat and records on the real level-player screen.

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "data/codes.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/input_field.hpp"
#include "outcome_level.hpp"
#include "screens/level_player/outcome_keys.hpp"

using namespace gb;
using namespace gbtest;

namespace {

// Player at (1, 1) facing up; enemy bots (which hack, never shoot) above
// and to the right of it.
MapData TwoBots() {
  MapData m = BlankMap(10, 10);
  At(m).tank(1, 1) = tank::kPlayer;
  At(m).tank(1, 5) = tank::kEnemyBot;
  At(m).tank(5, 1) = tank::kEnemyBot;
  return m;
}


Button* ButtonNamed(OutcomeLevel& level, const std::string& name) {
  GameObject* o = level.scene().FindObjectByName(name, true);
  return o ? o->GetComponent<Button>() : nullptr;
}

}  // namespace

TEST(Victory, LastEnemyWins) {
  OutcomeLevel level(TwoBots());
  ASSERT_EQ(level.board().enemies, 2);
  level.Play("F");
  EXPECT_EQ(level.board().enemies, 1);
  EXPECT_FALSE(level.Won());
  level.Play("RF");
  EXPECT_EQ(level.board().enemies, 0);
  EXPECT_TRUE(level.Won());
  EXPECT_TRUE(level.board().off);
}

TEST(Victory, BeaconsWinOnlyWithoutEnemiesUnlessTheBot) {
  for (int player : {tank::kPlayer, tank::kPlayerBot}) {
    SCOPED_TRACE(player);
    MapData m = BlankMap(10, 10);
    At(m).tank(1, 1) = player;
    At(m).tank(3, 1) = tank::kBeacon;
    At(m).tank(8, 8) = tank::kEnemyBot;
    OutcomeLevel level(m);
    level.Play("RR");  // beside the beacon: it goes out
    EXPECT_EQ(level.board().beacons, 0);
    EXPECT_EQ(level.Won(), player == tank::kPlayerBot);
  }
}

TEST(Victory, OnlyThePlayersBeaconWins) {
  MapData m = BlankMap(10, 10);
  At(m).tank(1, 1) = tank::kPlayer;
  At(m).tank(3, 2) = tank::kPlayerBeacon;
  OutcomeLevel level(m);
  ASSERT_TRUE(level.board().onlyPlayerBeacon);
  level.Step(30);
  EXPECT_FALSE(level.Won()) << "counters at 0 do not win";
  level.Play("RR");  // diagonal to it: not near enough
  EXPECT_FALSE(level.Won());
  level.Play("UU");  // beside it: the beacon lights
  EXPECT_TRUE(level.Won());
}

TEST(Victory, CutOffByAnUndo) {
  OutcomeLevel level(OneShotWin());
  level.Act('F');  // the victory sequence is under way
  ASSERT_TRUE(level.board().victoryRunning);
  level.board().UndoMove(-1);
  level.Step();
  // The player acts again before the sequence would have ended.
  level.scene().FindObjectOfType<ButtonInput>()->InstantAction(dir::kUp);
  level.Step(20);
  ASSERT_EQ(level.board().moves, 1) << "the move was taken";
  EXPECT_FALSE(level.Won());
  EXPECT_FALSE(level.board().off);
  EXPECT_FALSE(level.board().victoryRunning);
}

TEST(Victory, StarsOncePerCampaignMap) {
  struct Case {
    int id;
    int stars, tutorialStars;
  };
  // Difficulty index 2 earns 3 stars; maps below 100 count for the tutorial.
  const Case cases[] = {{57, 3, 3}, {150, 3, 0}, {99, 3, 3}, {100, 3, 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    MapData m = OneShotWin();
    m.difficulty = 2;
    OutcomeLevel level(m, c.id);
    level.Play("F");
    ASSERT_TRUE(level.Won());
    CampaignData progress;
    progress.LoadCampaign(level.services());
    EXPECT_EQ(progress.stars, c.stars);
    EXPECT_EQ(progress.tutorialStars, c.tutorialStars);
    EXPECT_TRUE(progress.completedLevels[static_cast<std::size_t>(c.id)]);
    EXPECT_TRUE(progress.solvedLevels[static_cast<std::size_t>(c.id)]);

    // A second win of the same map earns nothing more.
    level.board().RestartLevel();
    level.Step(2);
    level.Play("F");
    ASSERT_TRUE(level.Won());
    progress.LoadCampaign(level.services());
    EXPECT_EQ(progress.stars, c.stars);
    EXPECT_EQ(progress.tutorialStars, c.tutorialStars);
  }
}

TEST(Victory, SkippedMapWonLaterIsSolvedWithoutStars) {
  MapData m = OneShotWin();
  OutcomeLevel level(m, 12);
  level.board().campaigndata->completedLevels[12] = true;  // skipped earlier
  level.board().campaigndata->SaveCampaign(level.services());
  level.Play("F");
  CampaignData progress;
  progress.LoadCampaign(level.services());
  EXPECT_EQ(progress.stars, 0);
  EXPECT_TRUE(progress.solvedLevels[12]);
}

TEST(Victory, CampaignNumberBeyondTheProgressArrays) {
  // Development mode can play any number; the record grows to hold it
  // instead of being written past its end.
  MapData m = OneShotWin();
  OutcomeLevel level(m, 1500);
  ASSERT_LT(level.board().campaigndata->completedLevels.size(), 1501u);
  level.Play("F");
  ASSERT_TRUE(level.Won());
  CampaignData progress;
  progress.LoadCampaign(level.services());
  ASSERT_GE(progress.completedLevels.size(), 1501u);
  EXPECT_TRUE(progress.completedLevels[1500]);
  EXPECT_EQ(progress.stars, 1);

  // And its record.
  level.panel().newRecordPlayerName->SetText("Ana");
  level.board().SaveNewRecord();
  progress.LoadCampaign(level.services());
  EXPECT_EQ(progress.mapShotsRecords[1500], 1);
  EXPECT_EQ(progress.mapRecordsPlayerNames[1500].value_or(""), "Ana");
}

TEST(Records, TheMenuOpensOnceTheRecordIsKept) {
  // Where writes are kept only later (a browser's storage), the level stays
  // until the platform says the record is kept.
  MapData m = OneShotWin();
  OutcomeLevel level(m);
  std::vector<std::function<void()>> waiting;
  level.services().storedWaits = [&](std::function<void()> then) { waiting.push_back(std::move(then)); };
  level.Play("F");
  ButtonNamed(level, "Record save")->Click();
  level.Step();
  EXPECT_EQ(level.host().engine().screenNumber(), kLevelPlayerScreen);
  MapData stored;
  stored.LoadMap(level.services(), 1, false);
  EXPECT_EQ(stored.mapRecordShoots, 1) << "written before the wait";
  ASSERT_EQ(waiting.size(), 1u);
  waiting[0]();
  level.Step();
  EXPECT_EQ(level.host().engine().screenNumber(), 0);
}

TEST(Records, FewerMovesThenFewerShots) {
  // The win takes 0 moves and 1 shot.
  struct Case {
    int rmoves, rshots;
    bool newRecord;
  };
  const Case cases[] = {{0, 0, true}, {1, 0, true}, {0, 2, true}, {0, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rmoves << "/" << c.rshots);
    MapData m = OneShotWin();
    m.mapRecordMovement = c.rmoves;
    m.mapRecordShoots = c.rshots;
    OutcomeLevel level(m);
    level.Play("F");
    ASSERT_TRUE(level.Won());
    EXPECT_EQ(level.Showing(level.panel().newRecordPanel), c.newRecord);
    EXPECT_EQ(level.Showing(level.panel().victoryPanel), !c.newRecord);
    // The custom map is marked solved in its file either way.
    MapData stored;
    stored.LoadMap(level.services(), 1, false);
    EXPECT_TRUE(stored.mapsolved);
    EXPECT_EQ(stored.mapRecordMovement, c.rmoves);
  }
}

TEST(Records, NewRecordStoresTheNameAndOffersItAgain) {
  MapData m = OneShotWin();
  m.mapRecordMovement = 5;
  m.mapRecordShoots = 5;
  {
    OutcomeLevel level(m);
    level.Play("F");
    ASSERT_TRUE(level.Showing(level.panel().newRecordPanel));
    EXPECT_EQ(level.panel().newRecordPlayerName->text(), "");
    level.panel().newRecordPlayerName->SetText("Rita");
    ButtonNamed(level, "Record save")->Click();
    level.Step();
    EXPECT_EQ(level.host().engine().screenNumber(), 0);
    EXPECT_EQ(Data::Instance().lastPlayerName, "Rita");
    MapData stored;
    stored.LoadMap(level.services(), 1, false);
    EXPECT_EQ(stored.mapRecordMovement, 0);
    EXPECT_EQ(stored.mapRecordShoots, 1);
    EXPECT_EQ(stored.mapRecordPlayerName, "Rita");
    EXPECT_EQ(stored.sizeX, 10) << "the rest of the map is kept";
    EXPECT_EQ(stored.tanks, m.tanks);
  }
  // The next new-record panel offers the name.
  Data::Reset();
  Data::Instance().lastPlayerName = "Rita";
  MapData m2 = OneShotWin();
  OutcomeLevel level(m2);
  Data::Instance().lastPlayerName = "Rita";
  level.Play("F");
  ASSERT_TRUE(level.Showing(level.panel().newRecordPanel));
  EXPECT_EQ(level.panel().newRecordPlayerName->text(), "Rita");
}

TEST(Defeat, TextsAndUndoToPlayOn) {
  MapData m = BlankMap(10, 10);
  At(m).tank(1, 1) = tank::kPlayer;
  At(m).ground(1, 2) = ground::kWater;
  At(m).block(3, 4) = block::kRedBomb;
  At(m).tank(3, 5) = tank::kBeaconOther;  // friendly beacon beside the bomb
  OutcomeLevel level(m);
  const auto& texts = level.panel().defeatTexts;
  ASSERT_EQ(texts.size(), 2u);

  level.Play("U");  // into the water
  ASSERT_TRUE(level.Defeated());
  EXPECT_TRUE(texts[0]->activeSelf());
  EXPECT_FALSE(texts[1]->activeSelf());
  EXPECT_EQ(texts[0]->GetComponent<Label>()->text, "Your tank was destroyed.");
  EXPECT_TRUE(level.board().off);

  level.Play("Z");  // undo from the defeat panel reopens the level
  EXPECT_FALSE(level.Defeated());
  EXPECT_FALSE(level.board().off);
  EXPECT_TRUE(level.tank().gameObject()->activeSelf());

  // Shoot the bomb beside the friendly beacon: the other reason, alone.
  level.Play("RRRUF");
  ASSERT_TRUE(level.Defeated());
  EXPECT_FALSE(texts[0]->activeSelf());
  EXPECT_TRUE(texts[1]->activeSelf());
  EXPECT_EQ(texts[1]->GetComponent<Label>()->text, "An allied beacon was destroyed.");
  ButtonNamed(level, "Defeat undo")->Click();
  level.Step();
  EXPECT_FALSE(level.Defeated());
}

TEST(Defeat, NotWhileAnUndoIsShown) {
  OutcomeLevel level(OneShotWin());
  level.board().UndoMove(-1);
  level.board().Defeat(0);
  EXPECT_FALSE(level.Defeated());
  EXPECT_FALSE(level.board().off);
}

TEST(Panel, RestartAsksFirstAndQuitLeaves) {
  OutcomeLevel level(TwoBots());
  level.scene().FindObjectOfType<OutcomeKeys>()->keyboard = true;
  level.Play("F");
  level.host().PressKey(Key::R);
  level.Step();
  ASSERT_TRUE(level.Showing(level.panel().restartConfirmPanel));
  EXPECT_EQ(level.board().shots, 1) << "nothing restarted yet";
  ButtonNamed(level, "Restart no")->Click();
  EXPECT_FALSE(level.Showing(level.panel().restartConfirmPanel));
  EXPECT_FALSE(level.board().paused);
  // The pause menu's restart asks too, in place of the menu.
  level.board().Pause();
  ButtonNamed(level, "Restart")->Click();
  EXPECT_FALSE(level.Showing(level.panel().menuPanels[0]));
  ASSERT_TRUE(level.Showing(level.panel().restartConfirmPanel));
  ButtonNamed(level, "Restart yes")->Click();
  level.Step(3);
  EXPECT_EQ(level.host().engine().screenNumber(), kLevelPlayerScreen);
  EXPECT_EQ(level.board().shots, 0) << "a fresh start";
  EXPECT_EQ(level.board().enemies, 2);

  level.board().QuitMap();
  level.Step();
  EXPECT_EQ(level.host().engine().screenNumber(), 0);
}

TEST(Panel, UndoRedoKeysAndButtons) {
  // Three moves up from y 1, two undos by the panel's button: the tank
  // stands at y 2 with one undo and two redos to go.
  struct Case {
    const char* name;
    std::vector<Key> held;
    Key key;
    int y;
  };
  const Case cases[] = {
      {"U undoes", {}, Key::U, 1},
      {"Backspace undoes", {}, Key::Backspace, 1},
      {"Ctrl+Z undoes", {Key::LeftCtrl}, Key::Z, 1},
      {"Ctrl+Y redoes", {Key::LeftCtrl}, Key::Y, 3},
      {"Shift+U redoes", {Key::RightShift}, Key::U, 3},
      {"Z alone does nothing", {}, Key::Z, 2},
      {"Y alone does nothing", {}, Key::Y, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData m = BlankMap(10, 10);
    At(m).tank(1, 1) = tank::kPlayer;
    OutcomeLevel level(m);
    level.scene().FindObjectOfType<OutcomeKeys>()->keyboard = true;
    level.Play("UUU");
    ButtonNamed(level, "Undo button")->Click();
    ButtonNamed(level, "Undo button")->Click();
    ASSERT_EQ(level.tank().gameObject()->position().y, 2);
    EXPECT_EQ(level.UndoText(), "x1");
    EXPECT_EQ(level.RedoText(), "x2");
    for (Key k : c.held) level.host().input().FeedKey(k, true);
    level.host().PressKey(c.key);
    for (Key k : c.held) level.host().input().FeedKey(k, false);
    level.Step();
    EXPECT_EQ(level.tank().gameObject()->position().y, c.y);
  }
}

TEST(Panel, UndoAndRedoRepeatWhileHeld) {
  // Eight moves up (the tank starts facing up); then undo or redo held for a while, by button or key,
  // acts at 0, 0.4, 0.8, 1.2 ... s as a held direction does, and stops
  // when released.
  struct Case {
    const char* name;
    bool button;
    int direction;
    Key key;
    double seconds;
    int steps;
  };
  const Case cases[] = {
      {"the undo button, tapped", true, -1, Key::Unknown, 0.1, 1},
      {"the undo button, held 1.3 s", true, -1, Key::Unknown, 1.3, 4},
      {"the redo button, held 0.9 s", true, 1, Key::Unknown, 0.9, 3},
      {"U held 0.5 s", false, -1, Key::U, 0.5, 2},
      {"Shift+U held 2.3 s", false, 1, Key::U, 2.3, 7},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    MapData m = BlankMap(10, 10);
    At(m).tank(1, 0) = tank::kPlayer;
    OutcomeLevel level(m);
    auto* keys = level.scene().FindObjectOfType<OutcomeKeys>();
    keys->keyboard = true;
    level.Play("UUUUUUUU");
    ASSERT_EQ(level.tank().gameObject()->position().y, 8);
    if (c.direction > 0) {
      for (int k = 0; k < 8; ++k) ButtonNamed(level, "Undo button")->Click();
      ASSERT_EQ(level.tank().gameObject()->position().y, 0);
    }
    const float startY = level.tank().gameObject()->position().y;
    Button* b = ButtonNamed(level, c.direction < 0 ? "Undo button" : "Redo button");
    const bool shift = !c.button && c.direction > 0;
    if (c.button) b->PointerDown();
    else {
      if (shift) level.host().input().FeedKey(Key::LeftShift, true);
      level.host().input().FeedKey(c.key, true);
    }
    const int64_t start = level.host().clock().NowMicros();
    while (level.host().clock().NowMicros() - start < static_cast<int64_t>(c.seconds * 1e6)) level.Step();
    if (c.button) {
      b->PointerUp();
      b->Click();  // the release over the button is a click too: it must not act again
    } else {
      level.host().input().FeedKey(c.key, false);
      if (shift) level.host().input().FeedKey(Key::LeftShift, false);
    }
    level.Step(90);
    EXPECT_EQ(level.tank().gameObject()->position().y, startY + static_cast<float>(c.direction * c.steps));
    EXPECT_EQ(keys->heldDirection(), 0);
  }
}

TEST(Records, AnUnreadableMapFileIsNotReplaced) {
  MapData m = OneShotWin();
  OutcomeLevel level(m);
  const std::string path = SaveSystem::MapReadPath(level.services(), 1, false);
  std::filesystem::remove(path);
  level.Play("F");
  ASSERT_TRUE(level.Showing(level.panel().newRecordPanel));
  EXPECT_FALSE(std::filesystem::exists(path)) << "no default map written in its place";
  level.board().SaveNewRecord();
  EXPECT_FALSE(std::filesystem::exists(path));
}

namespace {

// Nothing could act on a board without the player's tank: the screen says
// so at once, and its button leads back to the menu.
TEST(Panel, AMapWithoutAPlayerTankSaysSo) {
  MapData m = BlankMap(10, 10);
  At(m).tank(4, 4) = tank::kEnemyTank;
  gb::testing::LevelHost level(m);  // it would never settle
  level.Step();
  GameObject* notice = level.scene().FindObjectByName("No player tank panel", true);
  ASSERT_NE(notice, nullptr);
  EXPECT_TRUE(notice->activeInHierarchy());
  const GameObject* text = level.scene().FindObjectByName("No player tank");
  ASSERT_NE(text, nullptr);
  EXPECT_EQ(text->GetComponent<Label>()->text, "This map has no player tank");
  level.scene().FindObjectByName("No player tank menu")->GetComponent<Button>()->Click();
  level.Step(3);
  EXPECT_EQ(level.host().engine().screenNumber(), 0);

  OutcomeLevel played(OneShotWin());
  played.Step();
  EXPECT_FALSE(played.scene().FindObjectByName("No player tank panel", true)->activeInHierarchy());
}

}  // namespace
