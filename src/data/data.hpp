#pragma once
// The shared game state: the one object that lives for the whole run and
// carries what the screens hand to each other. Never stored. Every field
// starts at zero, false or empty (empty text = unset).

#include <string>

#include "engine/math.hpp"

namespace gb {

// What the map editor carries across screens: how it was opened from the
// command line, and how it was left for a test play of its map, so that it
// comes back as the designer left it.
struct EditorSession {
  // --edit FILE: the editor works on this map file and saves back to it;
  // `fileProblem` says why the file could not be read, when it could not.
  std::string file;
  std::string fileProblem;
  // --dev --edit-campaign N: campaign map N, whose text source lies in the
  // source tree's campaign folder `campaignSources`.
  int campaignMap = 0;
  std::string campaignSources;

  // Kept by the editor's Test for its way back.
  bool restore = false;
  int palette = 0;
  int tile = -1;
  Vec4 turretModules{2, 1, 2, 2};
  bool showWalls = true, showBlocks = true, showTanks = true, showGrid = true;
  // The check's found line (action letters), played out by the level
  // player's test play that follows; taken (and cleared) when it opens.
  std::string solution;
};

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
  // A list opens at its top (1); a list never scrolled comes back there,
  // not at its bottom.
  float campaignScrollValue = 1;
  float customScrollValue = 1;
  std::string lastPlayerName;
  std::string lastAuthorName;
  bool adsLoaded = false;
  bool shouldShowInterstitial = false;
  int interstitialTimerCounter = 0;
  // The level player plays the editor's map as a test: it stores no
  // progress and no record, and every way out leads back to the editor.
  bool testPlay = false;
  EditorSession editor;
  // --map FILE: the file the level player plays (a copy of it, as custom
  // map 1 of a folder of its own); its heading names the map, not a slot.
  std::string playedFile;
  // A custom map the menu opens on, selected and previewed (one just
  // imported from a share code); the menu's start takes it.
  int customMapToPreview = 0;
};

}  // namespace gb
