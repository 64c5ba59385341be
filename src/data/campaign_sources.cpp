/*
 * Maintains the text files of a campaign folder: one source per map, and a solutions list whose
 * lines start with a map number. Writing a map replaces its source but carries over the comments
 * that headed the old one. Marking a map stale appends a word to its line in the list, and
 * IsStaleLine recognises such lines.
 */
#include "data/campaign_sources.hpp"

#include <sstream>
#include <vector>

#include "data/map_text.hpp"
#include "engine/file_system.hpp"

namespace gb::campaign_sources {

namespace {

std::vector<std::string> Lines(const std::string& text) {
  std::vector<std::string> lines;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) lines.push_back(line);
  return lines;
}

std::string TextOf(const std::optional<std::vector<uint8_t>>& bytes) {
  return bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
}

bool Write(FileSystem& files, const std::string& path, const std::string& text, std::string* why) {
  if (files.WriteAtomic(path, std::vector<uint8_t>(text.begin(), text.end()))) return true;
  if (why) *why = "could not write " + path;
  return false;
}

std::vector<std::string> Words(const std::string& line) {
  std::vector<std::string> words;
  std::istringstream in(line);
  for (std::string w; in >> w;) words.push_back(w);
  return words;
}

}  // namespace

std::string MapSourcePath(const std::string& folder, int map) { return folder + "/Map" + std::to_string(map) + ".txt"; }
std::string SolutionsPath(const std::string& folder) { return folder + "/solutions.txt"; }

bool WriteMapSource(FileSystem& files, const std::string& folder, const MapFormat& map, std::string* why) {
  const std::string path = MapSourcePath(folder, map.mapID);
  std::string text = MapText::Format(map);
  // The comments that head the old source say what the map teaches; they
  // go on heading it.
  std::string heading;
  if (files.Exists(path))
    for (const std::string& line : Lines(TextOf(files.ReadAll(path)))) {
      const auto first = line.find_first_not_of(" \t");
      // Blank lines neither end the heading nor are kept.
      if (first == std::string::npos) continue;
      if (line[first] == '#') {
        heading += line + "\n";
        continue;
      }
      // Passing over the header line lets comments above and below it both count; the first other
      // line ends the heading.
      if (line.compare(first, 12, "gridbeam-map") == 0) continue;
      break;
    }
  if (!heading.empty()) {
    // The new text's header stays first, so old comments that stood above it move below.
    const auto header = text.find('\n');
    text.insert(header == std::string::npos ? text.size() : header + 1, heading);
  }
  return Write(files, path, text, why);
}

bool IsStaleLine(const std::string& line) {
  const std::vector<std::string> w = Words(line);
  // Words yields no empty strings, so w[0][0] exists once w is not empty.
  return !w.empty() && w[0][0] != '#' && w.back() == kStale;
}

Mark MarkLineStale(FileSystem& files, const std::string& folder, int map, std::string* why) {
  const std::string path = SolutionsPath(folder);
  if (!files.Exists(path)) return Mark::NoLine;
  const auto bytes = files.ReadAll(path);
  // An existing file that cannot be read is a failure, not a list without the map.
  if (!bytes) {
    if (why) *why = "could not read " + path;
    return Mark::Failed;
  }
  std::vector<std::string> lines = Lines(TextOf(bytes));
  const std::string number = std::to_string(map);
  for (std::string& line : lines) {
    const std::vector<std::string> w = Words(line);
    // Compares whole words: map 12 matches a line starting "12" but not "120". The first match
    // decides the result.
    if (w.empty() || w[0] != number) continue;
    if (w.back() == kStale) return Mark::AlreadyStale;
    // The line is a reference into lines, so the join below picks up the change and ends each line
    // with a newline.
    line += std::string(" ") + kStale;
    std::string text;
    for (const std::string& l : lines) text += l + "\n";
    return Write(files, path, text, why) ? Mark::Marked : Mark::Failed;
  }
  return Mark::NoLine;
}

}  // namespace gb::campaign_sources
