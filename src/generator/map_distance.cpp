/*
 * Reduces a map to a signature of small per-cell labels and measures how far two signatures lie
 * apart. SignatureOf folds the many ground, wall, block and tank codes into labels, so variants
 * that play alike compare as equal, and turns the line into a shape that does not depend on
 * direction. Distance then combines three separate measures: layout, mechanics and line. Layout is
 * the costly one: it lays the second map over the first in each symmetry and shift, with Transform
 * turning the labels that have a direction, and keeps the best overlap.
 */
#include "generator/map_distance.hpp"

#include <algorithm>
#include <array>

#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "generator/sketch.hpp"

namespace gb::gen {

namespace {

// Labels. Grounds: plain floors of every kind are 0.
constexpr uint16_t kConveyor = 10;  // + direction
constexpr uint16_t kTunnel = 20;    // + ground code
constexpr uint16_t kBridge = 50;    // + ground code
// Walls and objects.
constexpr uint16_t kSolid = 100, kGate = 101, kBreakable = 102, kNotchedH = 103, kNotchedV = 104,
                   kNotchedOpen = 105, kSpecial = 106, kMirror = 110, kRustyMirror = 120, kRotating = 130;
constexpr uint16_t kBlock = 200;   // + block code
constexpr uint16_t kTank = 300;    // + tank code
// The four modules are digits 0 to 2, so 81 values fit per turret code. With code - 4 = 1, up 1,
// right 2 and the rest 0, the label is 400 + 81 + 27 + 18 = 526.
constexpr uint16_t kTurret = 400;  // + 81 * (code - 4) + modules (up, right, down, left in base 3)

// White and blue cracked ice share one label, while each tunnel and bridge keeps its own. A code
// not named here counts as plain floor.
uint16_t GroundLabel(int c) {
  switch (c) {
    case ground::kWater: return 1;
    case ground::kLava: return 2;
    case ground::kWhiteIce: return 3;
    case ground::kBlueIce: return 4;
    case ground::kWhiteCrackedIce:
    case ground::kBlueCrackedIce: return 5;
    case ground::kDarkGround: return 6;
    case ground::kConveyorDown: return kConveyor + dir::kDown;
    case ground::kConveyorUp: return kConveyor + dir::kUp;
    case ground::kConveyorRight: return kConveyor + dir::kRight;
    case ground::kConveyorLeft: return kConveyor + dir::kLeft;
    default: break;
  }
  if (ground::IsTunnel(c)) return static_cast<uint16_t>(kTunnel + c);
  if (c == ground::kLightBlockBridge || c == ground::kHeavyBlockBridge || c == ground::kBridgeOverWater ||
      c == ground::kBridgeOverLava)
    return static_cast<uint16_t>(kBridge + c);
  return 0;
}

uint16_t WallLabel(int c) {
  if (c == 0) return 0;
  // A mirror that is neither metal nor rusty in its orientation is taken as rotating. A negative
  // orientation means the wall is no mirror.
  if (const int o = MirrorOrientationOf(c); o >= 0) {
    if (c == MetalMirror(o)) return static_cast<uint16_t>(kMirror + o);
    if (c == RustyMirror(o)) return static_cast<uint16_t>(kRustyMirror + o);
    return static_cast<uint16_t>(kRotating + o);
  }
  switch (c) {
    case wall::kGate: return kGate;
    case wall::kRusty:
    case wall::kBreakableIce:
    case wall::kBreakablePlain:
    case wall::kBreakableIceSecond: return kBreakable;
    case wall::kNotchedHorizontal:
    case wall::kBreakableNotchedHorizontal: return kNotchedH;
    case wall::kNotchedVertical:
    case wall::kBreakableNotchedVertical: return kNotchedV;
    case wall::kNotchedOpen: return kNotchedOpen;
    case wall::kSpecial: return kSpecial;
    // Every remaining non-zero wall code counts as solid, so a new kind of wall needs a case above
    // to be told apart.
    default: return kSolid;
  }
}

// One of the square's eight symmetries: transpose first, then flips.
struct Transform {
  bool swap, flipX, flipY;
  // The swap comes before the flips, the same order in which LayoutDistance moves the cells;
  // labels and positions would disagree otherwise. A negative direction passes through unchanged.
  int Dir(int d) const {
    if (d < 0) return d;
    int dx = kDx[d], dy = kDy[d];
    if (swap) std::swap(dx, dy);
    if (flipX) dx = -dx;
    if (flipY) dy = -dy;
    for (int e = 0; e < 4; ++e)
      if (kDx[e] == dx && kDy[e] == dy) return e;
    return -1;
  }
  // Finds the turned orientation by behaviour: the one that sends each turned incoming direction
  // to the turned exit of the old mirror. This relies on MirrorExit alone, not on how orientations
  // are numbered.
  int Mirror(int o) const {
    for (int p = 0; p < 4; ++p) {
      bool same = true;
      for (int in = 0; in < 4; ++in) same &= MirrorExit(p, Dir(in)) == Dir(MirrorExit(o, in));
      if (same) return p;
    }
    return o;
  }
  uint16_t Ground(uint16_t label) const {
    if (label >= kConveyor && label < kConveyor + 4) return static_cast<uint16_t>(kConveyor + Dir(label - kConveyor));
    return label;
  }
  // Flips leave notched walls as they are; only the swap exchanges horizontal and vertical. Labels
  // without a direction, such as blocks and tanks, come back unchanged.
  uint16_t Thing(uint16_t label) const {
    if (swap && label == kNotchedH) return kNotchedV;
    if (swap && label == kNotchedV) return kNotchedH;
    for (uint16_t family : {kMirror, kRustyMirror, kRotating})
      if (label >= family && label < family + 4) return static_cast<uint16_t>(family + Mirror(label - family));
    if (label >= kTurret) {
      const int code = (label - kTurret) / 81;
      int rest = (label - kTurret) % 81;
      // Sides up, right, down, left and the directions they face.
      constexpr int kSideDir[4] = {dir::kUp, dir::kRight, dir::kDown, dir::kLeft};
      std::array<int, 4> mods{}, turned{};
      // The left side is the lowest digit, so unpacking runs backwards. When left and right trade
      // places, 45 (1, 2, 0, 0) becomes 1, 0, 0, 2, which packs to 29.
      for (int s = 3; s >= 0; --s, rest /= 3) mods[static_cast<std::size_t>(s)] = rest % 3;
      for (int s = 0; s < 4; ++s) {
        const int d = Dir(kSideDir[s]);
        for (int t = 0; t < 4; ++t)
          if (kSideDir[t] == d) turned[static_cast<std::size_t>(t)] = mods[static_cast<std::size_t>(s)];
      }
      int packed = 0;
      for (int m : turned) packed = packed * 3 + m;
      return static_cast<uint16_t>(kTurret + 81 * code + packed);
    }
    return label;
  }
};

// A non-empty cell of the second map after the symmetry, before the shift.
struct Entry {
  int x, y;
  uint16_t ground, thing;
};

// Two empty sets count as equal, which also avoids dividing by zero.
double Jaccard(const MechanicSet& a, const MechanicSet& b) {
  const std::size_t all = (a | b).count();
  return all == 0 ? 0.0 : 1.0 - static_cast<double>((a & b).count()) / static_cast<double>(all);
}

// Levenshtein distance kept in a single row: diag holds the value up and to the left, which the
// row has already overwritten. "SF" against "SqF" needs one insertion, giving 1/3.
double EditDistance(const std::string& a, const std::string& b) {
  if (a.empty() && b.empty()) return 0;
  std::vector<std::size_t> row(b.size() + 1);
  for (std::size_t j = 0; j <= b.size(); ++j) row[j] = j;
  for (std::size_t i = 1; i <= a.size(); ++i) {
    std::size_t diag = row[0];
    row[0] = i;
    for (std::size_t j = 1; j <= b.size(); ++j) {
      const std::size_t up = row[j];
      row[j] = std::min({row[j] + 1, row[j - 1] + 1, diag + (a[i - 1] == b[j - 1] ? 0 : 1)});
      diag = up;
    }
  }
  return static_cast<double>(row[b.size()]) / static_cast<double>(std::max(a.size(), b.size()));
}

// Plain metal walls weigh a quarter of any other entry: they are the bulk
// of most boards (a maze is mostly its lattice) and say little of the puzzle.
int Weight(uint16_t label) { return label == kSolid ? 1 : 4; }

// Ground and thing are matched separately, so a cell can share one without the other. Turning a
// label never changes its weight, so weightB holds for all eight symmetries.
double LayoutDistance(const MapSignature& a, const MapSignature& b) {
  auto weigh = [](const MapSignature& m) {
    int sum = 0;
    for (std::size_t i = 0; i < m.ground.size(); ++i)
      sum += (m.ground[i] ? Weight(m.ground[i]) : 0) + (m.thing[i] ? Weight(m.thing[i]) : 0);
    return sum;
  };
  const int weightA = weigh(a), weightB = weigh(b);
  if (weightA + weightB == 0) return 0;
  int best = 0;
  for (int t = 0; t < 8; ++t) {
    const Transform g{(t & 4) != 0, (t & 1) != 0, (t & 2) != 0};
    const int w = g.swap ? b.h : b.w, h = g.swap ? b.w : b.h;
    std::vector<Entry> entries;
    for (int y = 0; y < b.h; ++y)
      for (int x = 0; x < b.w; ++x) {
        const std::size_t i = static_cast<std::size_t>(x + b.w * y);
        if (b.ground[i] == 0 && b.thing[i] == 0) continue;
        int tx = g.swap ? y : x, ty = g.swap ? x : y;
        if (g.flipX) tx = w - 1 - tx;
        if (g.flipY) ty = h - 1 - ty;
        entries.push_back({tx, ty, g.Ground(b.ground[i]), g.Thing(b.thing[i])});
      }
    for (int sy = -2; sy <= 2; ++sy)
      for (int sx = -2; sx <= 2; ++sx) {
        // Centres the turned map on the other before shifting, so maps of different sizes can
        // still match.
        const int ox = (a.w - w) / 2 + sx, oy = (a.h - h) / 2 + sy;
        int shared = 0;
        for (const Entry& e : entries) {
          const int x = e.x + ox, y = e.y + oy;
          // Entries pushed off the board share nothing but still count in weightB, so a shift that
          // loses cells gains nothing from it.
          if (x < 0 || y < 0 || x >= a.w || y >= a.h) continue;
          const std::size_t i = static_cast<std::size_t>(x + a.w * y);
          if (e.ground != 0 && a.ground[i] == e.ground) shared += Weight(e.ground);
          if (e.thing != 0 && a.thing[i] == e.thing) shared += Weight(e.thing);
        }
        best = std::max(best, shared);
      }
  }
  // Shared weight is in both sums, so it is taken off once. Weights 20 and 12 with 8 shared give 1
  // - 8/24, about 0.67.
  return 1.0 - static_cast<double>(best) / static_cast<double>(weightA + weightB - best);
}

}  // namespace

// A letter that differs from the current facing only turns the tank; the same letter again is a
// step. From facing up, "UURFL" becomes "SSqFh". Letters outside "DURL" and 'F' are skipped.
std::string LineShape(const std::string& line, int facing) {
  std::string shape;
  for (char c : line) {
    if (c == 'F') {
      shape += 'F';
      continue;
    }
    const int d = static_cast<int>(std::string_view("DURL").find(c));
    if (d < 0 || d > 3) continue;
    if (d == facing) {
      shape += 'S';
    } else {
      shape += d == Opposite(facing) ? 'h' : 'q';
      facing = d;
    }
  }
  return shape;
}

// One thing is kept per cell: a tank replaces a block, and a block replaces a wall. The walls,
// blocks and tanks are read at the ground's index, so they must be at least as long.
MapSignature SignatureOf(const MapData& map, const std::string& line) {
  MapSignature s;
  s.w = map.sizeX;
  s.h = map.sizeY;
  const std::size_t n = static_cast<std::size_t>(s.w * s.h);
  s.ground.assign(n, 0);
  s.thing.assign(n, 0);
  std::size_t turret = 0;
  for (std::size_t i = 0; i < n && i < map.grounds.size(); ++i) {
    const int x = static_cast<int>(i) % s.w, y = static_cast<int>(i) / s.w;
    const bool ring = x == 0 || y == 0 || x == s.w - 1 || y == s.h - 1;
    s.ground[i] = GroundLabel(map.grounds[i]);
    uint16_t thing = WallLabel(map.walls[i]);
    // Only solid walls are dropped from the ring; a gate or mirror there still counts.
    if (ring && thing == kSolid) thing = 0;
    if (map.blocks[i] != 0) thing = static_cast<uint16_t>(kBlock + map.blocks[i]);
    const int t = map.tanks[i];
    if (tank::IsTurret(t)) {
      int packed = 0;
      // Module lists are indexed by the turret's place in cell order, hence the running counter. A
      // missing entry counts as 0, and clamping keeps each value a single base 3 digit.
      for (const auto* info : {&map.turretInfo1, &map.turretInfo2, &map.turretInfo3, &map.turretInfo4})
        packed = packed * 3 + (turret < info->size() ? std::clamp((*info)[turret], 0, 2) : 0);
      ++turret;
      thing = static_cast<uint16_t>(kTurret + 81 * (t - tank::kNeutralTurret) + packed);
    } else if (t != 0) {
      thing = static_cast<uint16_t>(kTank + t);
    }
    s.thing[i] = thing;
  }
  s.mechanics = MechanicsOnMap(map);
  s.lineKnown = !line.empty();
  s.shape = LineShape(line);
  return s;
}

MapDistance Distance(const MapSignature& a, const MapSignature& b) {
  MapDistance d;
  d.layout = LayoutDistance(a, b);
  d.mechanics = Jaccard(a.mechanics, b.mechanics);
  d.lineUsed = a.lineKnown && b.lineKnown;
  if (d.lineUsed) {
    d.line = EditDistance(a.shape, b.shape);
    d.total = 0.5 * d.layout + 0.2 * d.mechanics + 0.3 * d.line;
  } else {
    // Dividing by 0.7, the sum of the two weights left, keeps the range 0 to 1. Layout 0.4 and
    // mechanics 0.5 give 0.3 / 0.7, about 0.43.
    d.total = (0.5 * d.layout + 0.2 * d.mechanics) / 0.7;
  }
  return d;
}

}  // namespace gb::gen
