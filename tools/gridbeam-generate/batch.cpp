/*
 * Generates map candidates, grades them and keeps those far enough from the maps already known,
 * with a report line per settled candidate and a summary at the end. RunBatch derives a recipe and
 * seed from each candidate index and has GenerateAndGrade do the work, in this process or in
 * forked workers that send JSON lines back through pipes. Results meet in the parent's settle
 * step, which alone updates the known maps, the counters and the output files. Each kept map joins
 * the known ones, so the order of settling decides what is kept, and worker results are put back
 * in index order first.
 */
#include "batch.hpp"

#include <poll.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <sstream>

#include <nlohmann/json.hpp>

#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "engine/file_system.hpp"
#include "generator/map_generator.hpp"
#include "grade_json.hpp"
#include "solver/solver.hpp"

namespace gb::gen {

namespace {

namespace fs = std::filesystem;
using Clock = std::chrono::steady_clock;

std::string Id(const std::string& recipe, uint64_t seed) { return recipe + "-" + std::to_string(seed); }

std::optional<MapData> ParseMap(const std::string& text, std::string* why) {
  std::optional<MapFormat> f = MapText::Parse(text, why);
  if (!f) return std::nullopt;
  MapData m;
  m.CopyFrom(*f);
  return m;
}

// Used for the report and, with the text added by Work, for the pipe between worker and parent. An
// empty text marks a candidate that was never built, so it has no symmetry or size to show.
nlohmann::ordered_json ReportLine(const Graded& g) {
  nlohmann::ordered_json j;
  j["index"] = g.index;
  j["id"] = Id(g.recipe, g.seed);
  j["recipe"] = g.recipe;
  j["seed"] = g.seed;
  if (!g.text.empty()) {
    j["symmetry"] = g.symmetry;
    j["size"] = {g.width, g.height};
  }
  // The grade's keys are merged into the top level, which is why FromReportLine hands the whole
  // object to GradeFromJson.
  const nlohmann::ordered_json grade = GradeToJson(g.grade);
  for (const auto& [k, v] : grade.items()) j[k] = v;
  return j;
}

// Reads back what Work sends. Absent keys fall back to defaults, so a candidate that was not built
// returns with an empty text and stays recognizable as such.
Graded FromReportLine(const nlohmann::json& j) {
  Graded g;
  g.index = j.value("index", uint64_t{0});
  g.recipe = j.value("recipe", std::string());
  g.seed = j.value("seed", uint64_t{0});
  g.symmetry = j.value("symmetry", std::string());
  if (j.contains("size")) {
    g.width = j["size"][0].get<int>();
    g.height = j["size"][1].get<int>();
  }
  g.text = j.value("text", std::string());
  g.grade = GradeFromJson(j);
  return g;
}

// The progress bar and rate on stderr.
class Progress {
 public:
  Progress(bool on, uint64_t total, double minutes) : on_(on), total_(total), minutes_(minutes) {}
  void Show(uint64_t done, uint64_t kept) {
    if (!on_) return;
    const double secs = std::chrono::duration<double>(Clock::now() - start_).count();
    const double perMinute = secs > 0 ? done * 60.0 / secs : 0;
    double part = total_ ? static_cast<double>(done) / static_cast<double>(total_) : 0;
    // Either the count or the time limit can end the run, so the bar shows whichever is further
    // along. With 10 of 100 done after 30 seconds of a one-minute limit, part is 0.5 and 15 of the
    // 30 cells are filled.
    if (minutes_ > 0) part = std::max(part, std::min(1.0, secs / (minutes_ * 60)));
    constexpr int kWidth = 30;
    const int filled = static_cast<int>(part * kWidth);
    std::string bar(static_cast<std::size_t>(filled), '#');
    bar.resize(kWidth, '.');
    char line[200];
    std::snprintf(line, sizeof line, "\r[%s] %llu/%llu candidates  %.1f/min  kept %llu (%.0f%%)  %.0fs ", bar.c_str(),
                  static_cast<unsigned long long>(done), static_cast<unsigned long long>(total_), perMinute,
                  static_cast<unsigned long long>(kept), done ? 100.0 * kept / done : 0.0, secs);
    std::cerr << line << std::flush;
  }
  void End() {
    if (on_) std::cerr << "\n";
  }

