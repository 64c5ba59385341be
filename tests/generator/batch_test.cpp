// A batch end to end: a tiny recipe over a few seeds, generated, graded,
// kept or refused, the same whether one process or several did the work;
// and a second batch against the first refusing every near-duplicate.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <nlohmann/json.hpp>

#include "batch.hpp"
#include "data/map_text.hpp"

namespace gb::gen {
namespace {

namespace fs = std::filesystem;

class Folder {
 public:
  Folder() {
    std::random_device rd;
    path_ = fs::temp_directory_path() / ("gridbeam-generator-test-" + std::to_string(rd()) + std::to_string(rd()));
    fs::create_directories(path_);
  }
  ~Folder() {
    std::error_code ec;
    fs::remove_all(path_, ec);
  }
  std::string operator/(const std::string& name) const { return (path_ / name).string(); }

 private:
  fs::path path_;
};

std::string ReadText(const std::string& path) {
  std::ifstream in(path);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

std::vector<nlohmann::json> Report(const std::string& dir) {
  std::vector<nlohmann::json> lines;
  std::ifstream in(dir + "/report.jsonl");
  for (std::string line; std::getline(in, line);) {
    nlohmann::json j = nlohmann::json::parse(line);
    // Times differ from run to run; the rest must not.
    j.erase("seconds");
    lines.push_back(j);
  }
  return lines;
}

BatchOptions Tiny(const std::string& out, int jobs) {
  BatchOptions o;
  std::string why;
  auto recipe = ParseRecipe(ReadText(GRIDBEAM_GENERATOR_FIXTURES "/tiny.json"), &why);
  EXPECT_TRUE(recipe) << why;
  o.recipes = {*recipe};
  o.firstSeed = 1;
  o.count = 8;
  o.outDir = out;
  o.jobs = jobs;
  // Limits in states only, and small: a time limit would make the result
  // depend on the machine (and on the sanitizers' slowness). 300 states
  // leave two of the eight searches unfinished.
  o.limits = {.maxStates = 300, .seconds = 1e6, .probeStates = 2'000, .probeSeconds = 1e6};
  return o;
}

TEST(Batch, TinyRecipeEndToEndWithKnownResults) {
  Folder f;
  std::ostringstream summary1, summary3;
  ASSERT_EQ(RunBatch(Tiny(f / "one", 1), summary1), 0);
  ASSERT_EQ(RunBatch(Tiny(f / "three", 3), summary3), 0);
  const auto one = Report(f / "one"), three = Report(f / "three");
  ASSERT_EQ(one.size(), 8u);
  EXPECT_EQ(one, three) << "the workers do not change the result";

  // Seed by seed: kept with its line's counts, or refused.
  struct Known {
    const char* verdict;
    int moves, shots;
  };
  const Known known[8] = {{"kept", 8, 1}, {"search unfinished", 0, 0}, {"kept", 9, 1}, {"kept", 12, 1},
                          {"kept", 4, 1}, {"search unfinished", 0, 0}, {"kept", 5, 1}, {"kept", 6, 1}};
  int kept = 0;
  for (std::size_t i = 0; i < one.size(); ++i) {
    const nlohmann::json& j = one[i];
    SCOPED_TRACE(j.dump());
    EXPECT_EQ(j["seed"], i + 1);
    EXPECT_EQ(j["verdict"], known[i].verdict);
    EXPECT_EQ(j.value("moves", 0), known[i].moves);
    EXPECT_EQ(j.value("shots", 0), known[i].shots);
    if (j["verdict"] != "kept") {
      EXPECT_FALSE(j.contains("file"));
      continue;
    }
    ++kept;
    // The kept map: its text form, the measures on top, its difficulty set.
    const std::string text = ReadText(f / ("one/" + j["file"].get<std::string>()));
    EXPECT_EQ(text.rfind("# candidate tiny-" + std::to_string(i + 1) + ": recipe tiny", 0), 0u);
    EXPECT_NE(text.find("# line: " + j["line"].get<std::string>() + "\n"), std::string::npos);
    std::string why;
    const auto map = MapText::Parse(text, &why);
    ASSERT_TRUE(map) << why;
    EXPECT_EQ(map->difficulty, j["difficulty"].get<int>());
    EXPECT_EQ(text, ReadText(f / ("three/" + j["file"].get<std::string>())));
  }
  const nlohmann::json s = nlohmann::json::parse(summary1.str());
  EXPECT_EQ(s["candidates"], 8);
  EXPECT_EQ(s["kept"], kept);
  EXPECT_EQ(s["refused"]["search unfinished"], 2);

  // Against the first batch, every kept map of the same seeds is a
  // near-duplicate (the same map: distance 0) and is refused.
  BatchOptions again = Tiny(f / "again", 1);
  again.count = 3;
  again.againstDirs = {f / "one"};
  std::ostringstream summary;
  ASSERT_EQ(RunBatch(again, summary), 0);
  for (const nlohmann::json& j : Report(f / "again")) {
    if (j["verdict"] == "search unfinished") continue;
    EXPECT_EQ(j["verdict"], "too close") << j.dump();
    EXPECT_EQ(j["detail"], "0.000 from tiny-" + std::to_string(j["seed"].get<int>()) + ".txt");
  }
  EXPECT_EQ(nlohmann::json::parse(summary.str())["kept"], 0);
}

TEST(Batch, LoadsKnownMapsWithTheirLines) {
  Folder f;
  fs::create_directories(f / "maps");
  std::ofstream(f / "maps/a.txt") << ReadText(GRIDBEAM_GENERATOR_FIXTURES "/tiny-3.txt");
  std::ofstream(f / "maps/b.txt") << "# line: RRUF\n" << ReadText(GRIDBEAM_GENERATOR_FIXTURES "/tiny-3.txt");
  std::ofstream(f / "maps/broken.txt") << "gridbeam-map 1\nsize 3\n";
  std::ofstream(f / "maps/notes.md") << "not a map";
  std::vector<std::string> skipped;
  const std::vector<KnownMap> maps = LoadKnownMaps(f / "maps", &skipped);
  ASSERT_EQ(maps.size(), 2u);
  EXPECT_EQ(maps[0].id, "a.txt");
  EXPECT_FALSE(maps[0].signature.lineKnown);
  EXPECT_TRUE(maps[1].signature.lineKnown);
  EXPECT_EQ(maps[1].signature.shape, "qSqF");
  ASSERT_EQ(skipped.size(), 1u);
  EXPECT_NE(skipped[0].find("broken.txt"), std::string::npos);
}

}  // namespace
}  // namespace gb::gen
