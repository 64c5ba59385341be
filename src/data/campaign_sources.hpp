#pragma once
// The campaign's sources in the source tree: each map's text form,
// campaign/MapN.txt, which the build compiles into the packaged data, and
// the best line stored for each map, campaign/solutions.txt
// ("N moves shots actions" per line). The development host's editor writes
// both when it saves a campaign map: the map's text, and a mark on its
// stored line saying that the line was found for the map before the edit
// ("N moves shots actions stale") until scripts/campaign-check --write N
// solves the map again.

#include <string>

#include "data/map_format.hpp"

namespace gb {

class FileSystem;

namespace campaign_sources {

inline constexpr const char* kStale = "stale";

std::string MapSourcePath(const std::string& folder, int map);
std::string SolutionsPath(const std::string& folder);

// Writes `map` as the text source of campaign map `map.mapID` in `folder`,
// in the form gridbeam-map text prints, keeping the comment lines that head
// the source it replaces. False, with the reason, when it cannot.
bool WriteMapSource(FileSystem& files, const std::string& folder, const MapFormat& map, std::string* why);

enum class Mark { Marked, AlreadyStale, NoLine, Failed };
// Marks the stored line of map `map` stale.
Mark MarkLineStale(FileSystem& files, const std::string& folder, int map, std::string* why);

// Whether a line of solutions.txt is a stored line marked stale.
bool IsStaleLine(const std::string& line);

}  // namespace campaign_sources
}  // namespace gb
