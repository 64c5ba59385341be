#pragma once
// The shared game state: the one object that lives for the whole run and
// carries what the screens hand to each other. Never stored. Every field
// starts at zero, false or empty (empty text = unset).

#include <string>

namespace gb {

class Data {
 public:
  // The single shared state, created empty on first use.
  static Data& Instance();
  // Puts every field back to its first value (tests start from a clean state).
  static void Reset();

  bool soundon = false;
  float soundvolume = 0;
  std::string loadedlanguage;
  float buttonsize = 0;
  int loadedCampaignMapID = 0;  // 0 = none
  int loadedCustomMapID = 0;    // 0 = none; at most one of the two is set
  int campaignPage = 0;
  float campaignScrollValue = 0;
  float customScrollValue = 0;
  std::string lastPlayerName;
  std::string lastAuthorName;
  bool adsLoaded = false;
  bool shouldShowInterstitial = false;
  int interstitialTimerCounter = 0;
};

}  // namespace gb
