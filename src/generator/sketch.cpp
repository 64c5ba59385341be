/*
 * Holds the board while it is being designed, as parallel arrays with one entry per cell plus the
 * turret modules keyed by cell index, and answers questions about it. The Put methods and Fold
 * change walls and grounds and carry them over to the partner cell under the symmetry. Walking,
 * sight and beam tests read the arrays without changing them, each with its own idea of what
 * blocks. ToMap finally copies the board into a MapData.
 */
#include "generator/sketch.hpp"

#include <deque>

#include "data/codes.hpp"

namespace gb::gen {

namespace {

bool Vertical(int d) { return d == dir::kDown || d == dir::kUp; }

// Notched walls: stop what moves across their closed axis.
bool NotchedStops(int code, int moving) {
  // A horizontal one stops movement to the left and right and lets up and down through; a vertical
  // one does the reverse.
  if (code == wall::kNotchedHorizontal || code == wall::kBreakableNotchedHorizontal) return !Vertical(moving);
  if (code == wall::kNotchedVertical || code == wall::kBreakableNotchedVertical) return Vertical(moving);
  return false;
}

// NotchedStops also returns false for walls that are not notched, so callers pair it with this
// test; otherwise a solid wall would count as passable.
bool IsNotched(int code) {
  return code == wall::kNotchedHorizontal || code == wall::kNotchedVertical ||
         code == wall::kBreakableNotchedHorizontal || code == wall::kBreakableNotchedVertical;
}

// Turret module seen by a sight arriving in `d` (looking down sees the top).
int FacingModule(const std::array<int, 4>& m, int d) {
  // Modules run clockwise from the top: 0 top, 1 right, 2 bottom, 3 left. A beam moving right
  // strikes the left side, module 3.
  switch (d) {
    case dir::kDown: return m[0];
    case dir::kUp: return m[2];
    case dir::kRight: return m[3];
    default: return m[1];
  }
}

}  // namespace

// Inverse of MirrorExit, found by trying all four orientations. Every quarter turn belongs to
// exactly one of them, such as up to right to 0; going straight on or back gives -1.
int MirrorTurning(int in, int out) {
  for (int o = 0; o < 4; ++o)
    if (MirrorExit(o, in) == out) return o;
  return -1;
}

int MirrorExit(int orientation, int in) {
  // The reflections of the four one-sided mirrors (see the laser tracer).
  switch (orientation) {
    // Both cases are one path run in either direction: up leaves to the right, and left leaves
    // downward. A beam in another direction meets the back and gets -1.
    case 0: return in == dir::kUp ? dir::kRight : in == dir::kLeft ? dir::kDown : -1;
    case 1: return in == dir::kUp ? dir::kLeft : in == dir::kRight ? dir::kDown : -1;
    case 2: return in == dir::kDown ? dir::kLeft : in == dir::kRight ? dir::kUp : -1;
    case 3: return in == dir::kDown ? dir::kRight : in == dir::kLeft ? dir::kUp : -1;
    default: return -1;
  }
}

// The mask keeps the index within the table for any integer: 5 gives 1, and -1 gives 3.
int MetalMirror(int o) {
  constexpr int k[4] = {wall::kMetalMirror0, wall::kMetalMirror1, wall::kMetalMirror2, wall::kMetalMirror3};
  return k[o & 3];
}
int RustyMirror(int o) {
  constexpr int k[4] = {wall::kRustyMirror0, wall::kRustyMirror1, wall::kRustyMirror2, wall::kRustyMirror3};
  return k[o & 3];
}
int RotatingMirror(int o) {
  constexpr int k[4] = {wall::kRotatingMirror0, wall::kRotatingMirror1, wall::kRotatingMirror2,
                        wall::kRotatingMirror3};
  return k[o & 3];
}

int MirrorOrientationOf(int code) {
  for (int o = 0; o < 4; ++o)
    if (code == MetalMirror(o) || code == RustyMirror(o) || code == RotatingMirror(o)) return o;
  return -1;
}

Sketch::Sketch(int width, int height, int floorCode) : w(width), h(height), floor(floorCode) {
  const std::size_t n = static_cast<std::size_t>(w * h);
  ground.assign(n, floorCode);
  wall.assign(n, 0);
  block.assign(n, 0);
  tank.assign(n, 0);
  reserved.assign(n, 0);
}

// Stricter than Walk, which refuses only liquid among the grounds: a walk may cross ice, cracked
// ice, conveyors and tunnels, but they do not count as standing places.
bool Sketch::Standable(Cell c) const {
  if (!Empty(c)) return false;
  const int g = G(c);
  return !ground::IsLiquid(g) && !ground::IsCrackedIce(g) && !ground::IsTunnel(g) && !ground::IsConveyor(g) &&
         !ground::IsIce(g);
}

// Judges the wall alone; blocks and tanks are up to the caller. A special wall lets a beam
// through, although it ends the view in Sees.
bool Sketch::BeamPasses(Cell c, int moving) const {
  const int code = W(c);
  if (code == wall::kNone || code == wall::kNotchedOpen || code == wall::kSpecial) return true;
  return IsNotched(code) && !NotchedStops(code, moving);
}

// Applying it twice gives the first cell again. With w = 12 column 2 pairs with 9; with w = 13 the
// middle column 6 is its own partner.
Cell Sketch::Partner(Cell c) const {
  switch (symmetry) {
    case Symmetry::MirrorX: return {w - 1 - c.x, c.y};
    case Symmetry::MirrorY: return {c.x, h - 1 - c.y};
    case Symmetry::Rotate180: return {w - 1 - c.x, h - 1 - c.y};
    default: return c;
  }
}

int Sketch::PartnerWall(int code) const {
  const int o = MirrorOrientationOf(code);
  if (o < 0 || symmetry == Symmetry::None) return code;
  // Orientations: 0 "/" facing lower right, 1 "\" lower left, 2 "/" upper
  // left, 3 "\" upper right. A left-right flip swaps / and \ and the face's
  // side; an up-down flip likewise; a half turn turns the face around.
  static constexpr int kFlipX[4] = {1, 0, 3, 2};
  static constexpr int kFlipY[4] = {3, 2, 1, 0};
  static constexpr int kTurn[4] = {2, 3, 0, 1};
  // Orientation 0 turns up into right. Flipped left-right that is up into left, orientation 1;
  // flipped up-down it is down into right, orientation 3; after a half turn it is down into left,
  // orientation 2.
  const int p = symmetry == Symmetry::MirrorX ? kFlipX[o] : symmetry == Symmetry::MirrorY ? kFlipY[o] : kTurn[o];
  if (code == MetalMirror(o)) return MetalMirror(p);
  if (code == RustyMirror(o)) return RustyMirror(p);
  return RotatingMirror(p);
}

int Sketch::PartnerGround(int code) const {
  if (!ground::IsConveyor(code) || symmetry == Symmetry::None) return code;
  // A half turn sets both flags, so it reverses conveyors on either axis; a single flip reverses
  // just those along its own axis.
  const bool flipX = symmetry != Symmetry::MirrorY, flipY = symmetry != Symmetry::MirrorX;
  switch (code) {
    case ground::kConveyorRight: return flipX ? ground::kConveyorLeft : code;
    case ground::kConveyorLeft: return flipX ? ground::kConveyorRight : code;
    case ground::kConveyorUp: return flipY ? ground::kConveyorDown : code;
    default: return flipY ? ground::kConveyorUp : code;
  }
}

// Overwrites the other half without looking at what is there, unlike the Put methods. Blocks,
// tanks and turrets are not copied.
void Sketch::Fold() {
  if (symmetry == Symmetry::None) return;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      const Cell c{x, y};
      const Cell p = Partner(c);
      // The kept half: cells whose partner comes later in cell order.
      if (I(p) <= I(c)) continue;
      W(p) = PartnerWall(W(c));
      G(p) = PartnerGround(G(c));
    }
}

