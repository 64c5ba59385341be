// The wall layouts of the five themes. Each draws on the full board; the
// caller folds it for the symmetry afterwards.

#include <algorithm>
#include <cstdlib>

#include "data/codes.hpp"
#include "generator/construction.hpp"

namespace gb::gen::detail {

namespace {

struct Rect {
  int x0, y0, x1, y1;  // inclusive
  // Both corners belong to the room: x0 3 and x1 5 make a width of 3.
  int Width() const { return x1 - x0 + 1; }
  int Height() const { return y1 - y0 + 1; }
};

// Rooms: the interior split again and again by walls with one or two doors.
void Split(Sketch& s, RandomStream& r, Rect a, int depth, Layout& out, std::vector<Rect>& rooms) {
  // A cut needs kMin cells on each side plus one for the wall, so 7 is the least side that can be
  // split, and then only through its middle.
  constexpr int kMin = 3;
  const bool canX = a.Width() >= 2 * kMin + 1, canY = a.Height() >= 2 * kMin + 1;
  const int area = a.Width() * a.Height();
  // The tests short-circuit, so a random draw happens only when the earlier conditions leave the
  // matter open; reordering them shifts every later draw on the stream.
  if ((!canX && !canY) || (depth >= 2 && r.Chance(300)) || (area <= 24 && r.Chance(600))) {
    rooms.push_back(a);
    return;
  }
  // The longer side is cut when both can be, which keeps rooms from growing narrow; a square is
  // decided by a draw.
  const bool byX = canX && (!canY || a.Width() > a.Height() || (a.Width() == a.Height() && r.Chance(500)));
  if (byX) {
    const int x = r.Between(a.x0 + kMin, a.x1 - kMin);
    for (int y = a.y0; y <= a.y1; ++y) s.W({x, y}) = wall::kMetal;
    Split(s, r, {a.x0, a.y0, x - 1, a.y1}, depth + 1, out, rooms);
    Split(s, r, {x + 1, a.y0, a.x1, a.y1}, depth + 1, out, rooms);
    // Doors are cut only after both halves have been split, because walls inside them may end
    // against this one. Requiring floor on both sides keeps a door from opening onto such an end.
    std::vector<Cell> gaps;
    for (int y = a.y0; y <= a.y1; ++y)
      if (s.W({x - 1, y}) == 0 && s.W({x + 1, y}) == 0) gaps.push_back({x, y});
    r.Shuffle(gaps);
    const std::size_t doors = std::min<std::size_t>(gaps.size(), r.Chance(250) ? 2 : 1);
    for (std::size_t i = 0; i < doors; ++i) {
      s.W(gaps[i]) = 0;
      out.doors.push_back({gaps[i], true});
    }
  } else {
    // The same cut with the axes exchanged; a change to one branch belongs in the other too.
    const int y = r.Between(a.y0 + kMin, a.y1 - kMin);
    for (int x = a.x0; x <= a.x1; ++x) s.W({x, y}) = wall::kMetal;
    Split(s, r, {a.x0, a.y0, a.x1, y - 1}, depth + 1, out, rooms);
    Split(s, r, {a.x0, y + 1, a.x1, a.y1}, depth + 1, out, rooms);
    std::vector<Cell> gaps;
    for (int x = a.x0; x <= a.x1; ++x)
      if (s.W({x, y - 1}) == 0 && s.W({x, y + 1}) == 0) gaps.push_back({x, y});
    r.Shuffle(gaps);
    const std::size_t doors = std::min<std::size_t>(gaps.size(), r.Chance(250) ? 2 : 1);
    for (std::size_t i = 0; i < doors; ++i) {
      s.W(gaps[i]) = 0;
      out.doors.push_back({gaps[i], false});
    }
  }
}

Layout Rooms(Sketch& s, RandomStream& r, const Bounds& b) {
  Layout out;
  std::vector<Rect> rooms;
  // Each branch of the recursion ends by adding a room, so rooms is not empty when front() is
  // taken below.
  Split(s, r, {b.x0, b.y0, b.x1, b.y1}, 0, out, rooms);
  // The player starts in the room nearest a corner.
  const Rect* start = &rooms.front();
  const int corner = r.Below(4);
  auto score = [&](const Rect& q) {
    // Bit 0 of corner picks the high x side and bit 1 the high y side. For corner 3 with b.x1 14
    // and b.y1 10, a room ending at (12, 10) scores 2.
    const int cx = corner & 1 ? b.x1 - q.x1 : q.x0 - b.x0;
    const int cy = corner & 2 ? b.y1 - q.y1 : q.y0 - b.y0;
    return cx + cy;
  };
  for (const Rect& q : rooms)
    if (score(q) < score(*start)) start = &q;
  for (int y = start->y0; y <= start->y1; ++y)
    for (int x = start->x0; x <= start->x1; ++x) out.starts.push_back({x, y});
  return out;
}

// Corridors: a maze on every other cell, with a few loops and clearings.
Layout Corridors(Sketch& s, RandomStream& r, const Bounds& b) {
  Layout out;
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) s.W({x, y}) = wall::kMetal;
  // Nodes sit on every other cell: x from 1 to 13 gives 7 of them, at 1, 3 and on to 13. With an
  // even width the last column holds no node and stays wall.
  const int nx = (b.x1 - b.x0) / 2 + 1, ny = (b.y1 - b.y0) / 2 + 1;
  auto node = [&](int i, int j) { return Cell{b.x0 + 2 * i, b.y0 + 2 * j}; };
  std::vector<uint8_t> seen(static_cast<std::size_t>(nx * ny), 0);
  std::vector<std::pair<int, int>> stack{{r.Below(nx), r.Below(ny)}};
  seen[static_cast<std::size_t>(stack[0].first + nx * stack[0].second)] = 1;
  s.W(node(stack[0].first, stack[0].second)) = 0;
  // Depth-first carving: a node stays on the stack until it has no unseen neighbour left. Each
  // node is entered once, so 35 nodes are joined by 34 openings, all connected and without a loop.
  while (!stack.empty()) {
    const auto [i, j] = stack.back();
    std::vector<int> dirs;
    for (int d = 0; d < 4; ++d) {
      const int a = i + kDx[d], c = j + kDy[d];
      if (a >= 0 && c >= 0 && a < nx && c < ny && !seen[static_cast<std::size_t>(a + nx * c)]) dirs.push_back(d);
    }
    if (dirs.empty()) {
      stack.pop_back();
      continue;
    }
    const int d = r.Pick(dirs);
    const int a = i + kDx[d], c = j + kDy[d];
    seen[static_cast<std::size_t>(a + nx * c)] = 1;
    // Neighbouring nodes are two cells apart, so one step from the node is the wall between them.
    s.W(Step(node(i, j), d)) = 0;
    s.W(node(a, c)) = 0;
    stack.push_back({a, c});
  }
  // Loops: long straight runs make lines of fire.
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      // One odd offset marks a cell between two nodes; two even offsets are a node and two odd
      // ones a pillar. Offset (3, 2) lies between the nodes at (2, 2) and (4, 2).
      const bool between = ((x - b.x0) % 2) != ((y - b.y0) % 2);
      if (between && s.W({x, y}) != 0 && r.Chance(140)) {
        const bool h = (x - b.x0) % 2 == 1;
        const Cell p = h ? Cell{x - 1, y} : Cell{x, y - 1}, q = h ? Cell{x + 1, y} : Cell{x, y + 1};
        // In a last column or row without nodes the far neighbour falls outside, and the wall
        // stays.
        if (b.Inside(p) && b.Inside(q) && s.W(p) == 0 && s.W(q) == 0) s.W({x, y}) = 0;
      }
    }
  // One or two clearings of 3 x 3.
  const int clearings = r.Between(1, 2);
  for (int k = 0; k < clearings && nx > 2 && ny > 2; ++k) {
    // Stopping at nx - 2 and ny - 2 leaves room for the full square, whose far corner is the next
    // node diagonally.
    const Cell c = node(r.Between(0, nx - 2), r.Between(0, ny - 2));
    for (int y = c.y; y <= c.y + 2 && y <= b.y1; ++y)
      for (int x = c.x; x <= c.x + 2 && x <= b.x1; ++x) s.W({x, y}) = 0;
  }
  // Dead ends make good starts: the player begins with its back to a wall.
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) {
      // Counted after the loops and clearings, which can open a former dead end. If none remains,
      // starts stays empty.
      if (s.W({x, y}) != 0) continue;
      int open = 0;
      for (int d = 0; d < 4; ++d) {
        const Cell n = Step({x, y}, d);
        open += b.Inside(n) && s.W(n) == 0;
      }
      if (open == 1) out.starts.push_back({x, y});
    }
  return out;
}

