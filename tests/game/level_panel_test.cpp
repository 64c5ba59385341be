// The level player's panels and dialogs as the player meets them: their
// texts in both languages, the end panels' figures, the dim layer behind a
// dialog, and Enter and Escape on each dialog.

#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>
#include <vector>

#include "data/codes.hpp"
#include "data/data.hpp"
#include "engine/engine.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "engine/ui/input_field.hpp"
#include "i18n/language.hpp"
#include "i18n/translation.hpp"
#include "outcome_level.hpp"
#include "screens/level_player/level_texts.hpp"

using namespace gb;
using namespace gbtest;

namespace {


// The level with the widget system routing the pointer and the keys, and a
// keyboard (so the level's own keys work too).
class PanelLevel : public gb::testing::LevelHost {
 public:
  explicit PanelLevel(MapData map, const std::string& language = "")
      : LevelHost(std::move(map), 0, WithKeys(), language) {
    events_.Install(host().engine());
    Settle();
  }
  static HeadlessHost::Options WithKeys() {
    HeadlessHost::Options o;
    o.device.keyboard = true;
    return o;
  }
  GameObject* Named(const std::string& name) { return scene().FindObjectByName(name, true); }
  bool Showing(const std::string& name) {
    GameObject* o = Named(name);
    return o && o->activeInHierarchy();
  }
  // The player's tap over the widget's centre.
  void Tap(const std::string& name) {
    GameObject* o = Named(name);
    ASSERT_NE(o, nullptr) << name;
    const Vec2 screen = host().engine().screenSize();
    const UiPlacement p = PlaceWidget(o, screen);
    host().Click(CanvasToScreen(*CanvasOf(o), p.rect.center(), screen));
    Step();
  }
  void Press(Key k) {
    host().PressKey(k);
    Step();
  }
  void Fire() {
    GiveAction(dir::kFire);
    Settle();
    ASSERT_TRUE(host().StepUntil([&] { return LevelEnded(scene()); }, 300));
    Step();
  }
  std::string Text(const std::string& name) {
    GameObject* o = Named(name);
    Label* l = o ? o->GetComponent<Label>() : nullptr;
    return l ? l->text : "?";
  }
  EventSystem& events() { return events_; }

 private:
  EventSystem events_;
};

TEST(LevelTexts, NoCaptionStaysEnglishInPortuguese) {
  // Every English text of the two tables the screen reads, but those that
  // read the same in Portuguese ("Menu").
  std::set<std::string> english;
  for (const TextTable* table : {&Language::Game(), &LevelTexts()})
    for (const auto& [id, texts] : table->entries())
      if (texts.size() >= 2 && !texts[0].empty() && texts[0] != texts[1]) english.insert(texts[0]);
  for (bool testPlay : {false, true}) {
    SCOPED_TRACE(testPlay ? "test play" : "play");
    PanelLevel level(OneShotWin(), "Português");
    if (testPlay) {
      Data::Instance().testPlay = true;
      level.host().engine().OpenScreen(kLevelPlayerScreen);
      level.Step(2);
    }
    int labels = 0;
    for (Label* l : level.scene().FindObjectsOfType<Label>(true)) {
      ++labels;
      EXPECT_EQ(english.count(l->text), 0u) << l->gameObject()->name << ": \"" << l->text << "\"";
    }
    EXPECT_GT(labels, 40);
    EXPECT_EQ(level.Text("Quit caption"), testPlay ? "Voltar ao editor" : "Sair");
  }
  Data::Instance().testPlay = false;
}

// The side column's rows of one group at one size: the largest, up to the
// group's own, at which the longest of them fits its row (headless, a
// character is 0.55 of the size wide), also where a narrow window shrinks
// the column (its rows get narrower, their text keeps its size).
TEST(SideColumn, RowsOfAGroupShareTheSizeTheLongestFits) {
  struct Group {
    float size;
    std::vector<const char*> rows;
  };
  const Group groups[] = {{18, {"Author", "Difficulty", "Best", "Record caption"}},
                          {20, {"Energy", "Gas", "Enemies", "Beacons"}},
                          {22, {"Menu button caption", "Skip button caption"}},
                          {24, {"Undo button caption", "Redo button caption"}},
                          {22, {"Undo amount", "Redo amount"}}};
  PanelLevel level(OneShotWin(), "Português");
  bool shrunk = false, shared = false;
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{800, 600}}) {
    level.host().engine().SetScreenSize(screen);
    level.Step(2);
    shrunk |= level.Named("Side column")->localScale().x < 0.99f;
    for (const Group& g : groups) {
      const Label* first = level.Named(g.rows[0])->GetComponent<Label>();
      float widest = 0;
      for (const char* name : g.rows) {
        const Label* l = level.Named(name)->GetComponent<Label>();
        const std::string what = std::to_string(static_cast<int>(screen.x)) + " \"" + l->text + "\"";
        EXPECT_EQ(l->fontSize, first->fontSize) << what;
        const float room = PlaceWidget(l->gameObject(), screen).rect.w;
        const float width = 0.55f * l->fontSize * static_cast<float>(utf8::Length(l->text));
        EXPECT_LE(width, room + 0.5f) << what;
        widest = std::max(widest, width / room);
      }
      // Smaller than the group's own size only as far as the longest needs.
      if (first->fontSize < g.size) {
        shared = true;
        EXPECT_GT(widest, 0.95f) << screen.x << " " << g.rows[0];
      }
    }
  }
  EXPECT_TRUE(shrunk) << "a window that shrinks the column";
  EXPECT_TRUE(shared) << "a Portuguese row that sets its group's size";
}

