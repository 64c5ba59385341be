// Laser tracing: mirrors, notched and breakable walls, rotating mirrors,
// the crossed-cell rules and the step limit, shot from the player's tank.

#include <gtest/gtest.h>

#include <algorithm>
#include <tuple>

#include "combat_fixture.hpp"
#include "engine/sprite_batch.hpp"
#include "engine/sprite_renderer.hpp"

namespace gb::testing {
namespace {

const char kLetter[4] = {'D', 'U', 'R', 'L'};
constexpr Vec2i kDir[4] = {{0, -1}, {0, 1}, {1, 0}, {-1, 0}};

// A 10 x 10 board with a wall at (5, 5) and the player three cells before it,
// aimed so that its beam arrives moving `moving`.
struct Shot {
  explicit Shot(int wallCode, int moving) : level(Make(wallCode, moving)) {
    if (moving != dir::kUp) level.Act(kLetter[moving]);
    level.Fire();
  }
  static MapData Make(int wallCode, int moving) {
    MapData m = BlankMap(10, 10);
    Wall(m, 5, 5, wallCode);
    const Vec2i d = kDir[moving];
    Tank(m, 5 - 3 * d.x, 5 - 3 * d.y, tank::kPlayer);
    return m;
  }
  std::vector<int> HalfAnglesAt(Vec2i c) {
    std::vector<int> out;
    for (const auto& s : level.Segments())
      if (s.half && s.cell == c) out.push_back(s.angle);
    std::sort(out.begin(), out.end());
    return out;
  }
  CombatLevel level;
};

struct MirrorCase {
  int code;
  int moving;
  int reflectedTo;  // -1: struck from behind
  int entry, exit;  // half-segment angles when reflected
};

TEST(Laser, EveryMirrorOrientationReflectsTwoWaysAndStopsTwo) {
  const MirrorCase cases[] = {
      {wall::kMetalMirror0, dir::kUp, dir::kRight, 90, 180},   {wall::kMetalMirror0, dir::kLeft, dir::kDown, 180, 90},
      {wall::kMetalMirror0, dir::kDown, -1, 0, 0},             {wall::kMetalMirror0, dir::kRight, -1, 0, 0},
      {wall::kMetalMirror1, dir::kUp, dir::kLeft, 90, 0},      {wall::kMetalMirror1, dir::kRight, dir::kDown, 0, 90},
      {wall::kMetalMirror1, dir::kDown, -1, 0, 0},             {wall::kMetalMirror1, dir::kLeft, -1, 0, 0},
      {wall::kMetalMirror2, dir::kDown, dir::kLeft, 270, 0},   {wall::kMetalMirror2, dir::kRight, dir::kUp, 0, 270},
      {wall::kMetalMirror2, dir::kUp, -1, 0, 0},               {wall::kMetalMirror2, dir::kLeft, -1, 0, 0},
      {wall::kMetalMirror3, dir::kDown, dir::kRight, 270, 180}, {wall::kMetalMirror3, dir::kLeft, dir::kUp, 180, 270},
      {wall::kMetalMirror3, dir::kUp, -1, 0, 0},               {wall::kMetalMirror3, dir::kRight, -1, 0, 0},
  };
  for (const MirrorCase& c : cases) {
    SCOPED_TRACE("wall " + std::to_string(c.code) + " moving " + std::to_string(c.moving));
    Shot shot(c.code, c.moving);
    CombatLevel& l = shot.level;
    const Vec2i mirror{5, 5};
    const Vec2i before = mirror - kDir[c.moving];
    EXPECT_EQ(l.FullSegmentsAt(before), 1);
    EXPECT_EQ(l.FullSegmentsAt(mirror), 0) << "a mirror cell gets no full segment";
    if (c.reflectedTo >= 0) {
      const Vec2i after = mirror + kDir[c.reflectedTo];
      EXPECT_EQ(l.FullSegmentsAt(after), 1);
      EXPECT_EQ(l.FullSegmentsAt(after + kDir[c.reflectedTo]), 1) << "the reflected beam goes on";
      std::vector<int> want{c.entry, c.exit};
      std::sort(want.begin(), want.end());
      EXPECT_EQ(shot.HalfAnglesAt(mirror), want);
    } else {
      EXPECT_TRUE(shot.HalfAnglesAt(mirror).empty());
      for (int d = 0; d < 4; ++d) {
        const Vec2i n = mirror + kDir[d];
        EXPECT_EQ(l.FullSegmentsAt(n), n == before ? 1 : 0);
      }
    }
    EXPECT_EQ(l.Plays(0), 1);
    EXPECT_EQ(l.Plays(1), 1) << "a mirror that does not break rings, reflecting or not";
    l.Settle();
    EXPECT_EQ(l.wall(5, 5), c.code) << "fixed mirrors never change";
  }
}

TEST(Laser, RotatingMirrorTurnsOnlyWhenStruckFromBehind) {
  struct Case {
    int code, moving, becomes;
  };
  const Case cases[] = {
      {wall::kRotatingMirror0, dir::kDown, wall::kRotatingMirror1},
      {wall::kRotatingMirror0, dir::kRight, wall::kRotatingMirror3},
      {wall::kRotatingMirror1, dir::kDown, wall::kRotatingMirror0},
      {wall::kRotatingMirror1, dir::kLeft, wall::kRotatingMirror2},
      {wall::kRotatingMirror2, dir::kUp, wall::kRotatingMirror3},
      {wall::kRotatingMirror2, dir::kLeft, wall::kRotatingMirror1},
      {wall::kRotatingMirror3, dir::kUp, wall::kRotatingMirror2},
      {wall::kRotatingMirror3, dir::kRight, wall::kRotatingMirror0},
      // struck on its face: reflects, stays
      {wall::kRotatingMirror0, dir::kUp, wall::kRotatingMirror0},
      {wall::kRotatingMirror3, dir::kLeft, wall::kRotatingMirror3},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("wall " + std::to_string(c.code) + " moving " + std::to_string(c.moving));
    Shot shot(c.code, c.moving);
    EXPECT_EQ(shot.level.wall(5, 5), c.code) << "the turn waits for the board's queued actions";
    shot.level.Settle();
    EXPECT_EQ(shot.level.wall(5, 5), c.becomes);
  }
}

TEST(Laser, WallsByKindAndAxis) {
  struct Case {
    int code, moving;
    bool passes;     // a segment on the wall cell and the beam goes on
    bool breaks;     // the wall is gone once the board has applied its queue
    bool stopSound;  // slot 1
  };
  const Case cases[] = {
      {wall::kNotchedHorizontal, dir::kUp, true, false, false},
      {wall::kNotchedHorizontal, dir::kRight, false, false, true},
      {wall::kNotchedVertical, dir::kLeft, true, false, false},
      {wall::kNotchedVertical, dir::kDown, false, false, true},
      {wall::kBreakableNotchedHorizontal, dir::kRight, false, true, false},
      {wall::kBreakableNotchedHorizontal, dir::kDown, true, false, false},
      {wall::kBreakableNotchedVertical, dir::kUp, false, true, false},
      {wall::kBreakableNotchedVertical, dir::kRight, true, false, false},
      {wall::kNotchedOpen, dir::kRight, true, false, false},
      {wall::kSpecial, dir::kUp, true, false, false},
      {wall::kMetal, dir::kRight, false, false, true},
      {wall::kReinforced, dir::kUp, false, false, true},
      {wall::kGate, dir::kLeft, false, false, true},
      {wall::kFrozenMetal, dir::kDown, false, false, true},
      {wall::kRusty, dir::kRight, false, true, false},
      {wall::kBreakableIce, dir::kUp, false, true, false},
      {wall::kBreakablePlain, dir::kLeft, false, true, false},
      {wall::kBreakableIceSecond, dir::kDown, false, true, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE("wall " + std::to_string(c.code) + " moving " + std::to_string(c.moving));
    Shot shot(c.code, c.moving);
    CombatLevel& l = shot.level;
    const Vec2i beyond = Vec2i{5, 5} + kDir[c.moving];
    EXPECT_EQ(l.FullSegmentsAt({5, 5}), c.passes ? 1 : 0);
    EXPECT_EQ(l.FullSegmentsAt(beyond), c.passes ? 1 : 0);
    EXPECT_EQ(l.Plays(1), c.stopSound ? 1 : 0);
    EXPECT_EQ(l.wall(5, 5), c.code);
    l.Settle();
    EXPECT_EQ(l.wall(5, 5), c.breaks ? wall::kNone : c.code);
  }
}

TEST(Laser, BreakableMirrorReflectsTheBeamThatBreaksIt) {
  Shot shot(wall::kRustyMirror0, dir::kUp);
  EXPECT_EQ(shot.level.FullSegmentsAt({6, 5}), 1);
  EXPECT_EQ(shot.level.Plays(1), 0);
  shot.level.Settle();
  EXPECT_EQ(shot.level.wall(5, 5), wall::kNone);
}

TEST(Laser, EdgeAndBeaconsDrawNothingAndPassOver) {
  MapData m = BlankMap(10, 10);
  Tank(m, 3, 9, tank::kPlayer);  // facing up, at the top edge
  Tank(m, 3, 2, tank::kBeacon);
  CombatLevel l(m);
  l.Fire();
  EXPECT_EQ(l.Plays(0), 1);
  EXPECT_TRUE(l.Segments().empty());
  l.Act('D');
  l.Fire();
  EXPECT_EQ(l.FullSegmentsAt({3, 2}), 1) << "a beacon never ends a trace";
  EXPECT_EQ(l.FullSegmentsAt({3, 0}), 1);
}

// A beam that comes back across a cell it crossed along the other axis draws
// a second segment and goes on; the player's own beam reaching it destroys it.
TEST(Laser, CrossingAtRightAnglesAndTheShootersOwnBeam) {
  MapData m = BlankMap(10, 10);
  Tank(m, 1, 1, tank::kPlayer);
  Wall(m, 6, 1, wall::kMetalMirror2);  // right -> up
  Wall(m, 6, 6, wall::kMetalMirror1);  // up -> left
  Wall(m, 3, 6, wall::kMetalMirror0);  // left -> down
  CombatLevel l(m);
  l.Act('R');
  l.Fire();
  EXPECT_EQ(l.FullSegmentsAt({3, 1}), 2);
  EXPECT_EQ(l.FullSegmentsAt({3, 0}), 1);
  l.Settle();
  EXPECT_TRUE(l.player()->gameObject()->activeInHierarchy());

  // Now the way down ends at the shooter itself.
  MapData back = BlankMap(10, 10);
  Tank(back, 1, 1, tank::kPlayer);
  Wall(back, 6, 1, wall::kMetalMirror2);
  Wall(back, 6, 6, wall::kMetalMirror1);
  Wall(back, 1, 6, wall::kMetalMirror0);
  CombatLevel own(back);
  own.Act('R');
  own.Fire();
  own.Settle();
  EXPECT_FALSE(own.player()->gameObject()->activeInHierarchy());
  EXPECT_EQ(own.board().defeatRequest, 0);
}

// A four-way splitter at (3, 1) struck from the left: its up beam comes back
// along row 1 moving left and ends at the splitter (split once per frame);
// the right beam, traced later, ends at the first cell the first crossed
// along the same axis.
TEST(Laser, SecondBeamAlongTheSameAxisEndsAtTheFirstCrossedCell) {
  MapData m = BlankMap(10, 10);
  Tank(m, 0, 1, tank::kPlayer);
  Put(m, 3, 1, 11);
  Wall(m, 3, 4, wall::kMetalMirror0);  // up -> right
  Wall(m, 7, 4, wall::kMetalMirror1);  // right -> down
  Wall(m, 7, 1, wall::kMetalMirror2);  // down -> left
  CombatLevel l(m);
  l.Act('R');
  l.Fire();
  for (int x = 4; x <= 6; ++x) EXPECT_EQ(l.FullSegmentsAt({x, 1}), 1) << x;
  EXPECT_EQ(l.FullSegmentsAt({3, 0}), 1) << "the down beam";
  EXPECT_EQ(l.BlockAt(3, 1), 11);
}

TEST(Laser, LongPathIsCutOffAfterAsManyStepsAsCells) {
  // 4 x 4: the beam crosses six open cells twice and visits seven mirrors,
  // and is still going on after 16 steps.
  MapData m = BlankMap(4, 4);
  Tank(m, 0, 0, tank::kPlayer);
  const std::pair<Vec2i, int> mirrors[] = {
      {{1, 0}, wall::kMetalMirror2}, {{0, 1}, wall::kMetalMirror3}, {{0, 3}, wall::kMetalMirror0},
      {{1, 3}, wall::kMetalMirror1}, {{3, 1}, wall::kMetalMirror2}, {{2, 0}, wall::kMetalMirror2},
      {{3, 3}, wall::kMetalMirror1}, {{2, 3}, wall::kMetalMirror0}};
  for (const auto& [c, code] : mirrors) Wall(m, c.x, c.y, code);
  CombatLevel l(m);
  l.Act('R');
  l.Fire();
  EXPECT_TRUE(l.log().Contains(LogLevel::Error, "Loop is broken."));
  EXPECT_EQ(l.FullSegmentsAt({2, 1}), 2) << "what was drawn stays";
  EXPECT_EQ(l.FullSegmentsAt({1, 1}), 2);
}

TEST(Laser, OrdinaryShotLogsNothing) {
  MapData m = BlankMap(10, 10);
  Tank(m, 0, 0, tank::kPlayer);
  CombatLevel l(m);
  l.Fire();
  EXPECT_EQ(l.FullSegmentsAt({0, 9}), 1);
  EXPECT_FALSE(l.log().Contains(LogLevel::Error, "Loop is broken."));
}

// The beams' picture objects on the board.
std::vector<const GameObject*> Beams(CombatLevel& l) {
  std::vector<const GameObject*> out;
  for (const GameObject* o : l.rules().PicturesParent()->children())
    if (o->activeInHierarchy() && o->GetComponent<LaserAnimation>()) out.push_back(o);
  return out;
}
using Piece = std::tuple<int, int, int, bool>;  // x, y, angle, half
std::vector<Piece> Pieces(CombatLevel& l) {
  std::vector<Piece> out;
  for (const auto& s : l.Segments()) out.emplace_back(s.cell.x, s.cell.y, s.angle, s.half);
  return out;
}

// A shot's segments are the pieces of one picture, in the order the beam
// went, on exactly the cells it crossed, and halves on the mirrors only.
TEST(Laser, OneBeamPictureCoversExactlyTheCellsTheBeamCrossed) {
  MapData m = BlankMap(10, 10);
  Tank(m, 1, 1, tank::kPlayer);
  Wall(m, 6, 1, wall::kMetalMirror2);  // right -> up
  Wall(m, 6, 6, wall::kMetalMirror1);  // up -> left
  Wall(m, 3, 6, wall::kMetalMirror0);  // left -> down, across row 1 again
  CombatLevel l(m);
  l.Act('R');
  l.Fire();
  const std::vector<Piece> path = {
      {2, 1, 0, false},  {3, 1, 0, false},  {4, 1, 0, false},  {5, 1, 0, false},  {6, 1, 0, true},
      {6, 1, 270, true}, {6, 2, 90, false}, {6, 3, 90, false}, {6, 4, 90, false}, {6, 5, 90, false},
      {6, 6, 90, true},  {6, 6, 0, true},   {5, 6, 0, false},  {4, 6, 0, false},  {3, 6, 180, true},
      {3, 6, 90, true},  {3, 5, 90, false}, {3, 4, 90, false}, {3, 3, 90, false}, {3, 2, 90, false},
      {3, 1, 90, false}, {3, 0, 90, false}};
  EXPECT_EQ(Pieces(l), path);
  EXPECT_EQ(Beams(l).size(), 1u);
  std::vector<Piece> crossed, drawn;
  for (Vec2i c : l.rules().horizontalCoords) crossed.emplace_back(c.x, c.y, 0, false);
  for (Vec2i c : l.rules().verticalCoords) crossed.emplace_back(c.x, c.y, 90, false);
  for (const Piece& p : path)
    if (!std::get<3>(p)) drawn.push_back(p);
  std::sort(crossed.begin(), crossed.end());
  std::sort(drawn.begin(), drawn.end());
  EXPECT_EQ(drawn, crossed) << "a full piece on every crossed cell, no other";
}

// Something made between two segments (the blast of a rusty mirror) ends
// the beam's picture: the rest is a new one, drawn over the blast, as a
// copy per segment would be.
TEST(Laser, ABeamPictureEndsWhereSomethingIsMadeBetweenItsSegments) {
  Shot shot(wall::kRustyMirror0, dir::kUp);  // from (5, 2): up to (5, 5), then right
  CombatLevel& l = shot.level;
  const std::vector<Piece> path = {{5, 3, 90, false}, {5, 4, 90, false}, {5, 5, 90, true}, {5, 5, 180, true},
                                   {6, 5, 0, false},  {7, 5, 0, false},  {8, 5, 0, false}, {9, 5, 0, false}};
  EXPECT_EQ(Pieces(l), path);
  const auto beams = Beams(l);
  ASSERT_EQ(beams.size(), 2u);
  const GameObject* blast = nullptr;
  for (const GameObject* o : l.rules().PicturesParent()->children())
    if (o->activeInHierarchy() && !o->GetComponent<LaserAnimation>()) blast = o;
  ASSERT_NE(blast, nullptr);
  const uint64_t before = beams[0]->GetComponent<SpriteBatch>()->sequence();
  const uint64_t after = beams[1]->GetComponent<SpriteBatch>()->sequence();
  const uint64_t between = blast->GetComponent<SpriteRenderer>()->sequence();
  EXPECT_LT(std::min(before, after), between);
  EXPECT_GT(std::max(before, after), between);
  EXPECT_EQ(beams[before < after ? 0 : 1]->GetComponent<SpriteBatch>()->pieces.size(), 2u) << "the way up";
}

// Beams hide at the end of their life and the next shot shows them again:
// the same cells and angles, the same lifetime, drawn over what was made
// before it, and after an undo too.
struct Beam {
  std::vector<Piece> segments;
  std::vector<const GameObject*> objects;
};
Beam Shown(CombatLevel& l) {
  Beam b{Pieces(l), Beams(l)};
  std::sort(b.segments.begin(), b.segments.end());
  return b;
}
// Frames from the shot's until none of its segments shows.
int FramesShown(CombatLevel& l) {
  int frames = 1;
  for (; !l.Segments().empty() && frames < 500; ++frames) l.Step();
  return frames;
}

TEST(Laser, SegmentsAreShownAgainByTheNextBeam) {
  MapData m = BlankMap(10, 10);
  Tank(m, 1, 1, tank::kPlayer);
  Wall(m, 6, 1, wall::kMetalMirror2);  // right -> up: full and half segments
  CombatLevel l(m);
  l.Act('R');
  l.Fire();
  const Beam first = Shown(l);
  ASSERT_EQ(first.segments.size(), 4u + 2u + 8u) << "right, the mirror's halves, up";
  const std::size_t made = l.rules().PicturesParent()->childCount();
  const int firstFrames = FramesShown(l);
  EXPECT_GT(firstFrames, 35);

  GameObject* older = l.scene().CreateObject("Older sprite");
  const SpriteRenderer* olderSprite = older->AddComponent<SpriteRenderer>(1, 14);
  l.Fire();
  const Beam second = Shown(l);
  EXPECT_EQ(second.segments, first.segments);
  EXPECT_EQ(l.rules().PicturesParent()->childCount(), made) << "no new picture";
  for (const GameObject* o : second.objects) {
    EXPECT_NE(std::find(first.objects.begin(), first.objects.end(), o), first.objects.end());
    for (const SpriteBatch* r : o->GetComponentsInChildren<SpriteBatch>())
      EXPECT_GT(r->sequence(), olderSprite->sequence()) << "draws over what was made before the shot";
  }
  EXPECT_EQ(FramesShown(l), firstFrames);

  // A move undone: the tank shoots the same beam, on the same pictures.
  l.Act('U');
  l.Settle();
  l.board().UndoMove(-1);
  l.Settle();
  l.Fire();
  EXPECT_EQ(Shown(l).segments, first.segments);
  EXPECT_EQ(l.rules().PicturesParent()->childCount(), made);
}

}  // namespace
}  // namespace gb::testing