 private:
  bool on_;
  uint64_t total_;
  double minutes_;
  Clock::time_point start_ = Clock::now();
};

// The candidates one worker takes: every jobs-th from its own first one.
void Work(const BatchOptions& o, int worker, Clock::time_point deadline, int fd) {
  const uint64_t recipes = o.recipes.size();
  for (uint64_t i = static_cast<uint64_t>(worker); i < o.count; i += static_cast<uint64_t>(o.jobs)) {
    if (o.minutes > 0 && Clock::now() > deadline) break;
    const Recipe& r = o.recipes[i % recipes];
    // Recipes take turns and the seed rises after each full round: with two recipes and a first
    // seed of 10, index 5 is the second recipe with seed 12. The single-process loop in RunBatch
    // uses the same formula and must stay in step, or the job count would change the candidates.
    const Graded g = GenerateAndGrade(r, o.firstSeed + i / recipes, i, o.limits);
    nlohmann::ordered_json j = ReportLine(g);
    j["text"] = g.text;
    // dump escapes line breaks inside strings, so the newline added here can only mean the end of
    // a record.
    const std::string line = j.dump() + "\n";
    for (std::size_t off = 0; off < line.size();) {
      // A pipe may accept only part of a long line, so the loop goes on from the offset reached.
      // On an error the worker gives up its remaining candidates.
      const ssize_t n = write(fd, line.data() + off, line.size() - off);
      if (n <= 0) return;
      off += static_cast<std::size_t>(n);
    }
  }
}

}  // namespace

// Looks only at the comments and blank lines at the top: the first other line ends the search.
// Without a match the result is empty. The 8 is the length of the prefix.
std::string LineFromComments(const std::string& text) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) {
    if (line.rfind("# line: ", 0) == 0) return line.substr(8);
    if (!line.empty() && line[0] != '#') break;
  }
  return {};
}

std::vector<KnownMap> LoadKnownMaps(const std::string& dir, std::vector<std::string>* skipped) {
  std::vector<KnownMap> out;
  std::error_code ec;
  std::vector<fs::path> files;
  // With the error code, a directory that cannot be opened gives an empty list instead of an
  // exception.
  for (const auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".txt") files.push_back(e.path());
  // Directory order is unspecified. Sorting makes runs repeatable, also where two maps are equally
  // near and the first one is named.
  std::sort(files.begin(), files.end());
  for (const fs::path& p : files) {
    std::string why;
    const auto bytes = NativeFileSystem().ReadAll(p.string(), MapFormat::kMaxFileBytes, &why);
    const std::string text = bytes ? std::string(bytes->begin(), bytes->end()) : std::string();
    const std::optional<MapData> m = bytes ? ParseMap(text, &why) : std::nullopt;
    if (!m) {
      if (skipped) skipped->push_back(p.string() + ": " + why);
      continue;
    }
    out.push_back({p.filename().string(), SignatureOf(*m, LineFromComments(text))});
  }
  return out;
}

std::string GradeComments(const Graded& g) {
  const Grade& r = g.grade;
  std::ostringstream c;
  c << "candidate " << Id(g.recipe, g.seed) << ": recipe " << g.recipe << ", seed " << g.seed << ", symmetry "
    << g.symmetry << "\n";
  c << "measured: " << r.moves << " moves, " << r.shots << " shots, " << r.states << " states, dead ends "
    << r.deadEnds << " of " << r.firstMoves.size() << " first moves";
  if (r.unknownFirstMoves) c << " (" << r.unknownFirstMoves << " unknown)";
  c << "\n";
  c << "touched:";
  for (const std::string& m : MechanicNames(r.touched)) c << " " << m;
  c << "\n";
  c << "difficulty " << r.points.difficulty << " (points: length " << r.points.length << ", search " << r.points.search
    << ", dead ends " << r.points.deadEnds << ", mechanics " << r.points.mechanics << "; total " << r.points.total
    << " of 40)\n";
  c << "line: " << r.line << "\n";
  return c.str();
}

