// gridbeam-generate: candidate maps from design recipes, graded by the
// solver. See docs/generator.md.

#include <unistd.h>

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "batch.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "engine/file_system.hpp"
#include "generator/map_distance.hpp"
#include "generator/map_generator.hpp"
#include "generator/page_order.hpp"
#include "grade_json.hpp"
#include "session/replay_session.hpp"

namespace {

// The defaults quoted here are plain text. The real ones are the starting values in Run, Page,
// BatchOptions and GradeLimits, so a change there needs one here as well.
const char* kUsage =
    "usage: gridbeam-generate COMMAND ...\n"
    "\n"
    "  show RECIPE SEED          print one candidate in the text form of a map\n"
    "                            (not graded)\n"
    "  run RECIPE... [options]   generate and grade a batch; kept maps go to the\n"
    "                            output folder with report.jsonl and summary.json\n"
    "      --out DIR             output folder (default generated)\n"
    "      --seeds A-B           seeds A to B for every recipe (default 1-10)\n"
    "      --jobs N              worker processes (default 1)\n"
    "      --minutes M           start no candidate after M minutes\n"
    "      --against DIR         keep candidates away from the maps (*.txt) in\n"
    "                            DIR too; may be given more than once (default:\n"
    "                            campaign, when there is such a folder here)\n"
    "      --no-against          compare with no folder of maps\n"
    "      --min-distance D      refuse a candidate closer than D to a kept or\n"
    "                            --against map (default 0.25)\n"
    "      --progress, --no-progress\n"
    "                            the progress bar on stderr (default: when stderr\n"
    "                            is a terminal)\n"
    "  grade MAP... [--no-probe] grade maps (text form or .gsv); one JSON line each\n"
    "  distance MAP MAP          the distance between two maps, as JSON\n"
    "  page REPORT.jsonl [--count N] [--breather-every K]\n"
    "                            order a batch's kept maps into a page\n"
    "\n"
    "Solver limits (run and grade):\n"
    "  --max-states N --seconds S              the search for the optimal line\n"
    "                                          (default 60000 states, 30 s)\n"
    "  --probe-states N --probe-seconds S      each first move's search for a win\n"
    "                                          (default 20000 states, 10 s)\n"
    "\n"
    "Exit status: 0 done, 2 bad usage or an unreadable input.\n";

// Returns the status for bad usage, so that a command can end with `return Usage(...)`.
int Usage(const std::string& why) {
  std::cerr << "gridbeam-generate: " << why << "\n\n" << kUsage;
  return 2;
}

// Read as the game reads a map file: a regular file of at most a map's size.
bool ReadFile(const std::string& path, std::string& out, std::string* why = nullptr) {
  const auto bytes = gb::NativeFileSystem().ReadAll(path, gb::MapFormat::kMaxFileBytes, why);
  if (!bytes) return false;
  out.assign(bytes->begin(), bytes->end());
  return true;
}

// Accepts a whole decimal number and nothing after it: "12" passes, "12x" and "" do not. strtoull
// only sets errno on failure and never clears it, hence the reset first. It also takes "-1" and
// wraps it to a huge value, which is why a leading minus is tested for. `out` keeps its old value
// on failure.
bool ParseCount(const std::string& text, uint64_t& out) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(text.c_str(), &end, 10);
  if (errno || end == text.c_str() || *end || text[0] == '-') return false;
  out = v;
  return true;
}

// Like ParseCount, for decimals. strtod also reads "nan" and "inf", which isfinite turns away, and
// negative values are refused. Zero passes, so a caller that needs more than zero tests for it
// itself.
bool ParseNumber(const std::string& text, double& out) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text.c_str(), &end);
  if (errno || end == text.c_str() || *end || !std::isfinite(v) || v < 0) return false;
  out = v;
  return true;
}

