#pragma once
// A batch: candidates from a list of recipes over a range of seeds,
// generated and graded (in worker processes when asked), then kept or
// refused in candidate order, so the result does not depend on how many
// workers ran (as long as no time limit cut a search short).

#include <cstdint>
#include <iosfwd>
#include <string>
#include <vector>

#include "generator/grading.hpp"
#include "generator/map_distance.hpp"
#include "generator/recipe.hpp"

namespace gb::gen {

struct BatchOptions {
  std::vector<Recipe> recipes;
  // Candidate i uses recipe i mod (number of recipes) and seed
  // firstSeed + i / (number of recipes).
  uint64_t firstSeed = 1;
  uint64_t count = 100;
  std::string outDir;                    // kept maps, report.jsonl, summary.json
  std::vector<std::string> againstDirs;  // maps to keep away from (text form)
  double minDistance = 0.25;
  GradeLimits limits;
  int jobs = 1;
  double minutes = 0;  // start no candidate after this long (0: no limit)
  bool progress = false;
};

// A map to compare candidates with: its name and its signature.
struct KnownMap {
  std::string id;
  MapSignature signature;
};

// The maps in the text form in `dir` (*.txt), with the line from a
// "# line: LETTERS" comment where there is one. Files that do not parse are
// named in `skipped`.
std::vector<KnownMap> LoadKnownMaps(const std::string& dir, std::vector<std::string>* skipped);

// The line stored in a map text's "# line: LETTERS" comment (empty if none).
std::string LineFromComments(const std::string& text);

// One candidate generated and graded, as a worker reports it.
struct Graded {
  uint64_t index = 0;
  std::string recipe;
  uint64_t seed = 0;
  std::string symmetry;
  int width = 0, height = 0;
  std::string text;  // the map's text form (empty when not built)
  Grade grade;
};
Graded GenerateAndGrade(const Recipe& recipe, uint64_t seed, uint64_t index, const GradeLimits& limits);

// The comment lines written on top of a graded candidate.
std::string GradeComments(const Graded& g);

// Runs the batch; prints the summary as JSON on `out`. Returns the exit status.
int RunBatch(const BatchOptions& options, std::ostream& out);

}  // namespace gb::gen
