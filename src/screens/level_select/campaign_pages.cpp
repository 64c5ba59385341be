/*
 * Works out from the page table how many stars open a page and which page holds a map.
 */
#include "screens/level_select/campaign_pages.hpp"

namespace gb {

int NecessaryStars(std::span<const CampaignPage> pages, int page) {
  if (page <= 0 || static_cast<std::size_t>(page) > pages.size()) return 0;
  int before = 0;
  for (int p = 0; p + 1 < page; ++p) before += pages[static_cast<std::size_t>(p)].designedStars;
  const int previous = pages[static_cast<std::size_t>(page - 1)].designedStars;
  // Adding 2 before dividing by 3 rounds up: page 2 needs 84 + (400 + 2) / 3 = 218.
  return before + (2 * previous + 2) / 3;
}

int PageOfMap(int mapID) {
  for (std::size_t p = 0; p < kCampaignPages.size(); ++p) {
    const CampaignPage& page = kCampaignPages[p];
    if (mapID >= page.firstMap && mapID < page.firstMap + page.mapCount) return static_cast<int>(p);
  }
  return -1;
}

}  // namespace gb
