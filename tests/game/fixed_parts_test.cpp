// The solver saves only the part of the level player's board that play can
// change, and shares with the screen last restored whatever has not changed
// since. Restoring such a save must give the very board a whole one gives:
// two sessions play the same random branches, one backtracking with the
// solver's saves and one with whole, unshared ones, and agree at every step.

#include <gtest/gtest.h>

#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "board/board_object.hpp"
#include "engine/audio.hpp"
#include "engine/physics.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/rect_transform.hpp"
#include "level_fixture.hpp"
#include "movement/block_mover.hpp"
#include "movement/button_input.hpp"
#include "movement/tank_animation.hpp"
#include "movement/tank_controller.hpp"
#include "screens/level_player/outcome_keys.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "rules/tank_ai.hpp"
#include "screens/level_player/level_layout.hpp"
#include "screens/level_player/level_panel_widgets.hpp"
#include "session/replay_session.hpp"
#include "solver/fixed_parts.hpp"
#include "solver/state_key.hpp"

namespace gb::testing {
namespace {

// The components of the board's saves whose copies are shared between
// saved screens. An == that a member makes the compiler delete would
// quietly stop the sharing; this says so at compile time.
static_assert(kSharesSavedCopies<Graphic>, "Graphic");
static_assert(kSharesSavedCopies<Selectable>, "Selectable");
static_assert(kSharesSavedCopies<BoardObject>, "BoardObject");
static_assert(kSharesSavedCopies<MapPlayer>, "MapPlayer");
static_assert(kSharesSavedCopies<GameFlow>, "GameFlow");
static_assert(kSharesSavedCopies<MapData>, "MapData");
static_assert(kSharesSavedCopies<TileLayer>, "TileLayer");
static_assert(kSharesSavedCopies<SpriteRenderer>, "SpriteRenderer");
static_assert(kSharesSavedCopies<Label>, "Label");
static_assert(kSharesSavedCopies<Image>, "Image");
static_assert(kSharesSavedCopies<Button>, "Button");
static_assert(kSharesSavedCopies<InputField>, "InputField");
static_assert(kSharesSavedCopies<RectTransform>, "RectTransform");
static_assert(kSharesSavedCopies<Canvas>, "Canvas");
static_assert(kSharesSavedCopies<AudioSource>, "AudioSource");
static_assert(kSharesSavedCopies<CircleCollider>, "CircleCollider");
static_assert(kSharesSavedCopies<Block>, "Block");
static_assert(kSharesSavedCopies<BlockMover>, "BlockMover");
static_assert(kSharesSavedCopies<TankController>, "TankController");
static_assert(kSharesSavedCopies<TankAnimation>, "TankAnimation");
static_assert(kSharesSavedCopies<TankAI>, "TankAI");
static_assert(kSharesSavedCopies<ButtonInput>, "ButtonInput");
static_assert(kSharesSavedCopies<OutcomeKeys>, "OutcomeKeys");
static_assert(kSharesSavedCopies<LevelLayout>, "LevelLayout");
static_assert(kSharesSavedCopies<LevelPanelWidgets>, "LevelPanelWidgets");

// Everything ReadBoard reports (what the replay prints), the state key and
// the session's frame count.
std::string Describe(ReplaySession& session) {
  Scene& scene = session.scene();
  const ReplayResult r = ReadBoard(scene);
  std::ostringstream out;
  out << r.outcome << " ended " << LevelEnded(scene) << " m" << r.moves << " s" << r.shots << " g" << r.gas << " e"
      << r.energy << " " << r.infiniteGas << r.infiniteEnergy << " en" << r.enemies << " b" << r.beacons << " p"
      << r.player.x << "," << r.player.y << "," << r.player.facing << "," << r.player.active << " " << r.sizeX << "x"
      << r.sizeY << " f" << session.frames() << " " << r.error << "\n";
  for (int g : r.grounds) out << g << ",";
  out << "\n";
  for (int w : r.walls) out << w << ",";
  out << "\n";
  for (const ReplayObject& o : r.objects) out << o.tag << o.code << "@" << o.x << "," << o.y << o.active << " ";
  StateKeyReader reader(scene);
  const StateKey k = reader.Read();
  out << "\n" << k.terrain.size() << ":" << k.objects.size() << ":" << (k.terrain + k.objects);
  return out.str();
}

struct Side {
  ReplaySession session;
  std::vector<SceneSnapshot> saved;
  // The solver's way: a save shares with the snapshot last restored what
  // has not changed since.
  bool share = false;
  std::size_t restoredFrom = SIZE_MAX;
  std::size_t sharedRecords = 0, ownRecords = 0;
  BoardSaves saves;