// Prints the reason for a failure itself, whether the file could not be read or its text did not
// parse; callers only have to return their status.
std::optional<gb::gen::Recipe> LoadRecipe(const std::string& path) {
  std::string text, why;
  if (!ReadFile(path, text, &why)) {
    std::cerr << "gridbeam-generate: cannot read " << path << ": " << why << "\n";
    return std::nullopt;
  }
  auto r = gb::gen::ParseRecipe(text, &why);
  if (!r) std::cerr << "gridbeam-generate: " << path << ": " << why << "\n";
  return r;
}

// A map file (.gsv or the text form), read the way the level player reads it.
std::optional<gb::MapData> LoadMap(const std::string& path) {
  // The session has to take the file in before its services can hand the map to MapData, so a
  // failed Install ends here.
  gb::ReplaySession session;
  std::string why;
  if (!session.Install(path, &why)) {
    std::cerr << "gridbeam-generate: " << why << "\n";  // it names the file
    return std::nullopt;
  }
  gb::MapData m;
  m.LoadMap(session.services(), 1, false);
  return m;
}

// Solver limit options shared by run and grade; true when `a` was one.
bool LimitOption(const std::vector<std::string>& args, std::size_t& i, gb::gen::GradeLimits& l, bool& bad) {
  const std::string& a = args[i];
  if (a != "--max-states" && a != "--seconds" && a != "--probe-states" && a != "--probe-seconds") return false;
  if (i + 1 >= args.size()) {
    bad = true;
    return true;
  }
  // Leaves `i` on the value, so the caller's own ++i goes on to the next option. `a` is bound to
  // the element and still names the option.
  const std::string& v = args[++i];
  uint64_t n = 0;
  double s = 0;
  // Each test joins the name with a valid value above zero. A known option with a bad value, such
  // as "--max-states 0", thus matches no branch and reaches the last else.
  if (a == "--max-states" && ParseCount(v, n) && n > 0)
    l.maxStates = n;
  else if (a == "--probe-states" && ParseCount(v, n) && n > 0)
    l.probeStates = n;
  else if (a == "--seconds" && ParseNumber(v, s) && s > 0)
    l.seconds = s;
  else if (a == "--probe-seconds" && ParseNumber(v, s) && s > 0)
    l.probeSeconds = s;
  else
    bad = true;
  return true;
}

int Show(const std::vector<std::string>& args) {
  uint64_t seed = 0;
  if (args.size() != 2 || !ParseCount(args[1], seed)) return Usage("show needs RECIPE SEED");
  const auto recipe = LoadRecipe(args[0]);
  if (!recipe) return 2;
  // Generation can fail for a given seed even when the recipe is fine. That ends with status 1,
  // apart from the 2 for bad arguments or an unreadable recipe.
  const gb::gen::Candidate c = gb::gen::Generate(*recipe, seed);
  if (!c.problem.empty()) {
    std::cerr << "gridbeam-generate: no candidate for seed " << seed << ": " << c.problem << "\n";
    return 1;
  }
  std::cout << gb::gen::CandidateText(c.map, "candidate " + recipe->name + "-" + std::to_string(seed) + ", symmetry " +
                                                 std::string(gb::gen::SymmetryName(c.symmetry)) + "\n");
  return 0;
}

