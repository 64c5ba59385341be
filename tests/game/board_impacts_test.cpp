// What the rules tell the screen about impacts (and when they say nothing),
// and the level screen's pictures and sounds of them: they change nothing
// the rules decide, the shake leaves the board where it was, and the switch
// in the preferences turns the shake and flash off.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "data/codes.hpp"
#include "engine/audio.hpp"
#include "engine/camera.hpp"
#include "outcome_level.hpp"
#include "screens/level_player/board_impacts.hpp"

using namespace gb;
using namespace gbtest;

namespace {

// Writes down what it is told, one line per event.
class Recorder : public BoardEffects {
 public:
  std::vector<std::string> events;
  void Destroyed(Vec2i c, Impact what, int code) override {
    static const char* const kNames[] = {"tank", "turret", "block", "beacon"};
    Note(std::string("destroyed ") + kNames[static_cast<int>(what)] + " " + std::to_string(code), c);
  }
  void Blast(Vec2i c, bool ice) override { Note(ice ? "ice blast" : "blast", c); }
  void WallBroken(Vec2i c, int code, TileId shown) override {
    Note("wall " + std::to_string(code) + (shown ? " shown" : " unseen"), c);
  }
  void PlayerStepped(Vec2i c) override { Note("step", c); }
  std::vector<std::string> Sorted() const {
    std::vector<std::string> s = events;
    std::sort(s.begin(), s.end());
    return s;
  }

