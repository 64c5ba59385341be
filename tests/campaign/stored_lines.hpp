#pragma once
// campaign/solutions.txt read back: each campaign map's best line as
// gridbeam-solve found it.

#include <fstream>
#include <map>
#include <sstream>
#include <string>

#include "data/map_data.hpp"
#include "engine/app_services.hpp"

namespace gb::testing {

// Campaign map `n` as packaged in `packagedFolder`.
inline MapData LoadCampaignMap(const std::string& packagedFolder, int n) {
  AppServices services;
  services.packagedDataFolder = packagedFolder;
  MapData map;
  map.LoadMap(services, n, true);
  return map;
}

struct StoredLine {
  int moves = 0, shots = 0;
  std::string actions;
};

// "map moves shots actions" per line, "-" for no actions, # comments; from
// the campaign's source folder.
inline std::map<int, StoredLine> StoredLines(const std::string& campaignSources) {
  std::map<int, StoredLine> lines;
  std::ifstream in(campaignSources + "/solutions.txt");
  std::string text;
  while (std::getline(in, text)) {
    if (text.empty() || text[0] == '#') continue;
    std::istringstream row(text);
    int n = 0;
    StoredLine l;
    row >> n >> l.moves >> l.shots >> l.actions;
    if (l.actions == "-") l.actions.clear();
    lines[n] = l;
  }
  return lines;
}

}  // namespace gb::testing