// Islands: water everywhere, land grown from a few well-spread seeds, each
// island kept one cell of water away from the others.
Layout Islands(Sketch& s, RandomStream& r, const Bounds& b) {
  Layout out;
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) s.G({x, y}) = ground::kWater;
  const int area = (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
  // An interior of 15 by 13 has 195 cells and asks for 4 islands.
  const int count = std::clamp(area / 45, 3, 6);
  std::vector<Cell> seeds;
  // The tries are bounded because a small board may not hold count seeds six steps apart. The
  // first try always succeeds, so the division by seeds.size() further down never meets zero.
  for (int tries = 0; tries < 400 && static_cast<int>(seeds.size()) < count; ++tries) {
    const Cell c{r.Between(b.x0, b.x1), r.Between(b.y0, b.y1)};
    bool far = true;
    for (const Cell& o : seeds) far &= std::abs(o.x - c.x) + std::abs(o.y - c.y) >= 6;
    if (far) seeds.push_back(c);
  }
  // Covers the whole board by cell index, with -1 for cells no island owns. Causeways are not
  // entered here.
  std::vector<int> owner(static_cast<std::size_t>(s.w * s.h), -1);
  out.islands.resize(seeds.size());
  for (std::size_t k = 0; k < seeds.size(); ++k) {
    owner[static_cast<std::size_t>(s.I(seeds[k]))] = static_cast<int>(k);
    out.islands[k].push_back(seeds[k]);
  }
  // Grow every island in turn, one cell at a time, to about half the water.
  const int landTarget = area * 11 / 20;
  int land = static_cast<int>(seeds.size());
  // A rejected cell also uses up a round, so the limit of four rounds per cell ends the growth
  // even when the target cannot be reached.
  for (int round = 0; round < area * 4 && land < landTarget; ++round) {
    const std::size_t k = static_cast<std::size_t>(round) % seeds.size();
    const Cell from = r.Pick(out.islands[k]);
    const Cell c = Step(from, r.Below(4));
    if (!b.Inside(c) || owner[static_cast<std::size_t>(s.I(c))] >= 0) continue;
    // Diagonal neighbours count as well, so two islands do not meet even at a corner.
    bool touches = false;
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const Cell n{c.x + dx, c.y + dy};
        if (!s.In(n)) continue;
        const int o = owner[static_cast<std::size_t>(s.I(n))];
        touches |= o >= 0 && o != static_cast<int>(k);
      }
    if (touches) continue;
    owner[static_cast<std::size_t>(s.I(c))] = static_cast<int>(k);
    out.islands[k].push_back(c);
    ++land;
  }
  for (const auto& island : out.islands)
    for (const Cell& c : island) s.G(c) = s.floor;
  // Causeways: each island joined to the nearest one already joined by a
  // straight strip of land (a lock on it later turns a cell back to water).
  std::vector<std::size_t> joined{0};
  // Each pass tries every straight line from the joined islands to the others and keeps the
  // shortest, the first found winning a tie.
  for (std::size_t step = 1; step < out.islands.size(); ++step) {
    struct Way {
      Cell from;
      int d = -1, len = 1 << 20;
      std::size_t to = 0;
    } best;
    for (std::size_t k = 0; k < out.islands.size(); ++k) {
      if (std::find(joined.begin(), joined.end(), k) != joined.end()) continue;
      for (std::size_t j : joined)
        for (const Cell& a : out.islands[j])
          for (int d = 0; d < 4; ++d) {
            // len is the number of steps to the first cell that is not water: from land at x 3 to
            // land at x 6 it is 3, and the strip fills x 4 and 5. A len of 1 means there is no
            // water to cross.
            int len = 1;
            Cell c = Step(a, d);
            while (b.Inside(c) && s.G(c) == ground::kWater) c = Step(c, d), ++len;
            if (len < 2 || !b.Inside(c) || owner[static_cast<std::size_t>(s.I(c))] != static_cast<int>(k)) continue;
            if (len < best.len) best = {a, d, len, k};
          }
    }
    // No straight line reaches another island, so those left over stay unjoined.
    if (best.d < 0) break;
    for (int n = 1; n < best.len; ++n) s.G(Step(best.from, best.d, n)) = s.floor;
    joined.push_back(best.to);
  }
  // The player starts on the island nearest a corner.
  std::size_t first = 0;
  for (std::size_t k = 1; k < seeds.size(); ++k)
    if (seeds[k].x + seeds[k].y < seeds[first].x + seeds[first].y) first = k;
  // Swapped only now, because owner and the joining loop know the islands by their seed's index.
  std::swap(out.islands[0], out.islands[first]);
  out.starts = out.islands[0];
  return out;
}