// Always returns a Graded with index, recipe and seed set, so failures can be reported too. A
// failed build returns early with the text still empty, which ReportLine relies on.
Graded GenerateAndGrade(const Recipe& recipe, uint64_t seed, uint64_t index, const GradeLimits& limits) {
  Graded g;
  g.index = index;
  g.recipe = recipe.name;
  g.seed = seed;
  Candidate c = Generate(recipe, seed);
  if (!c.problem.empty()) {
    g.grade.refusal = Refusal::NotBuilt;
    g.grade.detail = c.problem;
    return g;
  }
  g.symmetry = std::string(SymmetryName(c.symmetry));
  g.width = c.map.sizeX;
  g.height = c.map.sizeY;
  double extra = 0;
  // Two negative slacks mean there is no budget to derive, and the extra solve is skipped. If the
  // extra solve finds no solution, the map goes to grading without ApplySlack.
  if (c.gasSlack >= 0 || c.energySlack >= 0) {
    // The budget follows the optimal line's needs; the map graded is the one
    // with the budget.
    const SolverResult free = Solve(c.map, {.maxStates = limits.maxStates, .seconds = limits.seconds});
    extra = free.seconds;
    if (free.verdict == SolverResult::Verdict::Solvable) ApplySlack(c, free.moves, free.shots);
  }
  g.grade = GradeMap(c.map, limits);
  // Counts the extra solve as grading time, so the summary's total covers both.
  g.grade.seconds += extra;
  // Must come before CandidateText, which writes the map out from this object.
  if (g.grade.kept()) c.map.difficulty = g.grade.points.difficulty;
  g.text = CandidateText(c.map, g.grade.kept() ? GradeComments(g) : "candidate " + Id(g.recipe, g.seed) + "\n");
  return g;
}