int Run(const std::vector<std::string>& args) {
  gb::gen::BatchOptions o;
  o.outDir = "generated";
  // Descriptor 2 is stderr, where the bar is drawn. This is only the starting value; --progress
  // and --no-progress replace it, and the later of the two wins.
  o.progress = isatty(2) != 0;
  uint64_t from = 1, to = 10;
  bool bad = false, against = true;
  std::vector<std::string> recipes;
  for (std::size_t i = 0; i < args.size() && !bad; ++i) {
    const std::string& a = args[i];
    // Guards each ++i below. An option that needs a value but comes last fails its own test, falls
    // through to the final else because it starts with '-', and is refused.
    const bool more = i + 1 < args.size();
    if (LimitOption(args, i, o.limits, bad)) continue;
    if (a == "--out" && more) {
      o.outDir = args[++i];
    } else if (a == "--seeds" && more) {
      const std::string& v = args[++i];
      const auto dash = v.find('-');
      // Evaluated from left to right, so `to < from` is reached only once both ends are parsed.
      // "3-7" gives 3 and 7, and "5-5" is a single seed. "5" has no dash, and "1-2-3" fails
      // because "2-3" is not a count.
      bad = dash == std::string::npos || !ParseCount(v.substr(0, dash), from) || !ParseCount(v.substr(dash + 1), to) ||
            to < from;
    } else if (a == "--jobs" && more) {
      uint64_t n = 0;
      bad = !ParseCount(args[++i], n) || n == 0 || n > 64;
      // The cast loses nothing for an accepted value, which is 64 at most. After a refused one the
      // loop stops and Usage returns before `jobs` is used.
      o.jobs = static_cast<int>(n);
    } else if (a == "--minutes" && more) {
      bad = !ParseNumber(args[++i], o.minutes);
    } else if (a == "--against" && more) {
      o.againstDirs.push_back(args[++i]);
    } else if (a == "--no-against") {
      against = false;
    } else if (a == "--min-distance" && more) {
      bad = !ParseNumber(args[++i], o.minDistance);
    } else if (a == "--progress") {
      o.progress = true;
    } else if (a == "--no-progress") {
      o.progress = false;
    } else if (!a.empty() && a[0] != '-') {
      recipes.push_back(a);
    } else {
      bad = true;
    }
  }
  if (bad || recipes.empty()) return Usage("run needs at least one RECIPE and well-formed options");
  // The campaign's own maps are the first to keep away from.
  std::error_code ec;
  // --no-against wins wherever it stands among the options, as the folders are cleared only after
  // all of them are read. The campaign folder is used only when no --against was given. With `ec`,
  // a failed lookup counts as no folder instead of throwing.
  if (!against)
    o.againstDirs.clear();
  else if (o.againstDirs.empty() && std::filesystem::is_directory("campaign", ec))
    o.againstDirs.push_back("campaign");
  // All recipes are loaded before the batch starts, so one bad path ends the command before any
  // candidate is generated.
  for (const std::string& path : recipes) {
    auto r = LoadRecipe(path);
    if (!r) return 2;
    o.recipes.push_back(std::move(*r));
  }
  o.firstSeed = from;
  // One candidate for each pair of seed and recipe, both ends of the range included. Seeds 1-10
  // with 3 recipes make 30; the last, index 29, uses recipe 29 mod 3 = 2 and seed 1 + 29 / 3 = 10.
  o.count = (to - from + 1) * o.recipes.size();
  return gb::gen::RunBatch(o, std::cout);
}

int GradeMaps(const std::vector<std::string>& args) {
  gb::gen::GradeLimits limits;
  bool probe = true, bad = false;
  std::vector<std::string> maps;
  for (std::size_t i = 0; i < args.size() && !bad; ++i) {
    if (LimitOption(args, i, limits, bad)) continue;
    if (args[i] == "--no-probe")
      probe = false;
    else if (!args[i].empty() && args[i][0] != '-')
      maps.push_back(args[i]);
    else
      bad = true;
  }
  if (bad || maps.empty()) return Usage("grade needs at least one MAP");
  int status = 0;
  for (const std::string& path : maps) {
    const auto m = LoadMap(path);
    if (!m) {
      // One unreadable map does not stop the others from being graded, but the command still ends
      // with status 2.
      status = 2;
      continue;
    }
    nlohmann::ordered_json j;
    j["map"] = path;
    const nlohmann::ordered_json grade = gb::gen::GradeToJson(gb::gen::GradeMap(*m, limits, probe));
    // Copied member by member into an ordered object, so "map" comes first on the line and the
    // grade's members keep their order.
    for (const auto& [k, v] : grade.items()) j[k] = v;
    // Flushed after each map because a grade can take many seconds; a reader on a pipe gets each
    // result as it is ready.
    std::cout << j.dump() << "\n" << std::flush;
  }
  return status;
}