// A hall of pillars and short bars, lanes left between them.
Layout MirrorHall(Sketch& s, RandomStream& r, const Bounds& b) {
  Layout out;
  const int area = (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
  const int clusters = area / 16;
  // Tests a cell together with its eight neighbours. Cells outside b are skipped, so a border wall
  // does not rule out the cell beside it.
  auto clear = [&](Cell c) {
    for (int dy = -1; dy <= 1; ++dy)
      for (int dx = -1; dx <= 1; ++dx) {
        const Cell n{c.x + dx, c.y + dy};
        if (s.In(n) && b.Inside(n) && s.W(n) != 0) return false;
      }
    return b.Inside(c);
  };
  // Only placed clusters advance k: 195 cells ask for 12 clusters and allow 240 tries.
  for (int k = 0, tries = 0; k < clusters && tries < clusters * 20; ++tries) {
    const Cell c{r.Between(b.x0 + 1, b.x1 - 1), r.Between(b.y0 + 1, b.y1 - 1)};
    std::vector<Cell> cells{c};
    const int shape = r.Below(4);
    const int d = r.Below(4);
    if (shape >= 1) cells.push_back(Step(c, d));
    if (shape >= 2) cells.push_back(Step(c, d, 2));
    // Shape 3 bends the bar of three at its far end; the bend is drawn from the pair of directions
    // that does not contain d.
    if (shape == 3) cells.push_back(Step(Step(c, d, 2), d < 2 ? 2 + r.Below(2) : r.Below(2)));
    bool ok = true;
    // The whole cluster is tested before any of it is drawn, or its own cells would block one
    // another.
    for (const Cell& q : cells) ok &= clear(q);
    if (!ok) continue;
    for (const Cell& q : cells) s.W(q) = wall::kMetal;
    ++k;
  }
  for (int y = b.y0; y <= b.y0 + 1; ++y)
    for (int x = b.x0; x <= b.x1; ++x) out.starts.push_back({x, y});
  return out;
}

// An open arena with a regular grid of pillars, some left out.
Layout Arena(Sketch& s, RandomStream& r, const Bounds& b) {
  Layout out;
  const int step = r.Between(3, 4);
  const int ox = r.Below(step), oy = r.Below(step);
  // The outermost rows and columns stay free of pillars: with b.x0 1, ox 2 and a step of 4 they
  // stand at x 4, 8 and 12, as long as that is below b.x1.
  for (int y = b.y0 + 1 + oy; y < b.y1; y += step)
    for (int x = b.x0 + 1 + ox; x < b.x1; x += step)
      if (r.Chance(620)) s.W({x, y}) = wall::kMetal;
  for (int y = b.y0; y <= b.y1; ++y)
    for (int x = b.x0; x <= b.x0 + 1; ++x) out.starts.push_back({x, y});
  return out;
}

}  // namespace

Bounds InteriorOf(const Sketch& s, bool border) {
  // A bordered board of 15 by 13 has its interior at x 1 to 13 and y 1 to 11.
  return border ? Bounds{1, 1, s.w - 2, s.h - 2} : Bounds{0, 0, s.w - 1, s.h - 1};
}

Layout DrawLayout(Theme theme, Sketch& s, RandomStream& r, const Bounds& b) {
  switch (theme) {
    case Theme::Rooms: return Rooms(s, r, b);
    case Theme::Corridors: return Corridors(s, r, b);
    case Theme::Islands: return Islands(s, r, b);
    case Theme::Arena: return Arena(s, r, b);
    default: return MirrorHall(s, r, b);
  }
}

}  // namespace gb::gen::detail