// Returns 0 after a run, or at once when there is nothing to do, and 2 when the report, a pipe or
// a worker cannot be set up.
int RunBatch(const BatchOptions& o, std::ostream& out) {
  if (o.recipes.empty() || o.count == 0) return 0;
  const auto start = Clock::now();
  // Without a time limit this equals the start, so each check of the deadline first tests that
  // minutes is above zero.
  const Clock::time_point deadline = start + std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(o.minutes * 60));
  std::error_code ec;
  fs::create_directories(o.outDir, ec);
  std::ofstream report(fs::path(o.outDir) / "report.jsonl", std::ios::trunc);
  if (!report) {
    std::cerr << "gridbeam-generate: cannot write " << (fs::path(o.outDir) / "report.jsonl").string() << "\n";
    return 2;
  }
  std::vector<KnownMap> known;
  for (const std::string& dir : o.againstDirs) {
    std::vector<std::string> skipped;
    for (KnownMap& k : LoadKnownMaps(dir, &skipped)) known.push_back(std::move(k));
    for (const std::string& s : skipped) std::cerr << "gridbeam-generate: skipped " << s << "\n";
  }
  // Taken before kept maps join the list, so the summary counts only the maps given for
  // comparison.
  const std::size_t againstCount = known.size();

  Progress progress(o.progress, o.count, o.minutes);
  uint64_t done = 0, kept = 0;
  std::map<std::string, uint64_t> refusals;
  std::map<int, uint64_t> histogram;
  std::map<std::string, std::pair<uint64_t, uint64_t>> perRecipe;  // candidates, kept
  double gradingSeconds = 0;

  // Runs only in the parent, once per result. It may turn a kept grade into a refusal, so the
  // counting and the report line come after the distance check.
  auto settle = [&](Graded g) {
    ++done;
    gradingSeconds += g.grade.seconds;
    auto& rec = perRecipe[g.recipe];
    ++rec.first;
    std::string file, nearestId;
    double nearest = 2;
    if (g.grade.kept()) {
      std::string why;
      // The signature is taken from the text as read back, the same way LoadKnownMaps gets one
      // from a file, which keeps the two comparable.
      const std::optional<MapData> m = ParseMap(g.text, &why);
      if (!m) {
        g.grade.refusal = Refusal::Error;
        g.grade.detail = "the candidate's text does not read back: " + why;
      } else {
        MapSignature sig = SignatureOf(*m, g.grade.line);
        for (const KnownMap& k : known) {
          const double d = Distance(sig, k.signature).total;
          if (d < nearest) {
            nearest = d;
            nearestId = k.id;
          }
        }
        if (nearest < o.minDistance) {
          g.grade.refusal = Refusal::TooClose;
          char buf[64];
          std::snprintf(buf, sizeof buf, "%.3f", nearest);
          g.grade.detail = std::string(buf) + " from " + nearestId;
        } else {
          file = Id(g.recipe, g.seed) + ".txt";
          // Kept maps are written as the game writes a file: whole or not at all.
          NativeFileSystem().WriteAtomic((fs::path(o.outDir) / file).string(),
                                         std::vector<uint8_t>(g.text.begin(), g.text.end()));
          // Later candidates are measured against this one too, so near duplicates within a batch
          // are refused.
          known.push_back({file, std::move(sig)});
        }
      }
    }
    if (g.grade.kept()) {
      ++kept;
      ++rec.second;
      ++histogram[g.grade.points.difficulty];
    } else {
      ++refusals[RefusalName(g.grade.refusal)];
    }
    nlohmann::ordered_json line = ReportLine(g);
    if (!file.empty()) line["file"] = file;
    // How far the nearest map kept before (or given) is: a curator's hint.
    if (!file.empty() && !nearestId.empty()) line["nearest"] = {{"map", nearestId}, {"distance", std::round(nearest * 1000) / 1000}};
    // Flushed per line, so results already settled are on disk if the run is interrupted.
    report << line.dump() << "\n" << std::flush;
    progress.Show(done, kept);
  };

  if (o.jobs <= 1) {
    const uint64_t recipes = o.recipes.size();
    for (uint64_t i = 0; i < o.count; ++i) {
      if (o.minutes > 0 && Clock::now() > deadline) break;
      settle(GenerateAndGrade(o.recipes[i % recipes], o.firstSeed + i / recipes, i, o.limits));
    }
  } else {
    struct Child {
      pid_t pid;
      int fd;
      std::string buffer;
    };
    std::vector<Child> children;
    for (int k = 0; k < o.jobs; ++k) {
      int fds[2];
      if (pipe(fds) != 0) {
        std::cerr << "gridbeam-generate: cannot make a pipe\n";
        return 2;
      }
      // Output still buffered would otherwise be copied into the child along with the rest of its
      // memory.
      std::cout.flush();
      std::cerr.flush();
      const pid_t pid = fork();
      if (pid < 0) {
        std::cerr << "gridbeam-generate: cannot start a worker\n";
        return 2;
      }
      if (pid == 0) {
        close(fds[0]);
        // Read ends inherited from earlier workers are closed, so that only the parent holds them
        // and a write fails once the parent is gone.
        for (const Child& c : children) close(c.fd);
        Work(o, k, deadline, fds[1]);
        close(fds[1]);
        // Skips destructors and exit handlers, which belong to the parent's copies of the report
        // and other state.
        _exit(0);
      }
      // The parent must drop its write end, or the read below would never see the end of the pipe.
      // Doing it before the next fork also keeps later workers from inheriting it.
      close(fds[1]);
      children.push_back({pid, fds[0], {}});
    }
    // Results come in any order; they are kept or refused in candidate order.
    std::map<uint64_t, Graded> waiting;
    // The lowest index not yet settled. If 0 and 2 have arrived, 0 is settled and 2 waits for 1.
    uint64_t next = 0;
    std::size_t open = children.size();
    while (open > 0) {
      std::vector<pollfd> polls;
      for (const Child& c : children)
        if (c.fd >= 0) polls.push_back({c.fd, POLLIN, 0});
      // The one-second timeout lets the progress line move while all workers are busy. A failed
      // poll, as after a signal, is tried again.
      if (poll(polls.data(), polls.size(), 1000) < 0) continue;
      for (const pollfd& p : polls) {
        // A hang-up is handled as readable, because data may still be in the pipe; only a read of
        // zero or less closes it.
        if (!(p.revents & (POLLIN | POLLHUP | POLLERR))) continue;
        Child& c = *std::find_if(children.begin(), children.end(), [&](const Child& x) { return x.fd == p.fd; });
        char buf[65536];
        const ssize_t n = read(c.fd, buf, sizeof buf);
        if (n <= 0) {
          close(c.fd);
          c.fd = -1;
          --open;
          continue;
        }
        c.buffer.append(buf, static_cast<std::size_t>(n));
        // A read can end in the middle of a line or hold several. Complete lines are taken out and
        // the rest stays in the buffer for the next read.
        for (std::size_t nl; (nl = c.buffer.find('\n')) != std::string::npos;) {
          const std::string line = c.buffer.substr(0, nl);
          c.buffer.erase(0, nl + 1);
          const nlohmann::json j = nlohmann::json::parse(line, nullptr, false);
          if (j.is_discarded()) continue;
          Graded g = FromReportLine(j);
          waiting.emplace(g.index, std::move(g));
        }
      }
      while (!waiting.empty() && waiting.begin()->first == next) {
        settle(std::move(waiting.begin()->second));
        waiting.erase(waiting.begin());
        ++next;
      }
      progress.Show(done, kept);
    }
    // Each pipe has been closed by now, so this collects the exited workers and leaves no zombies.
    for (Child& c : children) waitpid(c.pid, nullptr, 0);
    // A time limit can leave gaps: the rest in order.
    for (auto& [index, g] : waiting) settle(std::move(g));
  }
  progress.End();

  const double seconds = std::chrono::duration<double>(Clock::now() - start).count();
  nlohmann::ordered_json s;
  s["candidates"] = done;
  s["kept"] = kept;
  s["keptShare"] = done ? std::round(1000.0 * kept / done) / 1000 : 0.0;
  s["seconds"] = std::round(seconds * 10) / 10;
  // 600 is 60 seconds times 10, which rounds to one decimal: 50 candidates in 45 seconds give 667
  // / 10 = 66.7.
  s["candidatesPerMinute"] = seconds > 0 ? std::round(done * 600.0 / seconds) / 10 : 0.0;
  s["jobs"] = o.jobs;
  // Summed over all workers, so with several jobs it can exceed the elapsed seconds.
  s["gradingSeconds"] = std::round(gradingSeconds * 10) / 10;
  s["againstMaps"] = againstCount;
  nlohmann::ordered_json h = nlohmann::ordered_json::object();
  // Indexing the map adds a zero for a missing grade, so the keys 0 to 4 are all present.
  for (int d = 0; d <= 4; ++d) h[std::to_string(d)] = histogram[d];
  s["difficulty"] = h;
  s["refused"] = refusals;
  nlohmann::ordered_json rec = nlohmann::ordered_json::object();
  for (const auto& [name, counts] : perRecipe) rec[name] = {{"candidates", counts.first}, {"kept", counts.second}};
  s["recipes"] = rec;
  std::ofstream(fs::path(o.outDir) / "summary.json") << s.dump(2) << "\n";
  out << s.dump(2) << "\n";
  return 0;
}

}  // namespace gb::gen