 private:
  void Note(const std::string& what, Vec2i c) {
    events.push_back(what + " at " + std::to_string(c.x) + "," + std::to_string(c.y));
  }
};

// Two red bombs in a chain, and what stands in their blasts: a turret, a
// glass block, a rusty and a brick wall, reinforced metal, an enemy tank and
// an enemy beacon. The player's tank fires up at the first bomb.
MapData Chain() {
  MapData m = BlankMap(10, 10);
  At a{m};
  a.tank(1, 1) = tank::kPlayer;
  a.block(1, 5) = block::kRedBomb;
  a.block(2, 6) = block::kRedBomb;  // in the first blast: the chain's second
  a.tank(0, 5) = tank::kEnemyTurret;
  m.turretInfo1 = m.turretInfo2 = m.turretInfo3 = m.turretInfo4 = {0};
  a.block(2, 4) = 8;  // glass
  a.wall(2, 5) = wall::kRusty;
  a.wall(3, 6) = wall::kBreakablePlain;
  a.wall(1, 7) = wall::kReinforced;  // only damaged
  a.tank(3, 7) = tank::kEnemyTank;
  a.tank(3, 5) = tank::kBeacon;  // enemy, lit
  return m;
}

TEST(BoardImpacts, TheRulesTellWhatBlewUpWhere) {
  struct Case {
    const char* name;
    MapData map;
    const char* actions;
    std::vector<std::string> events;
  };
  MapData walk = BlankMap(10, 10);
  At(walk).tank(1, 1) = tank::kPlayer;
  MapData shots = BlankMap(10, 10);
  At(shots).tank(1, 1) = tank::kPlayer;
  At(shots).wall(1, 3) = wall::kBreakablePlain;
  At(shots).tank(1, 6) = tank::kFriendlyTank;
  MapData ice = BlankMap(10, 10);
  At(ice).tank(1, 1) = tank::kPlayer;
  At(ice).block(1, 5) = block::kIceBomb;
  MapData gate = BlankMap(10, 10);
  At(gate).tank(1, 1) = tank::kPlayerBot;
  At(gate).wall(2, 2) = wall::kGate;
  const Case cases[] = {
      {"a chain of blasts",
       Chain(),
       "F",
       {"blast at 1,5", "blast at 2,6", "destroyed beacon 0 at 3,5", "destroyed block 8 at 2,4",
        "destroyed tank 0 at 3,7", "destroyed turret 0 at 0,5", "wall 27 shown at 3,6", "wall 9 shown at 2,5"}},
      {"a wall, then a tank, by the laser", shots, "FF", {"destroyed tank 0 at 1,6", "wall 27 shown at 1,3"}},
      {"an ice bomb", ice, "F", {"ice blast at 1,5"}},
      {"steps, not turns", walk, "UURU", {"step at 1,2", "step at 1,3"}},
      {"a gate the bot opens", gate, "F", {"wall 22 shown at 2,2"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    OutcomeLevel level(c.map);
    Recorder told;
    level.board().effects = &told;
    level.Play(c.actions);
    std::vector<std::string> want = c.events;
    std::sort(want.begin(), want.end());
    EXPECT_EQ(told.Sorted(), want);
    // Undone, nothing blows up again.
    told.events.clear();
    level.Play("ZY");
    EXPECT_TRUE(told.events.empty());
  }
}

// The level screen with its pictures plays letter for letter and frame for
// frame as the board without a screen does, with the shake on or off.
TEST(BoardImpacts, PicturesChangeNothingTheRulesDecide) {
  MapData shots = BlankMap(10, 10);
  At(shots).tank(1, 1) = tank::kPlayer;
  At(shots).wall(1, 3) = wall::kBreakablePlain;
  At(shots).tank(1, 6) = tank::kFriendlyTank;
  const std::pair<MapData, const char*> cases[] = {{Chain(), "F"}, {shots, "FZFFUU"}, {shots, "FFUU"}};
  for (const auto& [map, actions] : cases)
    for (const bool shake : {true, false}) {
      SCOPED_TRACE(::testing::Message() << actions << (shake ? " shaking" : " still"));
      const ReplayResult replayed = RunReplay(map, actions);
      ASSERT_EQ(replayed.error, "");
      OutcomeLevel level(map);
      BoardImpacts* impacts = level.scene().FindObjectOfType<BoardImpacts>();
      ASSERT_NE(impacts, nullptr);
      ASSERT_EQ(level.board().effects, impacts);
      impacts->screenShake = shake;
      level.Play(actions);
      const ReplayResult shown = ReadBoard(level.scene());
      EXPECT_EQ(shown.outcome, replayed.outcome);
      EXPECT_EQ(shown.objects.size(), replayed.objects.size());
      EXPECT_EQ(level.Picture(), (BoardPicture{replayed, {}}));
      EXPECT_EQ(static_cast<int64_t>(level.host().engine().frameCount()), replayed.frames);
      EXPECT_GT(impacts->picturesMade(), 0);
    }
}

TEST(BoardImpacts, TheShakeLeavesTheBoardWhereItWasAndTheSwitchTurnsItOff) {
  for (const bool shake : {true, false}) {
    SCOPED_TRACE(shake ? "shaking" : "still");
    OutcomeLevel level(Chain());
    BoardImpacts* impacts = level.scene().FindObjectOfType<BoardImpacts>();
    impacts->screenShake = shake;
    GameObject* camera = level.board().maincamera->gameObject();
    const Vec3 rest = camera->position();
    level.Act('F');
    int moved = 0;
    for (int i = 0; i < 60; ++i) {
      level.Step();
      if (camera->position() != rest) ++moved;
    }
    EXPECT_EQ(moved > 0, shake);
    EXPECT_EQ(camera->position(), rest);
    EXPECT_EQ(impacts->shakeLeft(), 0);
  }
}

TEST(BoardImpacts, StepsAndTheEndOfTheLevelAreHeard) {
  MapData m = BlankMap(10, 10);
  At(m).tank(1, 1) = tank::kPlayer;
  At(m).tank(1, 6) = tank::kEnemyTank;
  At(m).ground(2, 1) = ground::kWater;
  // The sting follows the end panel by a frame.
  auto plays = [](OutcomeLevel& level, const char* source) {
    level.Step(2);
    GameObject* o = level.scene().FindObjectByName(source);
    return o ? o->GetComponent<AudioSource>()->playCount() : -1;
  };
  OutcomeLevel won(m);
  won.Play("F");  // the enemy straight ahead
  EXPECT_TRUE(won.Won());
  EXPECT_EQ(plays(won, "Victory sting"), 1);
  EXPECT_EQ(plays(won, "Defeat sting"), 0);
  EXPECT_EQ(plays(won, "Step sound"), 0);

  OutcomeLevel lost(m);
  lost.Play("RR");  // a turn, then a step into the water
  EXPECT_TRUE(lost.Defeated());
  EXPECT_EQ(plays(lost, "Step sound"), 1);
  EXPECT_EQ(plays(lost, "Defeat sting"), 1);
  lost.Play("Z");  // undone and played on: lost again, heard again
  lost.Play("R");
  EXPECT_EQ(plays(lost, "Defeat sting"), 2);
  EXPECT_EQ(plays(lost, "Victory sting"), 0);
}

}  // namespace