TEST(EndPanels, SayVictoryAndSetTheAttemptAgainstTheBest) {
  // The win takes 0 moves and 1 shot.
  struct Case {
    int rmoves, rshots;
    const char* holder;
    const char* language;
    bool newRecord;
    const char *title, *figures, *best;
  };
  const Case cases[] = {
      {0, 0, "", "English", true, "Victory!", "Moves / shots: 0 / 1", "Best: -"},
      {5, 5, "Rita", "English", true, "Victory!", "Moves / shots: 0 / 1", "Best: 5/5 - Rita"},
      {0, 1, "Rita", "English", false, "Victory!", "Moves / shots: 0 / 1", "Best: 0/1 - Rita"},
      {0, 0, "", "Português", true, "Vitória!", "Movimentos / disparos: 0 / 1", "Melhor: -"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.rmoves << "/" << c.rshots << " " << c.language);
    MapData m = OneShotWin();
    m.mapRecordMovement = c.rmoves;
    m.mapRecordShoots = c.rshots;
    m.mapRecordPlayerName = c.holder;
    PanelLevel level(m, c.language);
    EXPECT_EQ(level.panel().bestRecord->text, c.best) << "the side panel shows the same best";
    level.Fire();
    const std::string panel = c.newRecord ? "New record panel" : "Victory panel";
    ASSERT_TRUE(level.Showing(panel));
    EXPECT_FALSE(level.Showing(c.newRecord ? "Victory panel" : "New record panel"));
    GameObject* p = level.Named(panel);
    auto text = [&](const std::string& child) {
      for (Label* l : p->GetComponentsInChildren<Label>(true))
        if (l->gameObject()->name == child) return l->text;
      return std::string("?");
    };
    EXPECT_EQ(text("Victory"), c.title);
    EXPECT_EQ(text(c.newRecord ? "New record figures" : "Victory figures"), c.figures);
    EXPECT_EQ(text(c.newRecord ? "New record best" : "Victory best"), c.best);
  }
}

TEST(EndPanels, EnterInTheNameFieldSavesTheRecord) {
  enum class Way { Tapped, TypedAtOnce, SetByCode };
  for (Way way : {Way::Tapped, Way::TypedAtOnce, Way::SetByCode}) {
    SCOPED_TRACE(way == Way::Tapped ? "tapped, then typed" : way == Way::TypedAtOnce ? "typed as the panel opened" : "set, no typing");
    Data::Reset();
    PanelLevel level(OneShotWin());
    level.Fire();
    ASSERT_TRUE(level.Showing("New record panel"));
    level.Step();
    // The panel asks for a name: its field has the keys without a tap.
    EXPECT_TRUE(level.panel().newRecordPlayerName->editing());
    EXPECT_TRUE(level.panel().newRecordPlayerName->focused);
    if (way == Way::SetByCode) {
      level.panel().newRecordPlayerName->SetText("Tess");
    } else {
      if (way == Way::Tapped) level.Tap("Record name");
      ASSERT_TRUE(level.panel().newRecordPlayerName->editing());
      level.host().input().FeedText("Tess");
      level.Step();
    }
    level.Press(Key::Enter);
    level.Step();
    EXPECT_EQ(level.host().engine().screenNumber(), 0);
    EXPECT_EQ(Data::Instance().lastPlayerName, "Tess");
    MapData stored;
    stored.LoadMap(level.services(), 1, false);
    EXPECT_EQ(stored.mapRecordPlayerName, "Tess");
  }
}

