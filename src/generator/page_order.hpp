#pragma once
// Orders graded maps into a campaign page: difficulty rises from the first
// map to the last, with an easier breather every few maps, and maps of the
// same recipe are kept apart where the difficulty allows.
//
// When there are more maps than places, the page takes them evenly from the
// whole range of scores, so every difficulty stays in. The breathers are
// the easiest of the maps taken apart first (one per `breatherEvery`
// places), each put where the rising maps around it are at least a step
// harder than it.

#include <cstddef>
#include <string>
#include <vector>

namespace gb::gen {

struct PageEntry {
  std::string id;
  std::string recipe;
  int difficulty = 0;
  int score = 0;  // the difficulty rule's weighed points, 0 to 40: the order within a difficulty
};

struct PagePlace {
  std::size_t entry;  // index into the entries given
  bool breather = false;
};

std::vector<PagePlace> OrderPage(const std::vector<PageEntry>& entries, std::size_t count, std::size_t breatherEvery = 8);

}  // namespace gb::gen
