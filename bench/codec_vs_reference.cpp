// Our save-file codec side by side with the reference serializer that the
// interop tests run (Mono's BinaryFormatter, through tests/interop/
// Interop.cs in its bench mode), on the same files in one run: the 10 x 10
// default map, the busy 24 x 24 map of data_map_file.cpp, a settings file
// and a fresh progress file. Ours is timed by Google Benchmark, the
// reference by its own stopwatch (median of its rounds, after a warm-up
// round for the JIT); the table at the end puts the two side by side.
//
//   codec_vs_reference [--reference-calls=N] [--reference-rounds=R] [benchmark flags]
//
// Pin it to one core (taskset -c K ...); the reference runs as a child and
// keeps the same core. Heap allocations per call are counted for ours. When
// mono or mcs were missing at configure time the reference is skipped with
// a message and only our figures are printed.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <new>
#include <optional>
#include <string>
#include <vector>

#include <unistd.h>

#include "busy_map.hpp"
#include "data/campaign_data.hpp"
#include "data/campaign_format.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/settings_data.hpp"
#include "data/settings_format.hpp"

namespace {
std::size_t allocations = 0;
}  // namespace

// Every allocation of the process goes through here, so that a benchmark
// can count those of the calls it times. (GCC takes the malloc and free
// behind them for a mismatched pair once they are inlined.)
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t n) {
  ++allocations;
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
void operator delete(void* p) noexcept { std::free(p); }
void operator delete(void* p, std::size_t) noexcept { std::free(p); }

namespace {

struct Sample {
  std::string name;
  std::string file;  // the file both sides read
  std::vector<uint8_t> bytes;
};

template <class Format>
void Decode(benchmark::State& state, const Sample* s) {
  const std::size_t before = allocations;
  for (auto _ : state) {
    auto record = Format::Decode(s->bytes, nullptr);
    benchmark::DoNotOptimize(record);
  }
  state.counters["allocs"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
  state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * s->bytes.size()));
}

template <class Format>
void Encode(benchmark::State& state, const Sample* s) {
  const Format record = *Format::Decode(s->bytes, nullptr);
  const std::size_t before = allocations;
  for (auto _ : state) {
    auto bytes = record.Encode();
    benchmark::DoNotOptimize(bytes);
  }
  state.counters["allocs"] = static_cast<double>(allocations - before) / static_cast<double>(state.iterations());
}

// Keeps the console output and notes each benchmark's time per call: the
// median when there are repetitions, else the one run.
class Collect : public benchmark::ConsoleReporter {
 public:
  struct Figure {
    double ns = 0;
    double allocs = 0;
  };
  std::map<std::string, Figure> figures;

  void ReportRuns(const std::vector<Run>& runs) override {
    ConsoleReporter::ReportRuns(runs);
    for (const Run& r : runs) {
      const bool median = r.run_type == Run::RT_Aggregate && r.aggregate_name == "median";
      if (!median && !(r.run_type == Run::RT_Iteration && r.repetitions <= 1)) continue;
      Figure f;
      f.ns = r.GetAdjustedRealTime() * NanosecondsPer(r.time_unit);
      if (auto it = r.counters.find("allocs"); it != r.counters.end()) f.allocs = it->second.value;
      figures[r.run_name.function_name] = f;
    }
  }

 private:
  static double NanosecondsPer(benchmark::TimeUnit u) {
    switch (u) {
      case benchmark::kNanosecond: return 1;
      case benchmark::kMicrosecond: return 1e3;
      case benchmark::kMillisecond: return 1e6;
      case benchmark::kSecond: return 1e9;
    }
    return 1;
  }
};

struct Reference {
  double readNs = 0;
  double writeNs = 0;
};

#if defined(GRIDBEAM_MONO) && defined(GRIDBEAM_REFERENCE)
constexpr bool kReferenceBuilt = true;
#else
constexpr bool kReferenceBuilt = false;
#endif

// Runs the reference in bench mode on `file`; none (and a message) when it
// fails or prints something else.
std::optional<Reference> RunReference([[maybe_unused]] const std::string& file, [[maybe_unused]] int calls,
                                      [[maybe_unused]] int rounds) {
#if defined(GRIDBEAM_MONO) && defined(GRIDBEAM_REFERENCE)
  std::string command = std::string("'") + GRIDBEAM_MONO + "' '" + GRIDBEAM_REFERENCE + "' bench '" + file + "' " +
                        std::to_string(calls) + " " + std::to_string(rounds);
  FILE* out = popen(command.c_str(), "r");
  if (!out) return std::nullopt;
  Reference r;
  bool read = false, write = false;
  char line[256];
  while (std::fgets(line, sizeof line, out)) {
    read = read || std::sscanf(line, "read_ns=%lf", &r.readNs) == 1;
    write = write || std::sscanf(line, "write_ns=%lf", &r.writeNs) == 1;
  }
  int status = pclose(out);
  if (status != 0 || !read || !write) {
    std::fprintf(stderr, "the reference failed on %s (status %d)\n", file.c_str(), status);
    return std::nullopt;
  }
  return r;
#else
  return std::nullopt;
#endif
}

bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

// Takes --reference-calls=N and --reference-rounds=R out of the arguments.
void TakeOwnFlags(int& argc, char** argv, int& calls, int& rounds) {
  int kept = 1;
  for (int k = 1; k < argc; ++k) {
    std::string a = argv[k];
    if (a.rfind("--reference-calls=", 0) == 0) {
      calls = std::max(1, std::atoi(a.c_str() + 18));
    } else if (a.rfind("--reference-rounds=", 0) == 0) {
      rounds = std::max(1, std::atoi(a.c_str() + 19));
    } else {
      argv[kept++] = argv[k];
    }
  }
  argc = kept;
}

}  // namespace

