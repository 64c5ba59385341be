// Everything placed after the layout: grounds, the player, the targets and
// their key shots, the pieces, and the limits the rules set on a start.

#include <algorithm>
#include <array>
#include <cstdlib>

#include "data/codes.hpp"
#include "generator/construction.hpp"

namespace gb::gen::detail {

namespace {

int Draw(RandomStream& r, const Range& range) { return r.Between(range.lo, range.hi); }

int Manhattan(Cell a, Cell b) { return std::abs(a.x - b.x) + std::abs(a.y - b.y); }

bool Land(int g) { return !ground::IsLiquid(g); }

// Everything the construction knows while it places pieces.
class Builder {
 public:
  Builder(const Recipe& recipe, Sketch& s, RandomStream& r, const Bounds& b, const Layout& layout)
      : recipe_(recipe), s_(s), r_(r), b_(b), layout_(layout) {}

  Placement Run();

 private:
  const Recipe& recipe_;
  Sketch& s_;
  RandomStream& r_;
  const Bounds& b_;
  const Layout& layout_;
  Placement out_;
  std::vector<int> dist_;  // walking distance from the player's start
  std::array<int, kPieceCount> want_{};  // pieces still to place, drawn at the start

  int Take(Piece p) {
    const int n = want_[static_cast<std::size_t>(p)];
    want_[static_cast<std::size_t>(p)] = 0;
    return n;
  }
  int& Want(Piece p) { return want_[static_cast<std::size_t>(p)]; }

  void Walk() { dist_ = s_.Walk(out_.player); }
  int DistanceTo(Cell c) const { return dist_[static_cast<std::size_t>(s_.I(c))]; }
  bool Reached(Cell c) const { return DistanceTo(c) >= 0; }

  std::vector<Cell> Cells(bool (Builder::*keep)(Cell) const) const {
    std::vector<Cell> v;
    for (int y = b_.y0; y <= b_.y1; ++y)
      for (int x = b_.x0; x <= b_.x1; ++x)
        if ((this->*keep)({x, y})) v.push_back({x, y});
    return v;
  }
  bool IsOpen(Cell c) const { return s_.Open(c); }
  bool IsOpenReached(Cell c) const { return s_.Open(c) && Reached(c) && c != out_.player; }
  bool IsOpenFloor(Cell c) const { return s_.Open(c) && s_.G(c) == s_.floor && Manhattan(c, out_.player) > 1; }