int DistanceOf(const std::vector<std::string>& args) {
  if (args.size() != 2) return Usage("distance needs two maps");
  std::vector<gb::gen::MapSignature> sig;
  for (const std::string& path : args) {
    const auto m = LoadMap(path);
    if (!m) return 2;
    std::string text;
    // The file is read a second time as raw text because the line comes from a comment in it and
    // is passed to SignatureOf beside the map. If this read fails, the text stays empty and so
    // does the line.
    ReadFile(path, text);
    sig.push_back(gb::gen::SignatureOf(*m, gb::gen::LineFromComments(text)));
  }
  const gb::gen::MapDistance d = gb::gen::Distance(sig[0], sig[1]);
  nlohmann::ordered_json j;
  j["distance"] = d.total;
  j["layout"] = d.layout;
  j["mechanics"] = d.mechanics;
  // Written only when the line took part in the comparison, so its absence differs from a line
  // distance of 0.
  if (d.lineUsed) j["line"] = d.line;
  std::cout << j.dump() << "\n";
  return 0;
}

int Page(const std::vector<std::string>& args) {
  uint64_t count = 100, every = 8;
  std::string report;
  bool bad = false;
  for (std::size_t i = 0; i < args.size() && !bad; ++i) {
    const bool more = i + 1 < args.size();
    if (args[i] == "--count" && more)
      bad = !ParseCount(args[++i], count) || count == 0;
    else if (args[i] == "--breather-every" && more)
      bad = !ParseCount(args[++i], every);
    else if (report.empty() && !args[i].empty() && args[i][0] != '-')
      report = args[i];
    else
      bad = true;
  }
  if (bad || report.empty()) return Usage("page needs a REPORT.jsonl");
  std::ifstream in(report);
  if (!in) {
    std::cerr << "gridbeam-generate: cannot read " << report << "\n";
    return 2;
  }
  // `entries` and `files` grow together, one element each per kept map, so an index from OrderPage
  // fits both.
  std::vector<gb::gen::PageEntry> entries;
  std::vector<std::string> files;
  for (std::string line; std::getline(in, line);) {
    // Parsing without exceptions turns a blank or cut-off line into a discarded value, which the
    // next test skips. That test must come first, since value() needs an object.
    const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
    if (j.is_discarded() || j.value("verdict", "") != "kept") continue;
    gb::gen::PageEntry e;
    e.id = j.value("id", "");
    e.recipe = j.value("recipe", "");
    e.difficulty = j.value("difficulty", 0);
    e.score = j.contains("points") ? j["points"].value("total", 0) : 0;
    entries.push_back(e);
    files.push_back(j.value("file", ""));
  }
  const auto page = gb::gen::OrderPage(entries, count, every);
  int stars = 0;
  for (std::size_t k = 0; k < page.size(); ++k) {
    const gb::gen::PageEntry& e = entries[page[k].entry];
    // Difficulty counts from 0 and stars from 1, so maps of difficulty 0, 2 and 3 add 1 + 3 + 4 =
    // 8 stars.
    stars += e.difficulty + 1;
    nlohmann::ordered_json j;
    j["place"] = k + 1;
    j["id"] = e.id;
    j["file"] = files[page[k].entry];
    j["difficulty"] = e.difficulty;
    j["score"] = e.score;
    if (page[k].breather) j["breather"] = true;
    std::cout << j.dump() << "\n";
  }
  // The last line is a total over the page and has no "place", by which a reader can tell it from
  // the map lines.
  std::cout << nlohmann::ordered_json{{"maps", page.size()}, {"stars", stars}}.dump() << "\n";
  return 0;
}

}  // namespace

int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.empty()) return Usage("no command");
  // A copy, not a reference: the erase below shifts the elements, and a reference to the first
  // would then name the next argument. The commands see only their own arguments.
  const std::string command = args[0];
  args.erase(args.begin());
  if (command == "--help" || command == "-h" || command == "help") {
    std::cout << kUsage;
    return 0;
  }
  if (command == "show") return Show(args);
  if (command == "run") return Run(args);
  if (command == "grade") return GradeMaps(args);
  if (command == "distance") return DistanceOf(args);
  if (command == "page") return Page(args);
  return Usage("unknown command \"" + command + "\"");
}
