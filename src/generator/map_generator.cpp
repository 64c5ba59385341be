#include "generator/map_generator.hpp"

#include <sstream>

#include "data/codes.hpp"
#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "generator/construction.hpp"

namespace gb::gen {

namespace {

// A construction that runs into the rules' limits is started again from a
// stream of its own; a seed that fails this often gives no candidate.
constexpr int kAttempts = 12;

void SetBudget(const Budget& b, RandomStream& r, bool& infinite, int& starting, int& slack) {
  infinite = b.kind != Budget::Kind::Fixed;
  starting = 0;
  slack = -1;
  if (b.kind == Budget::Kind::Fixed) starting = r.Between(b.range.lo, b.range.hi);
  if (b.kind == Budget::Kind::Slack) slack = r.Between(b.range.lo, b.range.hi);
}

}  // namespace

Candidate Generate(const Recipe& recipe, uint64_t seed) {
  Candidate out;
  out.recipe = recipe.name;
  out.seed = seed;
  // The recipe's name is mixed in: two recipes of one theme would otherwise
  // draw the same layout from the same seed.
  uint64_t name = 0xCBF29CE484222325ull;  // FNV-1a
  for (unsigned char c : recipe.name) name = (name ^ c) * 0x100000001B3ull;
  RandomStream root(seed ^ name);
  for (int attempt = 0; attempt < kAttempts; ++attempt) {
    RandomStream r = root.Fork(static_cast<uint64_t>(attempt) + 1);
    int w = r.Between(recipe.width.lo, recipe.width.hi);
    int h = r.Between(recipe.height.lo, recipe.height.hi);
    // A maze fills an odd interior exactly (corridors on every other cell).
    if (recipe.theme == Theme::Corridors) {
      const int ring = recipe.border ? 1 : 0;
      if ((w - 2 * ring) % 2 == 0) w += w + 1 <= recipe.width.hi ? 1 : -1;
      if ((h - 2 * ring) % 2 == 0) h += h + 1 <= recipe.height.hi ? 1 : -1;
    }
    const Symmetry symmetry = r.Pick(recipe.symmetries);
    Sketch s(w, h, r.Pick(recipe.floors));
    if (recipe.border)
      for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
          if (x == 0 || y == 0 || x == w - 1 || y == h - 1) s.W({x, y}) = wall::kMetal;
    const detail::Bounds bounds = detail::InteriorOf(s, recipe.border);
    RandomStream layoutStream = r.Fork(11);
    const detail::Layout layout = detail::DrawLayout(recipe.theme, s, layoutStream, bounds);
    s.symmetry = symmetry;
    s.Fold();
    RandomStream placeStream = r.Fork(12);
    const detail::Placement placed = detail::Populate(recipe, s, placeStream, bounds, layout);
    out.problem = placed.problem;
    if (!placed.problem.empty()) continue;

    out.symmetry = symmetry;
    out.map = s.ToMap();
    MapData& m = out.map;
    m.mapauthor = "Gridbeam generator";
    const std::string name = recipe.name + " " + std::to_string(seed);
    m.MAP_NAME = {name, name};
    m.MAP_HINT = {"-", "-"};
    RandomStream budget = r.Fork(13);
    SetBudget(recipe.gas, budget, m.infinitegas, m.startinggas, out.gasSlack);
    SetBudget(recipe.energy, budget, m.infiniteenergy, m.startingenergy, out.energySlack);
    return out;
  }
  return out;
}

void ApplySlack(Candidate& c, int moves, int shots) {
  if (c.gasSlack >= 0) {
    c.map.infinitegas = false;
    c.map.startinggas = moves + c.gasSlack;
  }
  if (c.energySlack >= 0) {
    c.map.infiniteenergy = false;
    c.map.startingenergy = shots + c.energySlack;
  }
}

std::string CandidateText(const MapData& map, const std::string& comments) {
  std::ostringstream out;
  std::istringstream lines(comments);
  for (std::string line; std::getline(lines, line);) out << (line.empty() ? "#" : "# " + line) << "\n";
  out << MapText::Format(MapFormat(map));
  return out.str();
}

}  // namespace gb::gen