  explicit Side(const MapData& map, bool partial) : share(partial) {
    std::string why;
    EXPECT_TRUE(session.Install(map, &why)) << why;
    session.Open();
    session.scene().FindObjectOfType<MapPlayer>()->undo.keepHistory = false;  // as the solver plays
    session.Settle();
    if (partial) {
      std::string why;
      EXPECT_TRUE(saves.Prepare(session, &why)) << why;
    }
  }
  // Into slot `i` (a new one at the end), reusing what the slot holds.
  void Save(std::size_t i) {
    if (i == saved.size()) saved.emplace_back();
    std::string why;
    const SceneSnapshot* base = share && restoredFrom < saved.size() ? &saved[restoredFrom] : nullptr;
    ASSERT_TRUE(session.scene().SaveInto(saved[i], &why, base)) << why;
    sharedRecords += saved[i].sharedRecords();
    ownRecords += saved[i].objectCount() - saved[i].sharedRecords();
  }
  void Restore(std::size_t i) {
    if (share) {
      saves.Restore(saved[i]);
    } else {
      session.scene().Restore(saved[i]);
      session.MarkSettled();
    }
    restoredFrom = i;
  }
};

const Layers kMaps[] = {
    // Lasers and mirrors, enemy tanks, crates, a heavy crate and bombs.
    {.walls = {"........", "..7..8..", "........", "...1....", ".5....6.", "........"},
     .blocks = {"........", "....1...", ".5......", "......a.", "..2.....", "........"},
     .tanks = {"2.......", "........", ".......2", "........", "........", "...1...."}},
    // Ice, conveyors, water, an ice bomb, breakable and rusty walls.
    {.grounds = {"aaaa....", "aaaa.ii.", "....1111", "..l.....", "..l..bb.", "........"},
     .walls = {"...r....", "........", "........", "......9.", "........", "........"},
     .blocks = {"........", ".1......", "........", "..1..f..", "........", "........"},
     .tanks = {".......2", "........", "........", "........", "........", "1......."}},
    // Crates to push into water and onto ice, an enemy behind a mirror.
    {.grounds = {"......", ".11...", "..aa..", "......", "......"},
     .walls = {"....8.", "......", "......", ".1....", "......"},
     .blocks = {"......", "......", ".1..2.", "...1..", "......"},
     .tanks = {"...2..", "......", "......", "......", "1....."}}};

TEST(FixedParts, PartialSavesRestoreTheSameBoardAsWholeOnes) {
  int compared = 0, ended = 0;
  std::size_t sharedRecords = 0, ownRecords = 0;
  for (std::size_t m = 0; m < std::size(kMaps); ++m) {
    SCOPED_TRACE("map " + std::to_string(m));
    const MapData map = MakeMap(kMaps[m]);
    Side part(map, true), whole(map, false);
    part.sharedRecords = sharedRecords;
    part.ownRecords = ownRecords;
    ASSERT_EQ(Describe(part.session), Describe(whole.session));
    part.Save(0);
    whole.Save(0);
    std::mt19937 rng(static_cast<unsigned>(17 + m));
    constexpr std::size_t kSlots = 24;
    for (int branch = 0; branch < 150; ++branch) {
      const std::size_t from = rng() % part.saved.size();
      part.Restore(from);
      whole.Restore(from);
      ASSERT_EQ(Describe(part.session), Describe(whole.session)) << "after restoring slot " << from;
      bool over = false;
      for (int step = 0; step < 4 && !over; ++step) {
        const int action = static_cast<int>(rng() % 5);
        part.session.GiveAction(action);
        whole.session.GiveAction(action);
        ASSERT_EQ(part.session.Settle(), whole.session.Settle());
        ASSERT_EQ(Describe(part.session), Describe(whole.session)) << "branch " << branch << " step " << step;
        ++compared;
        over = LevelEnded(whole.session.scene());
      }
      if (over) {
        ++ended;
        continue;
      }
      // Keep the state: a new slot, or over an old one (reusing its storage).
      const std::size_t to = part.saved.size() < kSlots ? part.saved.size() : rng() % kSlots;
      part.Save(to);
      whole.Save(to);
    }
    sharedRecords = part.sharedRecords;
    ownRecords = part.ownRecords;
    // What is left out of the saves (faded laser pictures kept for reuse)
    // does not pile up across restores.
    EXPECT_LT(part.session.scene().objects().size(), whole.session.scene().objects().size() + 150);
  }
  EXPECT_GT(compared, 1000);
  EXPECT_GT(sharedRecords, ownRecords) << "most of a save should be shared with the one restored";
  EXPECT_GT(ended, 10) << "the branches should reach victories and defeats too";
}

}  // namespace
}  // namespace gb::testing