TEST(Dialogs, TheDimLayerKeepsTheBoardAndTheSideButtonsOut) {
  PanelLevel level(OneShotWin());
  EXPECT_FALSE(level.Showing("Dim"));
  // Every menu panel (the skip dialog the ads add too) and end panel stands
  // in the dialogs layer, over the dim backdrop.
  LevelPanelWidgets& w = level.panel();
  ASSERT_GE(w.menuPanels.size(), 4u);
  for (const GameObject* p : w.menuPanels) EXPECT_EQ(p->parent(), w.dialogs) << p->name;
  for (const GameObject* p : {w.victoryPanel, w.newRecordPanel, w.defeatPanel}) EXPECT_EQ(p->parent(), w.dialogs) << p->name;
  level.Press(Key::Escape);
  ASSERT_TRUE(level.Showing("Pause menu"));
  EXPECT_TRUE(level.Showing("Dim"));
  // The side column's restart and the pad's fire do nothing behind it.
  level.Tap("Restart button");
  EXPECT_FALSE(level.Showing("Restart confirm panel"));
  EXPECT_TRUE(level.Showing("Pause menu"));
  level.Tap("Fire");
  EXPECT_EQ(level.board().shots, 0);
  // Tab reaches the menu's buttons only.
  level.Press(Key::Tab);
  ASSERT_NE(level.events().focused(), nullptr);
  for (Selectable* s : level.events().navigationOrder())
    EXPECT_EQ(CanvasOf(s->gameObject()), CanvasOf(level.Named("Pause menu"))) << s->gameObject()->name;
  // Closed, the side column works again.
  level.Press(Key::Escape);
  level.Press(Key::Escape);
  EXPECT_FALSE(level.Showing("Pause menu"));
  EXPECT_FALSE(level.Showing("Dim"));
  level.Tap("Restart button");
  EXPECT_TRUE(level.Showing("Restart confirm panel"));
  EXPECT_TRUE(level.Showing("Dim"));
}

TEST(Dialogs, EnterPressesTheDefaultAndEscapeCancels) {
  struct Case {
    const char* name;
    Key key;
    const char* open;   // the panel shown after the key, or "" for none
    bool restarted;     // the level was started again
    int screen;
  };
  const Case cases[] = {
      {"pause menu, Enter resumes", Key::Enter, "", false, 2},
      {"pause menu, Escape closes", Key::Escape, "", false, 2},
      {"hint page, Enter goes back", Key::Enter, "Pause menu", false, 2},
      {"restart question, Enter restarts", Key::Enter, "", true, 2},
      {"restart question, Escape cancels", Key::Escape, "", false, 2},
      {"defeat, Enter undoes", Key::Enter, "", false, 2},
      {"victory, Enter leaves", Key::Enter, "", false, 0},
      {"victory, Escape leaves", Key::Escape, "", false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string name = c.name;
    MapData m = OneShotWin();
    m.mapRecordMovement = 0;
    m.mapRecordShoots = 1;  // a win is not a new record: the victory panel
    if (name.rfind("defeat", 0) == 0) At(m).ground(1, 2) = ground::kWater;
    PanelLevel level(m);
    level.board().gameObject()->name = "Board before";
    if (name.rfind("pause", 0) == 0) {
      level.Press(Key::Escape);
    } else if (name.rfind("hint", 0) == 0) {
      level.Press(Key::Escape);
      level.Tap("Map hint");
      ASSERT_TRUE(level.Showing("Hint panel"));
    } else if (name.rfind("restart", 0) == 0) {
      level.Tap("Restart button");
      ASSERT_TRUE(level.Showing("Restart confirm panel"));
    } else if (name.rfind("defeat", 0) == 0) {
      level.GiveAction(dir::kUp);
      ASSERT_TRUE(level.host().StepUntil([&] { return level.Showing("Defeat panel"); }, 300));
    } else {
      level.Fire();
      ASSERT_TRUE(level.Showing("Victory panel"));
    }
    level.Press(c.key);
    level.Step();
    ASSERT_EQ(level.host().engine().screenNumber(), c.screen);
    if (c.screen != 2) continue;
    EXPECT_EQ(level.board().gameObject()->name != "Board before", c.restarted);
    for (const char* panel : {"Pause menu", "Hint panel", "Restart confirm panel", "Defeat panel", "Victory panel"})
      EXPECT_EQ(level.Showing(panel), std::string(c.open) == panel) << panel;
    EXPECT_EQ(level.Showing("Dim"), *c.open != 0);
    if (name.rfind("defeat", 0) == 0) {
      EXPECT_FALSE(level.board().off) << "play goes on after the undo";
      EXPECT_EQ(level.board().moves, 0);
    }
  }
}

TEST(Dialogs, NoRestartQuestionOverAnEndPanel) {
  MapData m = OneShotWin();
  m.mapRecordShoots = 1;
  PanelLevel level(m);
  level.Fire();
  ASSERT_TRUE(level.Showing("Victory panel"));
  level.board().AskRestartLevel();  // the side column's button, were it reachable
  level.Press(Key::R);
  EXPECT_FALSE(level.Showing("Restart confirm panel"));
  EXPECT_TRUE(level.Showing("Victory panel"));
  EXPECT_TRUE(level.board().paused || level.board().off);
}

}  // namespace
