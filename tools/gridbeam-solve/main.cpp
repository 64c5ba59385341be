// gridbeam-solve MAP [--max-states N] [--seconds S] [--after ACTIONS]: finds
// the win with the fewest moves, then the fewest shots, and prints it as one
// JSON object.

#include <cerrno>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "solver/solver.hpp"

namespace {

// Reads the command line into a map name, an optional run of first actions and a set of limits,
// makes one solver call with them and prints the result as one line of JSON. Bad arguments end the
// program with status 2 before the search starts, with a message on standard error and no JSON.
// Once the search has run, its error string alone decides the exit status.
const char* kUsage =
    "usage: gridbeam-solve MAP [--max-states N] [--seconds S] [--after ACTIONS]\n"
    "\n"
    "Plays MAP (a .gsv map file or the text form of a map) on the level player,\n"
    "headless, and searches for the win with the fewest moves, then the fewest\n"
    "shots (turning is free). Prints one JSON object:\n"
    "  solvable  true, false (every reachable state was tried), or \"unknown\"\n"
    "            (a limit stopped the search)\n"
    "  actions   the win in gridbeam-replay's letters (D U R L F)\n"
    "  moves, shots, states (distinct settled states expanded), seconds\n"
    "A found win is replayed from the start and checked before it is printed.\n"
    "\n"
    "  --max-states N   at most N states stored (default 100000)\n"
    "  --seconds S      give up after S seconds (default 60)\n"
    "  --after ACTIONS  search on from the board that ACTIONS (D U R L F, played\n"
    "                   from the start) leave; the answer begins with them, and\n"
    "                   solvable is false when no win is left after them\n"
    "\n"
    "Exit status: 0 done, 2 an error (the JSON object then holds \"error\").\n";

// Leaves out untouched on failure. errno is cleared first because strtoull sets it on overflow but
// never resets it. The end pointer catches text without digits and trailing characters: "12x"
// stops at the x and is refused. The minus test is needed because strtoull accepts "-1" and wraps
// it to a huge count.
bool ParseCount(const char* text, std::size_t& out) {
  char* end = nullptr;
  errno = 0;
  const unsigned long long v = std::strtoull(text, &end, 10);
  if (errno || end == text || *end || text[0] == '-' || v == 0) return false;
  out = static_cast<std::size_t>(v);
  return true;
}

// Works like ParseCount, but fractions and exponents pass: "0.5" gives 0.5 and "1e2" gives 100.
// strtod also reads "inf" and "nan" without an error, so isfinite has to refuse them.
bool ParseSeconds(const char* text, double& out) {
  char* end = nullptr;
  errno = 0;
  const double v = std::strtod(text, &end);
  if (errno || end == text || *end || !std::isfinite(v) || v <= 0) return false;
  out = v;
  return true;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << kUsage;
    return 0;
  }
  std::string map;
  std::string after;
  // Kept apart from the string so that an empty ACTIONS argument still selects SolveAfter.
  bool hasAfter = false;
  gb::SolverLimits limits;
  for (int i = 1; i < argc; ++i) {
    const std::string a = argv[i];
    // An option in last place has no value to take, so it fails this test, matches no later branch
    // and ends in the usage text.
    if (a == "--max-states" && i + 1 < argc) {
      if (!ParseCount(argv[++i], limits.maxStates)) {
        std::cerr << "gridbeam-solve: --max-states needs a whole number above 0\n";
        return 2;
      }
    } else if (a == "--seconds" && i + 1 < argc) {
      if (!ParseSeconds(argv[++i], limits.seconds)) {
        std::cerr << "gridbeam-solve: --seconds needs a number above 0\n";
        return 2;
      }
    } else if (a == "--after" && i + 1 < argc) {
      after = argv[++i];
      hasAfter = true;
    } else if (map.empty() && !a.empty() && a[0] != '-') {
      // Only the first bare word becomes the map; a second one finds map filled and gets the usage
      // text.
      map = a;
    } else {
      std::cerr << kUsage;
      return 2;
    }
  }
  if (map.empty()) {
    std::cerr << kUsage;
    return 2;
  }

  const gb::SolverResult r = hasAfter ? gb::SolveAfter(map, after, limits) : gb::Solve(map, limits);
  nlohmann::ordered_json j;
  if (!r.error.empty()) j["error"] = r.error;
  const char* verdict = gb::VerdictText(r.verdict);
  // "solvable" changes type here: a string for Unknown, otherwise a boolean. Readers must compare
  // it with true, since a non-empty string may also count as true.
  if (r.verdict == gb::SolverResult::Verdict::Unknown)
    j["solvable"] = verdict;
  else
    j["solvable"] = r.verdict == gb::SolverResult::Verdict::Solvable;
  j["actions"] = r.actions;
  j["moves"] = r.moves;
  j["shots"] = r.shots;
  j["states"] = r.states;
  j["seconds"] = r.seconds;
  if (!r.stopReason.empty()) j["stopped"] = r.stopReason;
  std::cout << j.dump() << "\n";
  // An unsolvable map or a search stopped by a limit still exits with 0 as long as error is empty.
  return r.error.empty() ? 0 : 2;
}
