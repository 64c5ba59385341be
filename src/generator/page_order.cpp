#include "generator/page_order.hpp"

#include <algorithm>
#include <tuple>

namespace gb::gen {

std::vector<PagePlace> OrderPage(const std::vector<PageEntry>& entries, std::size_t count, std::size_t breatherEvery) {
  std::vector<std::size_t> sorted(entries.size());
  for (std::size_t i = 0; i < sorted.size(); ++i) sorted[i] = i;
  std::sort(sorted.begin(), sorted.end(), [&](std::size_t a, std::size_t b) {
    const PageEntry &x = entries[a], &y = entries[b];
    return std::tie(x.difficulty, x.score, x.id) < std::tie(y.difficulty, y.score, y.id);
  });
  count = std::min(count, sorted.size());
  if (count == 0) return {};

  // Evenly over the range when there are more maps than places.
  std::vector<std::size_t> ramp;
  for (std::size_t k = 0; k < count; ++k)
    ramp.push_back(count == 1 ? sorted[0] : sorted[(k * (sorted.size() - 1) + (count - 1) / 2) / (count - 1)]);

  // Breather places, never the last one; each takes the map of the rising
  // order at half its place.
  std::vector<std::size_t> places;
  if (breatherEvery >= 2)
    for (std::size_t p = breatherEvery - 1; p + 1 < count; p += breatherEvery) places.push_back(p);
  std::vector<std::size_t> breathers;
  std::vector<bool> taken(count, false);
  for (std::size_t p : places) {
    std::size_t r = p / 2;
    while (r < count && taken[r]) ++r;
    if (r >= count) break;
    taken[r] = true;
    breathers.push_back(ramp[r]);
  }
  std::vector<std::size_t> rising;
  for (std::size_t r = 0; r < count; ++r)
    if (!taken[r]) rising.push_back(ramp[r]);

  std::vector<PagePlace> page;
  std::size_t nextRising = 0, nextBreather = 0;
  for (std::size_t slot = 0; slot < count; ++slot) {
    const bool breather = nextBreather < breathers.size() && nextBreather < places.size() && places[nextBreather] == slot;
    if (breather)
      page.push_back({breathers[nextBreather++], true});
    else
      page.push_back({rising[nextRising++], false});
  }

  // Neighbours of the same recipe: swap the second with a later map of the
  // same difficulty from another recipe.
  for (std::size_t i = 1; i < page.size(); ++i) {
    if (page[i].breather || entries[page[i].entry].recipe != entries[page[i - 1].entry].recipe) continue;
    for (std::size_t j = i + 1; j < page.size(); ++j) {
      const PageEntry &a = entries[page[i].entry], &b = entries[page[j].entry];
      if (page[j].breather || b.difficulty != a.difficulty) continue;
      // After the swap, a stands at j: its neighbours there must differ.
      const std::string& left = j - 1 == i ? b.recipe : entries[page[j - 1].entry].recipe;
      if (b.recipe == a.recipe || left == a.recipe ||
          (j + 1 < page.size() && entries[page[j + 1].entry].recipe == a.recipe))
        continue;
      std::swap(page[i].entry, page[j].entry);
      break;
    }
  }
  // A breather is one only where it is easier than the map before it.
  for (std::size_t i = 0; i < page.size(); ++i)
    if (page[i].breather)
      page[i].breather = i > 0 && entries[page[i].entry].difficulty < entries[page[i - 1].entry].difficulty;
  return page;
}

}  // namespace gb::gen