int main(int argc, char** argv) {
  int calls = 2000;
  int rounds = 7;
  TakeOwnFlags(argc, argv, calls, rounds);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 2;

  namespace fs = std::filesystem;
  const fs::path folder = fs::temp_directory_path() / ("gridbeam-codec-bench-" + std::to_string(getpid()));
  fs::create_directories(folder);

  gb::MapData defaultMap;
  defaultMap.SetDefault(1);
  gb::SettingsData settings;
  settings.SetDefaults("0.1.0");
  gb::CampaignData progress;
  progress.SetFresh();

  std::vector<Sample> samples = {
      {"map 10x10 default", "map-default.gsv", gb::MapFormat(defaultMap).Encode()},
      {"map 24x24 busy", "map-busy.gsv", gbbench::BusyMap().Encode()},
      {"settings", "settings.gsv", settings.ToFormat().Encode()},
      {"progress 1000", "progress.gsv", progress.ToFormat().Encode()},
  };
  for (Sample& s : samples) {
    s.file = (folder / s.file).string();
    if (!Save(s.file, s.bytes)) {
      std::fprintf(stderr, "cannot write %s\n", s.file.c_str());
      return 1;
    }
  }
  auto add = [](const std::string& name, auto fn, const Sample* s) {
    benchmark::RegisterBenchmark(name.c_str(), fn, s);
  };
  add("decode/" + samples[0].name, Decode<gb::MapFormat>, &samples[0]);
  add("decode/" + samples[1].name, Decode<gb::MapFormat>, &samples[1]);
  add("decode/" + samples[2].name, Decode<gb::SettingsFormat>, &samples[2]);
  add("decode/" + samples[3].name, Decode<gb::CampaignFormat>, &samples[3]);
  add("encode/" + samples[0].name, Encode<gb::MapFormat>, &samples[0]);
  add("encode/" + samples[1].name, Encode<gb::MapFormat>, &samples[1]);
  add("encode/" + samples[2].name, Encode<gb::SettingsFormat>, &samples[2]);
  add("encode/" + samples[3].name, Encode<gb::CampaignFormat>, &samples[3]);

  Collect ours;
  benchmark::RunSpecifiedBenchmarks(&ours);

  std::map<std::string, Reference> reference;
  int failed = 0;
  if (kReferenceBuilt) {
    for (const Sample& s : samples) {
      if (!ours.figures.count("decode/" + s.name) && !ours.figures.count("encode/" + s.name)) continue;  // filtered out
      if (auto r = RunReference(s.file, calls, rounds)) reference[s.name] = *r;
      else ++failed;
    }
  } else {
    std::printf("\nSKIPPED: the reference serializer: mono or mcs was not found when this was configured "
                "(scripts/setup installs mono-mcs and mono-runtime); our figures only\n");
  }

  std::printf("\n%-18s %6s  %10s %12s %8s %7s  %10s %12s %8s %7s\n", "file", "bytes", "ours read", "reference",
              "ratio", "allocs", "ours write", "reference", "ratio", "allocs");
  for (const Sample& s : samples) {
    auto dec = ours.figures.find("decode/" + s.name);
    auto enc = ours.figures.find("encode/" + s.name);
    if (dec == ours.figures.end() || enc == ours.figures.end()) continue;  // filtered out
    auto ref = reference.find(s.name);
    auto cell = [](double ns) {
      char buf[32];
      std::snprintf(buf, sizeof buf, ns >= 1e4 ? "%.1f us" : "%.0f ns", ns >= 1e4 ? ns / 1e3 : ns);
      return std::string(buf);
    };
    auto ratio = [](double theirs, double mine) {
      char buf[32];
      std::snprintf(buf, sizeof buf, "%.1fx", theirs / mine);
      return std::string(buf);
    };
    const bool have = ref != reference.end();
    std::printf("%-18s %6zu  %10s %12s %8s %7.1f  %10s %12s %8s %7.1f\n", s.name.c_str(), s.bytes.size(),
                cell(dec->second.ns).c_str(), have ? cell(ref->second.readNs).c_str() : "-",
                have ? ratio(ref->second.readNs, dec->second.ns).c_str() : "-", dec->second.allocs,
                cell(enc->second.ns).c_str(), have ? cell(ref->second.writeNs).c_str() : "-",
                have ? ratio(ref->second.writeNs, enc->second.ns).c_str() : "-", enc->second.allocs);
  }
  std::printf("ratio = reference time / ours; allocs = heap allocations per call (ours)\n");

  std::error_code ec;
  fs::remove_all(folder, ec);
  benchmark::Shutdown();
  return !kReferenceBuilt || failed == 0 ? 0 : 1;
}