  void Grounds();
  void Patch(int code, int lo, int hi);
  void ConveyorLine();
  bool PlacePlayer();
  void PlaceTargets();
  void PlaceTarget(Target t);
  int Exposure(Cell c) const;
  bool PlanKeyShot(Cell target, int bounces);
  void Locks();
  bool Lock(Cell goal);
  void WallPieces();
  void Windows(int code, int count);
  void BreakableWalls(int count);
  void Doors(int code, int count);
  void MirrorSubstitutes();
  void BlockPieces();
  bool Cover();
  void BridgeCrates(int code, int count);
  void NearWater(int code, int count);
  void InLine(int code, int count);
  void Bombs(int count);
  void Splitters(int count);
  void Tunnels(int count);
  void CrackedIce(int count);
  void Turrets(int code, int count);
  void Allies(int code, int count);
  void Random(int layer, int code, int count);
  // Blocks of `code(r_)` on up to `count` of the spots still open, taken in
  // random order; how many went down.
  template <class Code>
  int PlaceOn(std::vector<Cell> spots, int count, Code code);
  // The empty cells 2 to `reach` cells from `t` in its four lines, up to the
  // first thing in each.
  std::vector<Cell> LinesOf(Cell t, int reach) const;
  void Limits();
  bool SeesAnyEnemy(Cell c) const;
  bool NearBeacon(Cell c, bool diagonal) const;
};

void Builder::Patch(int code, int lo, int hi) {
  std::vector<Cell> open = Cells(&Builder::IsOpen);
  if (open.empty()) return;
  std::vector<Cell> patch{r_.Pick(open)};
  const int size = r_.Between(lo, hi);
  for (int tries = 0; tries < size * 8 && static_cast<int>(patch.size()) < size; ++tries) {
    const Cell c = Step(r_.Pick(patch), r_.Below(4));
    if (b_.Inside(c) && s_.Open(c) && s_.G(c) == s_.floor && std::find(patch.begin(), patch.end(), c) == patch.end())
      patch.push_back(c);
  }
  for (const Cell& c : patch) s_.PutGround(c, code);
}

void Builder::ConveyorLine() {
  std::vector<Cell> open = Cells(&Builder::IsOpen);
  for (int tries = 0; tries < 40 && !open.empty(); ++tries) {
    const Cell c = r_.Pick(open);
    const int d = r_.Below(4);
    const int len = r_.Between(3, 5);
    bool ok = true;
    for (int k = 0; k < len && ok; ++k) ok = b_.Inside(Step(c, d, k)) && s_.Open(Step(c, d, k)) && s_.G(Step(c, d, k)) == s_.floor;
    // It must carry somewhere: the cell after the line is open.
    ok = ok && s_.Empty(Step(c, d, len));
    if (!ok) continue;
    constexpr int kCode[4] = {ground::kConveyorDown, ground::kConveyorUp, ground::kConveyorRight,
                              ground::kConveyorLeft};
    for (int k = 0; k < len; ++k) s_.PutGround(Step(c, d, k), kCode[d]);
    return;
  }
}

void Builder::Grounds() {
  const auto n = [&](Piece p) { return Take(p); };
  for (int k = n(Piece::Water); k > 0; --k) Patch(ground::kWater, 2, 6);
  for (int k = n(Piece::Lava); k > 0; --k) Patch(ground::kLava, 1, 4);
  for (int k = n(Piece::Ice); k > 0; --k) Patch(r_.Chance(700) ? ground::kWhiteIce : ground::kBlueIce, 3, 8);
  for (int k = n(Piece::DarkGround); k > 0; --k) Patch(ground::kDarkGround, 3, 8);
  for (int k = n(Piece::Conveyor); k > 0; --k) ConveyorLine();
}

bool Builder::PlacePlayer() {
  std::vector<Cell> starts;
  for (const Cell& c : layout_.starts)
    if (s_.Open(c)) starts.push_back(c);
  if (starts.empty()) starts = Cells(&Builder::IsOpen);
  if (starts.empty()) return false;
  out_.player = r_.Pick(starts);
  s_.T(out_.player) = recipe_.playerBot ? tank::kPlayerBot : tank::kPlayer;
  s_.Reserve(out_.player);
  Walk();
  return true;
}

// How many cells the player can walk to see `c` in a straight line: a
// target few cells see needs a bounce to be shot.
int Builder::Exposure(Cell c) const {
  int n = 0;
  for (int d = 0; d < 4; ++d)
    for (Cell q = Step(c, d); s_.In(q) && s_.Empty(q); q = Step(q, d)) n += Reached(q);
  return n;
}

bool Builder::SeesAnyEnemy(Cell c) const {
  for (int i = 0; i < s_.w * s_.h; ++i) {
    const int t = s_.tank[static_cast<std::size_t>(i)];
    if (t != tank::kEnemyTank && t != tank::kEnemyBot && t != tank::kEnemyTurret) continue;
    for (int d = 0; d < 4; ++d)
      if (s_.Sees(c, d, s_.At(i))) return true;
  }
  return false;
}

bool Builder::NearBeacon(Cell c, bool diagonal) const {
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      if ((dx == 0 && dy == 0) || (!diagonal && dx != 0 && dy != 0)) continue;
      const Cell n{c.x + dx, c.y + dy};
      if (s_.In(n) && (tank::IsSwitchableBeacon(s_.T(n)) || s_.T(n) == tank::kPlayerBeacon)) return true;
    }
  return false;
}

void Builder::PlaceTarget(Target t) {
  const bool beacon = t == Target::EnemyBeacon || t == Target::FriendlyBeacon || t == Target::PlayerBeacon;
  const int far = (s_.w + s_.h) / 3;
  struct Option {
    Cell c;
    int score;
  };
  std::vector<Option> options;
  for (const Cell& c : Cells(&Builder::IsOpen)) {
    const int d = DistanceTo(c);
    const int reach = d >= 0 ? d : Manhattan(c, out_.player) + 4;
    if (reach < far) continue;
    bool seen = false;
    for (int dd = 0; dd < 4 && t == Target::EnemyTank; ++dd) seen |= s_.Sees(c, dd, out_.player);
    if (seen) continue;
    // Computer tanks stay out of a beacon's reach, beacons out of theirs.
    if (!beacon && NearBeacon(c, t == Target::EnemyBot)) continue;
    if (beacon) {
      bool tankNear = false;
      for (int dy = -1; dy <= 1; ++dy)
        for (int dx = -1; dx <= 1; ++dx) {
          const Cell n{c.x + dx, c.y + dy};
          if (!s_.In(n) || (dx == 0 && dy == 0)) continue;
          const int k = s_.T(n);
          const bool diagonal = dx != 0 && dy != 0;
          tankNear |= k == tank::kEnemyBot || k == tank::kFriendlyBot || (!diagonal && (k == tank::kEnemyTank || k == tank::kFriendlyTank));
        }
      if (tankNear) continue;
      // The player must be able to stand beside it.
      bool approach = false;
      for (int dd = 0; dd < 4; ++dd) approach |= s_.Standable(Step(c, dd));
      if (!approach) continue;
    }
    const int score = (beacon ? 0 : Exposure(c) * 4) - reach + r_.Below(6);
    options.push_back({c, score});
  }
  if (options.empty()) return;
  std::sort(options.begin(), options.end(), [](const Option& a, const Option& b) {
    return a.score != b.score ? a.score < b.score : a.c < b.c;
  });
  constexpr int kCode[kTargetCount] = {tank::kEnemyTank, tank::kEnemyBot, tank::kBeacon, tank::kBeaconOther,
                                       tank::kPlayerBeacon};
  const bool shooter = t == Target::EnemyTank;
  const bool needsShot = t == Target::EnemyTank || t == Target::EnemyBot;
  // From the best fifth of the cells, a few in random order: the first
  // that spoils nothing planned before and (for an enemy) whose key shot can
  // be planned. When none is, the first of them stands in for the board's
  // only goal; a further enemy is left out rather than placed unplanned.
  std::vector<Cell> pool;
  for (std::size_t k = 0; k < std::max<std::size_t>(1, options.size() / 5); ++k) pool.push_back(options[k].c);
  r_.Shuffle(pool);
  if (pool.size() > 10) pool.resize(10);
  const int bounces = Draw(r_, recipe_.keyShotBounces);
  const bool only = out_.targets.empty();
  for (std::size_t k = 0; k < pool.size(); ++k) {
    const Cell c = pool[k];
    const bool last = only && k + 1 == pool.size();
    // A new shooter must not watch the cells earlier key shots fire from...
    bool watches = false;
    for (const KeyShot& shot : out_.shots)
      for (int d = 0; d < 4 && shooter; ++d) watches |= s_.Sees(c, d, shot.from);
    if (watches && !last) continue;
    s_.T(c) = kCode[static_cast<int>(t)];
    // ...nor cut the safe way to them.
    if (shooter && !out_.shots.empty() && !last) {
      const std::vector<int> safe = s_.Walk(out_.player, s_.WatchMask());
      bool cut = false;
      for (const KeyShot& shot : out_.shots) cut |= safe[static_cast<std::size_t>(s_.I(shot.from))] < 0;
      if (cut) {
        s_.T(c) = 0;
        continue;
      }
    }
    if (needsShot && !PlanKeyShot(c, bounces) && !last) {
      s_.T(c) = 0;
      continue;
    }
    s_.Reserve(c);
    out_.targets.push_back(c);
    return;
  }
}

void Builder::PlaceTargets() {
  std::vector<Target> order;
  for (int t = 0; t < kTargetCount; ++t)
    for (int k = Draw(r_, recipe_.targets[static_cast<std::size_t>(t)]); k > 0; --k) order.push_back(static_cast<Target>(t));
  // At least one target, or the map is won at the start.
  if (order.empty()) {
    for (int t = 0; t < kTargetCount; ++t)
      if (recipe_.targets[static_cast<std::size_t>(t)].hi > 0) {
        order.push_back(static_cast<Target>(t));
        break;
      }
  }
  for (Target t : order) PlaceTarget(t);
}

// Plans a beam from a cell the player can walk to, through `bounces`
// mirrors, onto the target; walked backwards from the target.
bool Builder::PlanKeyShot(Cell target, int bounces) {
  const bool shield = bounces == 0 && recipe_[Piece::SpecialWall].hi > 0;
  if (bounces == 0 && !shield) bounces = 1;
  const int longest = std::max(s_.w, s_.h) / 2 + 1;
  // The firing cell must be reached without walking through a line of fire.
  const std::vector<int> safe = s_.Walk(out_.player, s_.WatchMask());
  struct Plan {
    KeyShot shot;
    std::vector<Cell> path;
    std::vector<int> orientations;
    Cell shieldCell{-1, -1};
    int score = -1;
  } best;
  int found = 0;
  for (int attempt = 0; attempt < 80 && found < 4; ++attempt) {
    int arrive = r_.Below(4);  // the way the beam moves on the leg into the target
    Cell pos = target;
    Plan plan;
    bool ok = true;
    for (int leg = 0; leg <= bounces && ok; ++leg) {
      const int back = Opposite(arrive);
      const int len = r_.Between(2, longest);
      for (int k = 1; k < len && ok; ++k) {
        const Cell c = Step(pos, back, k);
        ok = b_.Inside(c) && s_.Empty(c) && !s_.Reserved(c);
        plan.path.push_back(c);
      }
      const Cell end = Step(pos, back, len);
      if (!ok || !b_.Inside(end) || !s_.Empty(end) || s_.Reserved(end)) {
        ok = false;
        break;
      }
      if (leg < bounces) {
        if (!Land(s_.G(end))) {
          ok = false;
          break;
        }
        const int before = (arrive < 2 ? 2 : 0) + r_.Below(2);  // perpendicular to `arrive`
        plan.shot.mirrors.push_back(end);
        plan.orientations.push_back(MirrorTurning(before, arrive));
        arrive = before;
        pos = end;
      } else {
        plan.shot.from = end;
        ok = s_.Standable(end) && safe[static_cast<std::size_t>(s_.I(end))] >= 0 && end != out_.player;
      }
    }
    if (!ok || (shield && plan.path.size() < 2)) continue;
    plan.shot.target = target;
    plan.shot.facing = arrive;
    // Tried on the board: the beam must get there, the firing cell be unseen.
    for (std::size_t k = 0; k < plan.shot.mirrors.size(); ++k) s_.W(plan.shot.mirrors[k]) = MetalMirror(plan.orientations[k]);
    if (shield) {
      plan.shieldCell = plan.path[plan.path.size() / 2];
      s_.W(plan.shieldCell) = wall::kSpecial;
    }
    // ...and the mirrors, walls to a tank, must not cut the way to it.
    const bool works = s_.BeamReaches(plan.shot.from, arrive, target) && !s_.Watched(plan.shot.from) &&
                       s_.Walk(out_.player, s_.WatchMask())[static_cast<std::size_t>(s_.I(plan.shot.from))] >= 0;
    for (const Cell& m : plan.shot.mirrors) s_.W(m) = 0;
    if (shield) s_.W(plan.shieldCell) = 0;
    if (!works) continue;
    ++found;
    // Of the plans that work, the one whose firing cell is the longest
    // (safe) walk away: the player has to find it.
    plan.score = safe[static_cast<std::size_t>(s_.I(plan.shot.from))] * 2 + r_.Below(4);
    if (plan.score > best.score) best = std::move(plan);
  }
  if (best.score < 0) return false;
  // Committed: mirrors go down with their symmetric partners as decoys.
  for (const Cell& c : best.path) s_.Reserve(c);
  s_.Reserve(best.shot.from);
  if (best.shieldCell.x >= 0) s_.W(best.shieldCell) = wall::kSpecial;
  const std::vector<int> before = s_.wall;
  for (std::size_t k = 0; k < best.shot.mirrors.size(); ++k) {
    s_.Reserve(best.shot.mirrors[k]);
    s_.PutWall(best.shot.mirrors[k], MetalMirror(best.orientations[k]));
  }
  out_.shots.push_back(best.shot);
  // The decoys must not cut the way to any firing cell either.
  const std::vector<int> safe2 = s_.Walk(out_.player, s_.WatchMask());
  bool cut = false;
  for (const KeyShot& k : out_.shots) cut |= safe2[static_cast<std::size_t>(s_.I(k.from))] < 0;
  if (cut) {
    s_.wall = before;
    for (std::size_t k = 0; k < best.shot.mirrors.size(); ++k)
      s_.W(best.shot.mirrors[k]) = MetalMirror(best.orientations[k]);
  }
  return true;
}

// Walls between two open cells become windows: beams pass, tanks do not.
void Builder::Windows(int code, int count) {
  std::vector<std::pair<Cell, bool>> spots;
  for (int y = b_.y0; y <= b_.y1; ++y)
    for (int x = b_.x0; x <= b_.x1; ++x) {
      const Cell c{x, y};
      if (s_.W(c) != wall::kMetal || s_.Reserved(c)) continue;
      const bool across = s_.Empty(Step(c, dir::kLeft)) && s_.Empty(Step(c, dir::kRight));
      const bool upDown = s_.Empty(Step(c, dir::kUp)) && s_.Empty(Step(c, dir::kDown));
      if (across != upDown) spots.push_back({c, across});
    }
  r_.Shuffle(spots);
  for (int k = 0; k < count && k < static_cast<int>(spots.size()); ++k) {
    const auto [c, across] = spots[static_cast<std::size_t>(k)];
    // A window crossed left to right stops what moves up and down.
    int w = code;
    if (code == wall::kNotchedVertical) w = across ? wall::kNotchedVertical : wall::kNotchedHorizontal;
    s_.PutWall(c, w);
  }
}

// Breakable walls: where a shot opens the way into a part the player cannot
// walk to (or only the long way round).
void Builder::BreakableWalls(int count) {
  std::vector<Cell> spots, others;
  for (int y = b_.y0; y <= b_.y1; ++y)
    for (int x = b_.x0; x <= b_.x1; ++x) {
      const Cell c{x, y};
      if (s_.W(c) != wall::kMetal || s_.Reserved(c)) continue;
      for (int d = 0; d < 4; d += 2) {
        const Cell a = Step(c, d), z = Step(c, Opposite(d));
        if (!b_.Inside(a) || !b_.Inside(z) || !s_.Standable(a) || !s_.Standable(z)) continue;
        const int da = DistanceTo(a), dz = DistanceTo(z);
        if ((da >= 0) != (dz >= 0) || (da >= 0 && std::abs(da - dz) >= 8))
          spots.push_back(c);
        else
          others.push_back(c);
      }
    }
  r_.Shuffle(spots);
  r_.Shuffle(others);
  spots.insert(spots.end(), others.begin(), others.end());
  for (int k = 0; k < count && k < static_cast<int>(spots.size()); ++k) {
    const int code = r_.Chance(700) ? wall::kRusty : r_.Chance(500) ? wall::kBreakablePlain : wall::kBreakableIce;
    s_.PutWall(spots[static_cast<std::size_t>(k)], code);
  }
}

void Builder::Doors(int code, int count) {
  std::vector<Door> doors;
  for (const Door& d : layout_.doors)
    if (s_.Empty(d.cell) && !s_.Reserved(d.cell)) doors.push_back(d);
  r_.Shuffle(doors);
  for (int k = 0; k < count && k < static_cast<int>(doors.size()); ++k) s_.PutWall(doors[static_cast<std::size_t>(k)].cell, code);
}

// Some key-shot mirrors become rusty (one bounce, then gone) or rotating.
void Builder::MirrorSubstitutes() {
  std::vector<Cell> mirrors;
  for (const KeyShot& k : out_.shots) mirrors.insert(mirrors.end(), k.mirrors.begin(), k.mirrors.end());
  r_.Shuffle(mirrors);
  std::size_t next = 0;
  for (int k = Take(Piece::RustyMirror); k > 0 && next < mirrors.size(); --k, ++next)
    s_.W(mirrors[next]) = RustyMirror(MirrorOrientationOf(s_.W(mirrors[next])));
  for (int k = Take(Piece::RotatingMirror); k > 0; --k) {
    if (next < mirrors.size()) {
      // Half of them start turned the wrong way: a shot at the back turns them.
      const int o = MirrorOrientationOf(s_.W(mirrors[next]));
      s_.W(mirrors[next]) = RotatingMirror(r_.Chance(500) ? o : r_.Below(4));
      ++next;
    } else {
      Random(1, RotatingMirror(r_.Below(4)), 1);
    }
  }
}

// Locks: on the safe way from the start to a goal (a key shot's firing cell,
// a beacon's side), a cell the way cannot go round becomes something the
// player must deal with first, made of the recipe's own pieces: a breakable
// wall to shoot, water with a bridge crate before it, a gate for a bot, a
// wall with a bomb beside it, or a wall with a tunnel round it.
void Builder::Locks() {
  std::vector<Cell> goals;
  for (const KeyShot& k : out_.shots) goals.push_back(k.from);
  for (const Cell& t : out_.targets) {
    const int code = s_.T(t);
    if (!tank::IsSwitchableBeacon(code) && code != tank::kPlayerBeacon) continue;
    Cell best = t;
    for (int d = 0; d < 4; ++d) {
      const Cell n = Step(t, d);
      if (s_.Standable(n) && Reached(n) && (best == t || DistanceTo(n) < DistanceTo(best))) best = n;
    }
    if (best != t) goals.push_back(best);
  }
  r_.Shuffle(goals);
  for (int k = Draw(r_, recipe_.locks); k > 0 && !goals.empty(); --k) {
    Lock(goals.back());
    goals.pop_back();
  }
}

bool Builder::Lock(Cell goal) {
  const std::vector<uint8_t> watched = s_.WatchMask();
  const std::vector<int> safe = s_.Walk(out_.player, watched);
  if (safe[static_cast<std::size_t>(s_.I(goal))] < 0) return false;
  // The way, start first.
  std::vector<Cell> route{goal};
  while (route.back() != out_.player) {
    const Cell c = route.back();
    int d = 0;
    while (d < 4 && !(s_.In(Step(c, d)) && safe[static_cast<std::size_t>(s_.I(Step(c, d)))] ==
                                              safe[static_cast<std::size_t>(s_.I(c))] - 1))
      ++d;
    if (d == 4) return false;
    route.push_back(Step(c, d));
  }
  std::reverse(route.begin(), route.end());
  // Cells the way cannot go round (with the ones before them on the way).
  std::vector<std::size_t> chokes;
  for (std::size_t i = 2; i + 1 < route.size(); ++i) {
    if (s_.Reserved(route[i]) || s_.G(route[i]) != s_.floor) continue;
    std::vector<uint8_t> blocked = watched;
    blocked[static_cast<std::size_t>(s_.I(route[i]))] = 1;
    if (s_.Walk(out_.player, blocked)[static_cast<std::size_t>(s_.I(goal))] < 0) chokes.push_back(i);
  }
  r_.Shuffle(chokes);
  std::vector<Piece> kinds;
  for (Piece p : {Piece::Rusty, Piece::BridgeCrate, Piece::Gate, Piece::Bomb, Piece::Tunnel})
    if (Want(p) > 0 && (p != Piece::Gate || recipe_.playerBot)) kinds.push_back(p);
  r_.Shuffle(kinds);
  for (std::size_t i : chokes) {
    const Cell c = route[i], before = route[i - 1], further = route[i - 2];
    const int d = [&] {
      for (int e = 0; e < 4; ++e)
        if (Step(before, e) == c) return e;
      return 0;
    }();
    const bool straight = Step(further, d) == before;
    for (Piece kind : kinds) {
      switch (kind) {
        case Piece::Rusty:
          s_.PutWall(c, r_.Chance(700) ? wall::kRusty : wall::kBreakablePlain);
          break;
        case Piece::Gate:
          s_.W(c) = wall::kGate;
          break;
        case Piece::BridgeCrate:
          // The crate on the cell before the water, pushed from the one before that.
          if (!straight || !s_.Open(before) || before == out_.player || further == out_.player) continue;
          s_.G(c) = ground::kWater;
          s_.B(before) = 4;
          break;
        case Piece::Bomb: {
          // A bomb beside the wall, off the way, shot from a cell away.
          Cell spot{-1, -1};
          for (int e = 0; e < 4 && spot.x < 0; ++e) {
            const Cell b = Step(c, e);
            if (b != before && b != route[i + 1] && s_.Open(b) && Reached(b) && !s_.Watched(b)) spot = b;
          }
          if (spot.x < 0) continue;
          s_.W(c) = wall::kMetal;
          s_.B(spot) = block::kYellowBomb;
          break;
        }
        default: {  // a tunnel round a wall
          std::vector<uint8_t> blocked = watched;
          blocked[static_cast<std::size_t>(s_.I(c))] = 1;
          const std::vector<int> near = s_.Walk(out_.player, blocked);
          std::vector<Cell> ins, outs;
          for (int y = b_.y0; y <= b_.y1; ++y)
            for (int x = b_.x0; x <= b_.x1; ++x) {
              const Cell q{x, y};
              if (!s_.Open(q) || s_.G(q) != s_.floor || q == out_.player) continue;
              const int n = near[static_cast<std::size_t>(s_.I(q))];
              if (n >= 2) ins.push_back(q);
              if (n < 0) outs.push_back(q);
            }
          std::vector<Cell> far;
          for (const Cell& q : outs)
            if (safe[static_cast<std::size_t>(s_.I(q))] >= 0 && q != goal && Manhattan(q, c) >= 2) far.push_back(q);
          if (ins.empty() || far.empty()) continue;
          const int family = s_.floor == ground::kGrass ? ground::kGrassTunnel
                             : s_.floor == ground::kRock ? ground::kRockTunnel
                             : s_.floor == ground::kMetalFloor ? ground::kMetalTunnel
                             : s_.floor == ground::kSnow ? ground::kSnowTunnel
                                                         : ground::kDesertTunnel;
          s_.W(c) = wall::kMetal;
          s_.G(r_.Pick(ins)) = family;
          s_.G(r_.Pick(far)) = family;
          break;
        }
      }
      s_.Reserve(c);
      --Want(kind);
      return true;
    }
  }
  return false;
}

void Builder::WallPieces() {
  const auto n = [&](Piece p) { return Take(p); };
  BreakableWalls(n(Piece::Rusty));
  Windows(wall::kNotchedVertical, n(Piece::Notched));
  Windows(wall::kSpecial, n(Piece::SpecialWall));
  Doors(wall::kGate, n(Piece::Gate));
  for (int k = n(Piece::Mirror); k > 0; --k) Random(1, MetalMirror(r_.Below(4)), 1);
  MirrorSubstitutes();
}

// A crate beside a line of fire that cuts the way to a key shot's firing
// cell, where the player can push it into the line as cover.
bool Builder::Cover() {
  for (const KeyShot& k : out_.shots) {
    if (!Reached(k.from)) continue;
    // The walk from the start to the firing cell, followed back from its end.
    std::vector<Cell> route;
    for (Cell c = k.from; c != out_.player;) {
      route.push_back(c);
      int d = 0;
      while (d < 4 && !(s_.In(Step(c, d)) && DistanceTo(Step(c, d)) == DistanceTo(c) - 1)) ++d;
      if (d == 4) break;
      c = Step(c, d);
    }
    std::reverse(route.begin(), route.end());
    for (const Cell& q : route) {
      if (!s_.Watched(q)) continue;
      // The first watched cell on the way: a crate pushed into the line
      // between it and the shooter covers it.
      for (int d = 0; d < 4; ++d) {
        for (int n = 1; n <= 8; ++n) {
          const Cell line = Step(q, d, n);
          if (!s_.In(line) || !s_.Empty(line)) break;
          for (int side = 0; side < 4; ++side) {
            if ((side < 2) == (d < 2)) continue;  // only across the line
            const Cell crate = Step(line, side), behind = Step(line, side, 2);
            if (!s_.Open(crate) || !s_.Standable(behind) || !Reached(behind) || s_.Watched(behind)) continue;
            s_.B(line) = 1;
            const bool covers = !s_.Watched(q);
            s_.B(line) = 0;
            if (!covers) continue;
            s_.B(crate) = 1;
            return true;
          }
        }
      }
      break;
    }
  }
  return false;
}

// Crates that bridge water: on the shore, the tank's cell behind, a narrow
// crossing ahead, best of all into a part the player cannot walk to yet.
void Builder::BridgeCrates(int code, int count) {
  struct Spot {
    Cell c;
    int score;
  };
  std::vector<Spot> spots;
  for (const Cell& c : Cells(&Builder::IsOpenReached)) {
    for (int d = 0; d < 4; ++d) {
      const Cell behind = Step(c, Opposite(d)), water = Step(c, d), beyond = Step(c, d, 2);
      if (!s_.Standable(behind) || !Reached(behind) || !s_.In(water) || s_.G(water) != ground::kWater ||
          !s_.Empty(water) || !s_.In(beyond))
        continue;
      const bool narrow = s_.Standable(beyond);
      const int score = (narrow ? 10 : 0) + (narrow && !Reached(beyond) ? 20 : 0) + r_.Below(5);
      spots.push_back({c, score});
    }
  }
  std::sort(spots.begin(), spots.end(), [](const Spot& a, const Spot& b) {
    return a.score != b.score ? a.score > b.score : a.c < b.c;
  });
  int placed = 0;
  for (const Spot& sp : spots) {
    if (placed >= count) break;
    if (!s_.Open(sp.c)) continue;
    s_.B(sp.c) = code;
    ++placed;
  }
}

void Builder::NearWater(int code, int count) {
  std::vector<Cell> spots;
  for (const Cell& c : Cells(&Builder::IsOpenReached))
    for (int d = 0; d < 4; ++d)
      if (s_.In(Step(c, d)) && s_.G(Step(c, d)) == ground::kWater) {
        spots.push_back(c);
        break;
      }
  PlaceOn(spots, count, [code](RandomStream&) { return code; });
}

// Blocks standing in an enemy's line of fire: shields that a careless shot
// takes away.
void Builder::InLine(int code, int count) {
  std::vector<Cell> spots;
  for (const Cell& t : out_.targets)
    if (s_.T(t) == tank::kEnemyTank)
      for (const Cell& c : LinesOf(t, 5)) spots.push_back(c);
  const int placed = PlaceOn(spots, count, [code](RandomStream&) { return code; });
  if (placed < count) Random(2, code, count - placed);
}

// Bombs against walls that keep the player out of a part of the board.
void Builder::Bombs(int count) {
  std::vector<Cell> spots;
  for (const Cell& c : Cells(&Builder::IsOpenReached)) {
    for (int d = 0; d < 4; ++d) {
      const Cell w = Step(c, d), beyond = Step(c, d, 2);
      if (b_.Inside(w) && s_.W(w) != 0 && b_.Inside(beyond) && s_.Standable(beyond) && !Reached(beyond)) {
        spots.push_back(c);
        break;
      }
    }
  }
  const int placed = PlaceOn(spots, count, [](RandomStream&) { return block::kYellowBomb; });
  if (placed < count) Random(2, block::kYellowBomb, count - placed);
}

// Splitters a few cells from an enemy, in its line: a beam from the side
// splits onto it.
void Builder::Splitters(int count) {
  std::vector<Cell> spots;
  for (const Cell& t : out_.targets)
    for (const Cell& c : LinesOf(t, 4)) spots.push_back(c);
  PlaceOn(spots, count, [](RandomStream& r) { return r.Chance(600) ? 11 : 14; });
}

template <class Code>
int Builder::PlaceOn(std::vector<Cell> spots, int count, Code code) {
  r_.Shuffle(spots);
  int placed = 0;
  for (const Cell& c : spots) {
    if (placed >= count) break;
    if (!s_.Open(c)) continue;
    s_.B(c) = code(r_);
    ++placed;
  }
  return placed;
}

std::vector<Cell> Builder::LinesOf(Cell t, int reach) const {
  std::vector<Cell> cells;
  for (int d = 0; d < 4; ++d)
    for (int k = 2; k <= reach; ++k) {
      const Cell c = Step(t, d, k);
      if (!s_.In(c) || !s_.Empty(c)) break;
      if (s_.Open(c)) cells.push_back(c);
    }
  return cells;
}

// Tunnel pairs: one end where the player walks, the other where it cannot
// (or far off).
void Builder::Tunnels(int count) {
  std::vector<int> families;
  switch (s_.floor) {
    case ground::kGrass: families = {ground::kGrassTunnel, ground::kDesertTunnel, ground::kRockTunnel}; break;
    case ground::kMetalFloor: families = {ground::kMetalTunnel, ground::kRockTunnel, ground::kDesertTunnel}; break;
    case ground::kRock: families = {ground::kRockTunnel, ground::kMetalTunnel, ground::kDesertTunnel}; break;
    case ground::kSnow: families = {ground::kSnowTunnel, ground::kWhiteIceTunnel, ground::kRockTunnel}; break;
    default: families = {ground::kDesertTunnel, ground::kRockTunnel, ground::kGrassTunnel}; break;
  }
  for (int k = 0; k < count && k < static_cast<int>(families.size()); ++k) {
    std::vector<Cell> near, away;
    for (const Cell& c : Cells(&Builder::IsOpenFloor)) {
      if (Reached(c) && DistanceTo(c) >= 2 && DistanceTo(c) <= (s_.w + s_.h) / 3) near.push_back(c);
      if (!Reached(c) || DistanceTo(c) > (s_.w + s_.h) / 2) away.push_back(c);
    }
    if (near.empty() || away.empty()) return;
    const Cell a = r_.Pick(near), z = r_.Pick(away);
    if (a == z) return;
    s_.G(a) = families[static_cast<std::size_t>(k)];
    s_.G(z) = families[static_cast<std::size_t>(k)];
  }
}

// Cracked ice across narrow water: a crossing that holds once.
void Builder::CrackedIce(int count) {
  std::vector<std::pair<Cell, int>> spots;
  for (const Cell& c : Cells(&Builder::IsOpenReached))
    for (int d = 0; d < 4; ++d) {
      int len = 0;
      while (len < 3 && s_.In(Step(c, d, len + 1)) && s_.G(Step(c, d, len + 1)) == ground::kWater &&
             s_.Empty(Step(c, d, len + 1)))
        ++len;
      if (len >= 1 && s_.Standable(Step(c, d, len + 1))) spots.push_back({c, d * 4 + len});
    }
  r_.Shuffle(spots);
  for (int k = 0; k < count && k < static_cast<int>(spots.size()); ++k) {
    const auto [c, code] = spots[static_cast<std::size_t>(k)];
    for (int i = 1; i <= code % 4; ++i) s_.G(Step(c, code / 4, i)) = ground::kWhiteCrackedIce;
  }
}

// Turrets that guard the way: cannons down long lines that miss the start,
// armour on some other sides.
void Builder::Turrets(int code, int count) {
  std::vector<Cell> open = Cells(&Builder::IsOpen);
  r_.Shuffle(open);
  int placed = 0;
  for (const Cell& c : open) {
    if (placed >= count) break;
    if (Manhattan(c, out_.player) < 4 || !s_.Open(c)) continue;
    constexpr int kSideDir[4] = {dir::kUp, dir::kRight, dir::kDown, dir::kLeft};
    struct SideLine {
      int side, length;
    };
    std::vector<SideLine> lines;
    for (int side = 0; side < 4; ++side) {
      const int d = kSideDir[side];
      if (s_.Sees(c, d, out_.player)) continue;
      bool hitsShot = false;
      for (const KeyShot& k : out_.shots) hitsShot |= s_.Sees(c, d, k.from);
      if (hitsShot && code == tank::kEnemyTurret) continue;
      int len = 0;
      for (Cell q = Step(c, d); s_.In(q) && s_.Empty(q); q = Step(q, d)) ++len;
      lines.push_back({side, len + r_.Below(3)});
    }
    if (lines.empty()) continue;
    std::sort(lines.begin(), lines.end(), [](const SideLine& a, const SideLine& b) {
      return a.length != b.length ? a.length > b.length : a.side < b.side;
    });
    std::array<int, 4> modules{};
    const int cannons = std::min<int>(Draw(r_, recipe_.turretCannons), static_cast<int>(lines.size()));
    for (int i = 0; i < cannons; ++i) modules[static_cast<std::size_t>(lines[static_cast<std::size_t>(i)].side)] = module::kCannon;
    std::vector<int> bare;
    for (int side = 0; side < 4; ++side)
      if (modules[static_cast<std::size_t>(side)] == module::kNone) bare.push_back(side);
    r_.Shuffle(bare);
    const int armour = std::min<int>(Draw(r_, recipe_.turretArmor), static_cast<int>(bare.size()));
    for (int i = 0; i < armour; ++i) modules[static_cast<std::size_t>(bare[static_cast<std::size_t>(i)])] = module::kArmor;
    s_.T(c) = code;
    s_.turrets[s_.I(c)] = modules;
    // A friendly or neutral turret that already sees an enemy would win at
    // the player's first move.
    if (code != tank::kEnemyTurret && SeesAnyEnemy(c)) {
      s_.T(c) = 0;
      s_.turrets.erase(s_.I(c));
      continue;
    }
    ++placed;
  }
}

void Builder::Allies(int code, int count) {
  std::vector<Cell> open = Cells(&Builder::IsOpen);
  r_.Shuffle(open);
  int placed = 0;
  for (const Cell& c : open) {
    if (placed >= count) break;
    if (Manhattan(c, out_.player) < 2 || NearBeacon(c, code == tank::kFriendlyBot)) continue;
    // One that already sees an enemy would win at the player's first move.
    if (code == tank::kFriendlyTank && SeesAnyEnemy(c)) continue;
    s_.T(c) = code;
    ++placed;
  }
}

void Builder::Random(int layer, int code, int count) {
  std::vector<Cell> open = Cells(&Builder::IsOpen);
  r_.Shuffle(open);
  int placed = 0;
  for (const Cell& c : open) {
    if (placed >= count) break;
    if (Manhattan(c, out_.player) < 2 || !s_.Open(c)) continue;
    // Not in a corridor: a crate there blocks the way for good.
    int around = 0;
    for (int d = 0; d < 4; ++d) around += s_.Empty(Step(c, d));
    if (layer == 2 && around < 3) continue;
    if (layer == 1)
      s_.PutWall(c, code);
    else
      s_.B(c) = code;
    ++placed;
  }
}

void Builder::BlockPieces() {
  const auto n = [&](Piece p) { return Take(p); };
  int crates = n(Piece::Crate);
  if (crates > 0 && Cover()) --crates;
  Random(2, 1, crates);
  Random(2, 2, n(Piece::HeavyCrate));
  BridgeCrates(4, n(Piece::BridgeCrate));
  NearWater(3, n(Piece::Float));
  InLine(8, n(Piece::Glass));
  Random(2, r_.Chance(500) ? 7 : 9, n(Piece::Pillar));
  Splitters(n(Piece::Splitter));
  Bombs(n(Piece::Bomb));
  NearWater(block::kIceBomb, n(Piece::IceBomb));
}

// The rules' limits on a start: the player unseen, no computer tank within
// a beacon's reach, a cannon on every turret.
void Builder::Limits() {
  if (s_.Watched(out_.player)) {
    out_.problem = "the player's start is in a line of fire";
    return;
  }
  for (int i = 0; i < s_.w * s_.h; ++i) {
    const int t = s_.tank[static_cast<std::size_t>(i)];
    const Cell c = s_.At(i);
    const bool computer = t == tank::kEnemyTank || t == tank::kFriendlyTank || t == tank::kEnemyBot || t == tank::kFriendlyBot;
    if (computer && NearBeacon(c, tank::IsBot(t))) {
      out_.problem = "a computer tank starts within a beacon's reach";
      return;
    }
    if (tank::IsTurret(t)) {
      const auto it = s_.turrets.find(i);
      if (it == s_.turrets.end() || std::count(it->second.begin(), it->second.end(), module::kCannon) == 0) {
        out_.problem = "a turret without a cannon";
        return;
      }
    }
    // Objects stand on ground they can start on.
    if ((t != 0 || s_.block[static_cast<std::size_t>(i)] != 0) &&
        (ground::IsLiquid(s_.G(c)) || ground::IsCrackedIce(s_.G(c)) || ground::IsTunnel(s_.G(c)))) {
      out_.problem = "an object starts on water, lava, cracked ice or a tunnel";
      return;
    }
  }
  bool goal = false;
  for (int t : s_.tank) goal |= t == tank::kEnemyTank || t == tank::kEnemyBot || tank::IsSwitchableBeacon(t) || t == tank::kPlayerBeacon;
  if (!goal) out_.problem = "no enemy and no beacon could be placed";
}

Placement Builder::Run() {
  for (int p = 0; p < kPieceCount; ++p) want_[static_cast<std::size_t>(p)] = Draw(r_, recipe_.pieces[static_cast<std::size_t>(p)]);
  Grounds();
  if (!PlacePlayer()) {
    out_.problem = "no cell for the player";
    return out_;
  }
  PlaceTargets();
  Locks();
  Walk();
  WallPieces();
  Walk();
  const auto n = [&](Piece p) { return Take(p); };
  Tunnels(n(Piece::Tunnel));
  CrackedIce(n(Piece::CrackedIce));
  Walk();
  BlockPieces();
  Turrets(tank::kEnemyTurret, n(Piece::EnemyTurret));
  Turrets(tank::kNeutralTurret, n(Piece::NeutralTurret));
  Allies(tank::kFriendlyTank, n(Piece::FriendlyTank));
  Allies(tank::kFriendlyBot, n(Piece::FriendlyBot));
  Limits();
  return out_;
}

}  // namespace

Placement Populate(const Recipe& recipe, Sketch& s, RandomStream& r, const Bounds& b, const Layout& layout) {
  return Builder(recipe, s, r, b, layout).Run();
}

}  // namespace gb::gen::detail
