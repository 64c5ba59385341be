#pragma once
// The campaign's pages: which maps each holds and how many stars open it,
// and the topics of the tutorial page. Every figure a map author may want
// to change lives in this one table.

#include <array>
#include <span>
#include <string>

namespace gb {

struct CampaignPage {
  int firstMap;        // number of the page's first map
  int mapCount;        // maps on the page, numbered from firstMap
  bool tutorial;       // its buttons count the tutorial's stars
  int designedStars;   // stars its maps give in all, as designed
};

// Page 0 is the tutorial (maps 1 to 42, open from the start, designed to
// give 84 stars); page 1 holds maps 100 to 199, page 2 maps 200 to 290
// (215 stars: 499 in all).
inline constexpr std::array<CampaignPage, 3> kCampaignPages{{
    {1, 42, true, 84},
    {100, 100, false, 200},
    {200, 91, false, 215},
}};

// Stars needed to open page `page`: none for the first; for a later page,
// every star of the pages before the previous one plus two thirds of the
// previous page's stars, rounded up (page 1: two thirds of 84 = 56).
int NecessaryStars(std::span<const CampaignPage> pages, int page);
inline int NecessaryStars(int page) { return NecessaryStars(kCampaignPages, page); }

// The page holding campaign map `mapID`, or -1.
int PageOfMap(int mapID);

// The tutorial page's rows: each topic heads the maps from its first map
// up to the next topic's (the topics of docs/campaign.md).
struct TutorialTopic {
  int firstMap;
  const char* textId;
};
inline constexpr std::array<TutorialTopic, 9> kTutorialTopics{{
    {1, "CAMPAIGN_BASICS"},
    {7, "CAMPAIGN_BASICS2"},
    {12, "CAMPAIGN_BASICS3"},
    {17, "CAMPAIGN_BASICS4"},
    {22, "CAMPAIGN_BASICS5"},
    {26, "CAMPAIGN_BASICS6"},
    {31, "CAMPAIGN_BASICS7"},
    {35, "CAMPAIGN_BASICS8"},
    {39, "CAMPAIGN_BASICS9"},
}};

}  // namespace gb