// The cell itself is written whatever it holds, but the partner only if it is free, unreserved and
// on the same ground, so the symmetry can be broken here.
void Sketch::PutWall(Cell c, int code) {
  if (!In(c)) return;
  W(c) = code;
  const Cell p = Partner(c);
  if (p != c && Empty(p) && !Reserved(p) && G(p) == G(c)) W(p) = PartnerWall(code);
}

void Sketch::PutGround(Cell c, int code) {
  if (!In(c)) return;
  G(c) = code;
  const Cell p = Partner(c);
  // The partner must still be plain floor, so a patch already laid there survives.
  if (p != c && Empty(p) && !Reserved(p) && G(p) == floor) G(p) = PartnerGround(code);
}

std::vector<int> Sketch::Walk(Cell from) const { return Walk(from, std::vector<uint8_t>(static_cast<std::size_t>(w * h), 0)); }

// Breadth-first search giving the number of steps to each cell, or -1 where no way leads. The
// start is not tested, so it may be occupied. avoid needs w * h entries.
std::vector<int> Sketch::Walk(Cell from, const std::vector<uint8_t>& avoid) const {
  std::vector<int> dist(static_cast<std::size_t>(w * h), -1);
  if (!In(from)) return dist;
  std::deque<Cell> q{from};
  dist[static_cast<std::size_t>(I(from))] = 0;
  while (!q.empty()) {
    const Cell c = q.front();
    q.pop_front();
    for (int d = 0; d < 4; ++d) {
      const Cell n = Step(c, d);
      // Empty comes first because it has to turn away cells off the board before they are used as
      // an index. A distance of 0 or more also marks a cell as visited.
      if (!Empty(n) || ground::IsLiquid(G(n)) || dist[static_cast<std::size_t>(I(n))] >= 0 ||
          avoid[static_cast<std::size_t>(I(n))])
        continue;
      dist[static_cast<std::size_t>(I(n))] = dist[static_cast<std::size_t>(I(c))] + 1;
      q.push_back(n);
    }
  }
  return dist;
}

bool Sketch::Sees(Cell from, int d, Cell target) const {
  Cell c = from;
  for (;;) {
    c = Step(c, d);
    if (!In(c)) return false;
    // Tested before the contents, so an occupied target is seen. Beacons that can be switched and
    // the player beacon do not block the view beyond them.
    if (c == target) return true;
    const int code = W(c);
    if (code != 0 && code != wall::kNotchedOpen && !(IsNotched(code) && !NotchedStops(code, d))) return false;
    if (B(c) != 0) return false;
    const int t = T(c);
    if (t != 0 && !tank::IsSwitchableBeacon(t) && t != tank::kPlayerBeacon) return false;
  }
}

bool Sketch::Watched(Cell target) const {
  for (int i = 0; i < w * h; ++i) {
    const int t = tank[static_cast<std::size_t>(i)];
    const Cell c = At(i);
    if (t == tank::kEnemyTank) {
      for (int d = 0; d < 4; ++d)
        if (Sees(c, d, target)) return true;
    } else if (t == tank::kEnemyTurret) {
      const auto it = turrets.find(i);
      if (it == turrets.end()) continue;
      // The direction each module looks out in, in module order: the top one looks up.
      constexpr int kSideDir[4] = {dir::kUp, dir::kRight, dir::kDown, dir::kLeft};
      for (int s = 0; s < 4; ++s)
        if (it->second[static_cast<std::size_t>(s)] == module::kCannon && Sees(c, kSideDir[s], target)) return true;
    }
  }
  return false;
}

// Gives for all cells at once what Watched tells for one, so the stopping rules here and in Sees
// must change together.
std::vector<uint8_t> Sketch::WatchMask() const {
  std::vector<uint8_t> mask(static_cast<std::size_t>(w * h), 0);
  auto look = [&](Cell from, int d) {
    for (Cell c = Step(from, d); In(c); c = Step(c, d)) {
      // Marked before the blocking tests, since the cell that ends the view is itself seen.
      mask[static_cast<std::size_t>(I(c))] = 1;
      const int code = W(c);
      if (code != 0 && code != wall::kNotchedOpen && !(IsNotched(code) && !NotchedStops(code, d))) return;
      const int t = T(c);
      if (B(c) != 0 || (t != 0 && !tank::IsSwitchableBeacon(t) && t != tank::kPlayerBeacon)) return;
    }
  };
  constexpr int kSideDir[4] = {dir::kUp, dir::kRight, dir::kDown, dir::kLeft};
  for (int i = 0; i < w * h; ++i) {
    const int t = tank[static_cast<std::size_t>(i)];
    if (t == tank::kEnemyTank) {
      for (int d = 0; d < 4; ++d) look(At(i), d);
    } else if (t == tank::kEnemyTurret) {
      const auto it = turrets.find(i);
      for (int s = 0; s < 4 && it != turrets.end(); ++s)
        if (it->second[static_cast<std::size_t>(s)] == module::kCannon) look(At(i), kSideDir[s]);
    }
  }
  return mask;
}

bool Sketch::BeamReaches(Cell from, int d, Cell target) const {
  Cell c = from;
  // There are w * h cells with 4 directions each, so a beam still going after that many steps has
  // repeated itself and is in a loop. On 12 by 12 that is 576 steps.
  for (int n = 0; n < 4 * w * h; ++n) {
    c = Step(c, d);
    if (!In(c)) return false;
    if (c == target) {
      // A turret is struck on the side the beam arrives at.
      const auto it = turrets.find(I(c));
      return it == turrets.end() || FacingModule(it->second, d) != module::kArmor;
    }
    const int o = MirrorOrientationOf(W(c));
    if (o >= 0) {
      // The beam goes on in the new direction from the mirror's cell; meeting the back ends it.
      d = MirrorExit(o, d);
      if (d < 0) return false;
      continue;
    }
    if (!BeamPasses(c, d)) return false;
    if (B(c) != 0) return false;
    const int t = T(c);
    if (t != 0 && !tank::IsSwitchableBeacon(t) && t != tank::kPlayerBeacon) return false;
  }
  return false;
}

// Reservations and the symmetry are not carried over.
MapData Sketch::ToMap() const {
  MapData m;
  m.sizeX = w;
  m.sizeY = h;
  m.grounds = ground;
  m.walls = wall;
  m.blocks = block;
  m.tanks = tank;
  m.turretInfo1.clear();
  m.turretInfo2.clear();
  m.turretInfo3.clear();
  m.turretInfo4.clear();
  // Turret entries in ascending cell index, one per turret cell.
  for (int i = 0; i < w * h; ++i) {
    if (!tank::IsTurret(tank[static_cast<std::size_t>(i)])) continue;
    const auto it = turrets.find(i);
    // A turret without an entry gets one cannon on top. Entries for cells that hold no turret are
    // passed over, as the loop goes by the tank codes.
    const std::array<int, 4> mods = it != turrets.end() ? it->second : std::array<int, 4>{module::kCannon, 0, 0, 0};
    m.turretInfo1.push_back(mods[0]);
    m.turretInfo2.push_back(mods[1]);
    m.turretInfo3.push_back(mods[2]);
    m.turretInfo4.push_back(mods[3]);
  }
  return m;
}

}  // namespace gb::gen
