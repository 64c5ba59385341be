// Hostile files and arguments through every entry point, each run as the
// program it is: gridbeam-replay, gridbeam-solve, gridbeam-map (to-json,
// text, build, from-json) and the game's --map (on SDL's dummy video
// driver). Each must end quickly with a clear message, or play sanely;
// none may hang, crash or trip a sanitizer.
//
// GRIDBEAM_HOSTILE_BIN names another folder of the programs (another build)
// to run the same table against.

#include <fcntl.h>
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "data/map_format.hpp"
#include "data/map_text.hpp"

extern char** environ;

namespace gb {
namespace {

namespace fs = std::filesystem;

std::string ProgramFolder() {
  const char* other = std::getenv("GRIDBEAM_HOSTILE_BIN");
  return other && *other ? other : GRIDBEAM_TOOL_DIR;
}

std::string Program(const std::string& name) { return ProgramFolder() + "/" + name; }

bool HaveGame() { return fs::exists(Program("gridbeam")); }

std::string ReadText(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string((std::istreambuf_iterator<char>(in)), {});
}

void WriteText(const std::string& path, const std::string& text) {
  std::ofstream(path, std::ios::binary) << text;
}

// A folder of the test's own, gone afterwards.
class Scratch {
 public:
  Scratch() {
    std::string pattern = (fs::temp_directory_path() / "gridbeam-hostile-XXXXXX").string();
    path_ = ::mkdtemp(pattern.data());
  }
  ~Scratch() {
    std::error_code ec;
    fs::permissions(path_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(path_, ec);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;
  std::string operator/(const std::string& name) const { return path_ + "/" + name; }
  const std::string& path() const { return path_; }

 private:
  std::string path_;
};

// ---------------------------------------------------------------------------
// Running a program

struct Outcome {
  int status = -1;  // the exit status, or 128 + the signal
  bool timedOut = false;
  double seconds = 0;
  std::string out, err;
};

struct RunOptions {
  // Variables set (or, without a value, removed) for the program.
  std::vector<std::pair<std::string, std::optional<std::string>>> env;
  // A limit on the size of files written, as a full disk would stop them.
  rlim_t fileSizeLimit = RLIM_INFINITY;
  // Only a read that never ends takes this long: it is a hang, not a
  // measure of speed (the game takes a while in a sanitizer build).
  double timeout = 300;
};

class Child {
 public:
  Child(const std::vector<std::string>& argv, const RunOptions& o, const Scratch& scratch) {
    static int runs = 0;
    const std::string tag = std::to_string(::getpid()) + "-" + std::to_string(++runs);
    outPath_ = scratch / ("stdout-" + tag);
    errPath_ = scratch / ("stderr-" + tag);
    // Everything the child needs is made before the fork.
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
      const std::string entry = *e;
      const std::string name = entry.substr(0, entry.find('='));
      bool replaced = false;
      for (const auto& [n, v] : o.env) replaced = replaced || n == name;
      if (!replaced) env.push_back(entry);
    }
    for (const auto& [n, v] : o.env)
      if (v) env.push_back(n + "=" + *v);
    std::vector<char*> args, envp;
    for (const std::string& a : argv) args.push_back(const_cast<char*>(a.c_str()));
    args.push_back(nullptr);
    for (const std::string& e : env) envp.push_back(const_cast<char*>(e.c_str()));
    envp.push_back(nullptr);
    const rlimit fsize{o.fileSizeLimit, RLIM_INFINITY};
    start_ = std::chrono::steady_clock::now();
    pid_ = ::fork();
    if (pid_ == 0) {
      const int out = ::open(outPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      const int err = ::open(errPath_.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
      ::dup2(out, 1);
      ::dup2(err, 2);
      ::signal(SIGXFSZ, SIG_IGN);
      if (o.fileSizeLimit != RLIM_INFINITY) ::setrlimit(RLIMIT_FSIZE, &fsize);
      ::execve(args[0], args.data(), envp.data());
      ::_exit(127);
    }
  }

  void Kill() { ::kill(pid_, SIGKILL); }

  Outcome Wait(double timeout) {
    Outcome r;
    int status = 0;
    for (;;) {
      const pid_t done = ::waitpid(pid_, &status, WNOHANG);
      r.seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
      if (done == pid_) break;
      if (r.seconds > timeout && !r.timedOut) {
        r.timedOut = true;
        Kill();
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    r.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    r.out = ReadText(outPath_);
    r.err = ReadText(errPath_);
    return r;
  }

 private:
  pid_t pid_ = -1;
  std::string outPath_, errPath_;
  std::chrono::steady_clock::time_point start_;
};

Outcome RunProgram(const Scratch& scratch, const std::vector<std::string>& argv, const RunOptions& o = {}) {
  return Child(argv, o, scratch).Wait(o.timeout);
}

// The game on SDL's dummy drivers, its per-user folder in the scratch
// folder. LeakSanitizer is off for it: the system's graphics libraries
// leak on their own.
RunOptions GameOptions(const Scratch& scratch) {
  RunOptions o;
  o.env = {{"SDL_VIDEODRIVER", "dummy"}, {"SDL_AUDIODRIVER", "dummy"}, {"XDG_DATA_HOME", scratch.path()},
           {"ASAN_OPTIONS", "detect_leaks=0"}};
  return o;
}

std::vector<std::string> GameArgs(const Scratch& scratch, const std::string& map) {
  return {Program("gridbeam"), "--map", map, "--screenshot", scratch / "shot.png", "--frames", "3"};
}

// What no run may show, whatever its input.
void ExpectNoFault(const Outcome& r, const std::string& what) {
  EXPECT_FALSE(r.timedOut) << what << ": still running after " << r.seconds << " s";
  EXPECT_LT(r.status, 128) << what << ": killed by signal " << r.status - 128 << "\n" << r.err;
  for (const char* fault : {"runtime error", "AddressSanitizer", "terminate called", "Aborted"})
    EXPECT_EQ(r.err.find(fault), std::string::npos) << what << ":\n" << r.err;
}

// ---------------------------------------------------------------------------
// The maps

std::string ExampleText() { return ReadText(std::string(GRIDBEAM_SOURCE_DATA_DIR) + "/examples/mirrors.txt"); }

std::vector<uint8_t> ExampleGsv() {
  std::string why;
  auto map = MapText::Parse(ExampleText(), &why);
  EXPECT_TRUE(map) << why;
  return map ? map->Encode() : std::vector<uint8_t>();
}

void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                              static_cast<std::streamsize>(bytes.size()));
}

// A small map in text form: the player's tank (unless left out) in the
// bottom-left corner facing up, an enemy tank out of its sight, and the
// given property lines.
std::string SmallMap(const std::string& properties, bool playerTank = true) {
  std::string text = "gridbeam-map 1\nsize 10 10\n" + properties + "\ntanks\n";
  for (int row = 9; row >= 0; --row) {
    for (int x = 0; x < 10; ++x) {
      const char* cell = ".";
      if (row == 0 && x == 0 && playerTank) cell = "player";
      if (row == 8 && x == 8) cell = "enemy-tank";
      text += std::string(x ? " " : "") + cell;
    }
    text += "\n";
  }
  return text;
}

// ---------------------------------------------------------------------------
// The entry points

struct Entry {
  const char* name;
  // The command line for one input file; `out` is a file it may write.
  std::function<std::vector<std::string>(const std::string& file, const std::string& out)> args;
  int refused;  // exit status of a refused input
  bool stdoutHoldsError;  // replay and solve print their error in the JSON
  std::string prefix;     // what comes before "FILE: why"
  bool game = false;
};

std::vector<Entry> Entries(const Scratch& scratch) {
  std::vector<Entry> out = {
      {"gridbeam-replay", [](const std::string& f, const std::string&) {
         return std::vector<std::string>{Program("gridbeam-replay"), f, "RRF"};
       }, 2, true, "cannot read the map "},
      {"gridbeam-solve", [](const std::string& f, const std::string&) {
         return std::vector<std::string>{Program("gridbeam-solve"), f, "--seconds", "5"};
       }, 2, true, "cannot read the map "},
      {"gridbeam-map to-json", [](const std::string& f, const std::string&) {
         return std::vector<std::string>{Program("gridbeam-map"), "to-json", f};
       }, 1, false, "gridbeam-map: "},
      {"gridbeam-map text", [](const std::string& f, const std::string&) {
         return std::vector<std::string>{Program("gridbeam-map"), "text", f};
       }, 1, false, "gridbeam-map: "},
      {"gridbeam-map build", [](const std::string& f, const std::string& o) {
         return std::vector<std::string>{Program("gridbeam-map"), "build", f, o};
       }, 1, false, "gridbeam-map: "},
      {"gridbeam-map from-json", [](const std::string& f, const std::string& o) {
         return std::vector<std::string>{Program("gridbeam-map"), "from-json", f, o};
       }, 1, false, "gridbeam-map: "},
  };
  if (fs::exists(Program("gridbeam-generate")))
    out.push_back({"gridbeam-generate distance", [](const std::string& f, const std::string&) {
                     return std::vector<std::string>{Program("gridbeam-generate"), "distance", f, f};
                   }, 2, false, "gridbeam-generate: cannot read the map "});
  if (HaveGame())
    out.push_back({"gridbeam --map", [&scratch](const std::string& f, const std::string&) {
                     return GameArgs(scratch, f);
                   }, 1, false, "gridbeam: cannot read the map ", true});
  return out;
}

Outcome RunEntry(const Scratch& scratch, const Entry& e, const std::string& file, const std::string& out) {
  return RunProgram(scratch, e.args(file, out), e.game ? GameOptions(scratch) : RunOptions{});
}

// ---------------------------------------------------------------------------

// Files that are no maps at all, whatever their name: every entry point
// refuses them at once with the reason, and writes nothing.
TEST(Hostile, FilesThatAreNoFilesAreRefusedAtOnce) {
  Scratch scratch;
  ASSERT_EQ(::mkfifo((scratch / "pipe.gsv").c_str(), 0600), 0);
  fs::create_directories(scratch / "folder.gsv");
  {
    std::ofstream huge(scratch / "huge.gsv", std::ios::binary);
    huge << std::string(20u << 20, '\0');
  }
  struct Case {
    const char* what;
    std::string file;
    const char* why;
  };
  const Case cases[] = {
      {"a folder", scratch / "folder.gsv", "it is a folder"},
      {"a pipe nobody writes to", scratch / "pipe.gsv", "it is not a regular file"},
      {"a device without end", "/dev/zero", "it is not a regular file"},
      {"a file that is not there", scratch / "none.gsv", "there is no such file"},
      {"20 MiB of zeros", scratch / "huge.gsv", "it is larger than "},
  };
  for (const Entry& e : Entries(scratch)) {
    for (const Case& c : cases) {
      const std::string what = std::string(e.name) + ", " + c.what;
      const std::string out = scratch / "out.gsv";
      const Outcome r = RunEntry(scratch, e, c.file, out);
      ExpectNoFault(r, what);
      EXPECT_EQ(r.status, e.refused) << what << "\n" << r.out << r.err;
      const std::string message = e.prefix + c.file + ": " + c.why;
      EXPECT_NE((e.stdoutHoldsError ? r.out : r.err).find(message), std::string::npos)
          << what << ": wanted \"" << message << "\"\n" << r.out << r.err;
      EXPECT_EQ(r.err.find("Try 'gridbeam --help'"), std::string::npos) << what << ": no usage error";
      EXPECT_FALSE(fs::exists(out)) << what;
    }
  }
}

// Files that are files, with something wrong or extreme inside: refused
// with the reason (`played` false), or played sanely (`played` true).
void ContentCases(bool played) {
  Scratch scratch;
  std::vector<uint8_t> tail = ExampleGsv();
  for (int k = 0; k < 100; ++k) tail.push_back(static_cast<uint8_t>(k * 37));
  WriteBytes(scratch / "tail.gsv", tail);
  WriteText(scratch / "tail.txt", ExampleText() + "\n\x01\x02 \x7f garbage garbage garbage " + std::string(5000, 'g') + "\n");
  WriteText(scratch / "blank.txt", std::string(10'000'000, '\n'));
  WriteText(scratch / "long-name.txt", SmallMap("name \"" + std::string(1'000'000, 'n') + "\" \"n\""));
  WriteText(scratch / "no-tank.txt", SmallMap("", false));
  const std::string extremes = "infinitegas false\ninfiniteenergy false\nstartinggas -2147483648\n"
                               "startingenergy -2147483648\nmaxgas -5\nmaxenergy -2147483648\n"
                               "difficulty 2147483647\nmapID -2147483648\nrecord -2147483648 2147483647 \"x\"";
  WriteText(scratch / "extremes.txt", SmallMap(extremes));
  WriteText(scratch / "gas-minus-one.txt", SmallMap("infinitegas false\nstartinggas -1"));

  // What each entry point does with each file; a blank message wants
  // success (exit 0).
  struct Expect {
    const char* entry;
    int status;
    const char* message;  // a part of the message (stdout for replay and solve, else stderr)
  };
  struct Case {
    const char* what;
    std::string file;
    std::vector<Expect> expect;
  };
  const std::string followed = "100 bytes follow the end of the stream";
  const Case cases[] = {
      {"a map file followed by garbage", scratch / "tail.gsv",
       {{"gridbeam-replay", 2, followed.c_str()},
        {"gridbeam-solve", 2, followed.c_str()},
        {"gridbeam-map to-json", 1, followed.c_str()},
        {"gridbeam-map text", 1, followed.c_str()},
        {"gridbeam-generate distance", 2, followed.c_str()},
        {"gridbeam --map", 1, followed.c_str()}}},
      {"a text map followed by garbage", scratch / "tail.txt",
       {{"gridbeam-replay", 2, "unknown property ??"},
        {"gridbeam-solve", 2, "unknown property ??"},
        {"gridbeam-map build", 1, "unknown property ??"},
        {"gridbeam --map", 1, "unknown property ??"}}},
      {"10 MB of blank lines", scratch / "blank.txt",
       {{"gridbeam-replay", 2, "it is larger than 1 MiB"},
        {"gridbeam-solve", 2, "it is larger than 1 MiB"},
        {"gridbeam-map build", 1, "it is larger than 1 MiB"},
        {"gridbeam-map from-json", 1, "not valid JSON"},
        {"gridbeam-generate distance", 2, "it is larger than 1 MiB"},
        {"gridbeam --map", 1, "it is larger than 1 MiB"}}},
      {"a name of a million letters", scratch / "long-name.txt",
       {{"gridbeam-replay", 0, ""}, {"gridbeam-map build", 0, ""}, {"gridbeam --map", 0, ""}}},
      {"a map without a player tank", scratch / "no-tank.txt",
       {{"gridbeam-replay", 2, "map has no player tank"},
        {"gridbeam-solve", 2, "map has no player tank"},
        {"gridbeam-map build", 0, ""},
        {"gridbeam --map", 0, ""}}},
      {"numbers at the ends of their range", scratch / "extremes.txt",
       {{"gridbeam-replay", 0, "\"moves\":0,\"shots\":0,\"gas\":0,\"energy\":0"},
        {"gridbeam-solve", 0, ""},
        {"gridbeam-map build", 0, ""},
        {"gridbeam --map", 0, ""}}},
      {"starting gas below zero", scratch / "gas-minus-one.txt",
       {{"gridbeam-replay", 0, "\"moves\":0,\"shots\":1,\"gas\":0"}}},
  };
  const std::vector<Entry> entries = Entries(scratch);
  for (const Case& c : cases) {
    for (const Expect& x : c.expect) {
      if ((x.status == 0) != played) continue;
      const auto e = std::find_if(entries.begin(), entries.end(), [&](const Entry& e) { return e.name == std::string(x.entry); });
      if (e == entries.end()) continue;  // the game is not built
      const std::string what = std::string(x.entry) + ", " + c.what;
      const Outcome r = RunEntry(scratch, *e, c.file, scratch / "out.gsv");
      ExpectNoFault(r, what);
      EXPECT_EQ(r.status, x.status) << what << "\n" << r.out.substr(0, 2000) << r.err.substr(0, 2000);
      EXPECT_NE((e->stdoutHoldsError ? r.out : r.err).find(x.message), std::string::npos)
          << what << ": wanted \"" << x.message << "\"\n" << r.out.substr(0, 2000) << r.err.substr(0, 2000);
      EXPECT_LT(r.err.size(), 2000u) << what << ": the message is short";
      EXPECT_EQ(r.err.find("Try 'gridbeam --help'"), std::string::npos) << what;
      if (e->game && x.status == 0) {
        EXPECT_TRUE(fs::exists(scratch / "shot.png")) << what << ": the game opened it";
      }
      fs::remove(scratch / "shot.png");
      fs::remove(scratch / "out.gsv");
    }
  }
}

TEST(Hostile, HostileContentIsRefusedWithItsReason) { ContentCases(false); }
TEST(Hostile, ExtremeContentIsPlayedSanely) { ContentCases(true); }

// Without a usable folder for temporary files every entry point that makes
// one still works: it falls back, never aborts, never uses the working folder.
TEST(Hostile, AMissingOrUnusableTmpdirFallsBack) {
  Scratch scratch;
  WriteText(scratch / "map.txt", ExampleText());
  WriteText(scratch / "a-file", "x");
  fs::create_directories(scratch / "work");
  for (const std::optional<std::string>& tmpdir :
       {std::optional<std::string>(scratch / "missing"), std::optional<std::string>(scratch / "a-file"),
        std::optional<std::string>("relative"), std::optional<std::string>("")}) {
    const std::string what = "TMPDIR=" + tmpdir.value_or("(unset)");
    RunOptions tools;
    tools.env = {{"TMPDIR", tmpdir}};
    for (const auto& args : {std::vector<std::string>{Program("gridbeam-replay"), scratch / "map.txt", "RRF"},
                             std::vector<std::string>{Program("gridbeam-solve"), scratch / "map.txt", "--seconds", "10"}}) {
      const Outcome r = RunProgram(scratch, args, tools);
      ExpectNoFault(r, what + " " + args[0]);
      EXPECT_EQ(r.status, 0) << what << " " << args[0] << "\n" << r.out << r.err;
    }
    // The game takes a while to draw its art in a sanitizer build: two of the cases do.
    if (!HaveGame() || !tmpdir || tmpdir->empty() || *tmpdir == "relative") continue;
    RunOptions game = GameOptions(scratch);
    game.env.push_back({"TMPDIR", tmpdir});
    const Outcome r = RunProgram(scratch, GameArgs(scratch, scratch / "map.txt"), game);
    ExpectNoFault(r, what + " gridbeam");
    EXPECT_EQ(r.status, 0) << what << "\n" << r.err;
    EXPECT_FALSE(fs::exists(scratch / "work/gridbeam-map")) << what;
  }
}

// The game's --map folder: unique, gone when the game ends, left behind
// only by a game that was killed, and then removed by the next game's
// start, never while its game still runs.
TEST(Hostile, AKilledGamesFolderGoesWithTheNextGame) {
  if (!HaveGame()) GTEST_SKIP() << "the game is not built";
  Scratch scratch;
  WriteText(scratch / "map.txt", ExampleText());
  fs::create_directories(scratch / "tmp");
  RunOptions options = GameOptions(scratch);
  options.env.push_back({"TMPDIR", scratch / "tmp"});
  auto folders = [&] {
    std::vector<std::string> out;
    for (const auto& entry : fs::directory_iterator(scratch / "tmp")) out.push_back(entry.path().string());
    return out;
  };
  Child running({Program("gridbeam"), "--map", scratch / "map.txt"}, options, scratch);
  for (int k = 0; k < 4800 && folders().empty(); ++k) std::this_thread::sleep_for(std::chrono::milliseconds(50));
  const std::vector<std::string> first = folders();
  ASSERT_EQ(first.size(), 1u);
  // Once the level has started (its progress file is written), the folder
  // is made old enough to be taken for a dead game's, were it not locked.
  for (int k = 0; k < 4800 && !fs::exists(first[0] + "/CampaignData.gsv"); ++k)
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
  std::this_thread::sleep_for(std::chrono::seconds(1));
  const auto aged = fs::file_time_type::clock::now() - std::chrono::hours(1);
  fs::last_write_time(first[0], aged);

  const Outcome second = RunProgram(scratch, GameArgs(scratch, scratch / "map.txt"), options);
  EXPECT_EQ(second.status, 0) << second.err;
  EXPECT_EQ(folders(), first) << "the running game's folder stays; the second game's went with it";

  running.Kill();
  EXPECT_EQ(running.Wait(30).status, 128 + SIGKILL);
  EXPECT_EQ(folders(), first) << "a killed game leaves its folder";
  fs::last_write_time(first[0], aged);
  const Outcome third = RunProgram(scratch, GameArgs(scratch, scratch / "map.txt"), options);
  EXPECT_EQ(third.status, 0) << third.err;
  EXPECT_TRUE(folders().empty()) << "the next game removed it";
}

// Arguments: usage errors say so and point at the help; anything else
// does not.
TEST(Hostile, HostileArgumentsGetAClearError) {
  Scratch scratch;
  const std::string map = scratch / "map.txt";
  WriteText(map, ExampleText());
  struct Case {
    std::vector<std::string> args;
    int status;
    const char* message;
    bool usage;  // followed by "Try 'gridbeam --help'"
  };
  std::vector<Case> cases = {
      {{Program("gridbeam-replay")}, 2, "usage: gridbeam-replay", false},
      {{Program("gridbeam-replay"), map, "RRX"}, 2, "unknown action letter 'X'", false},
      {{Program("gridbeam-replay"), map, std::string(2000, 'F') + std::string(100000, ' ')}, 0, "", false},
      {{Program("gridbeam-solve"), map, "--max-states", "0"}, 2, "--max-states needs a whole number above 0", false},
      {{Program("gridbeam-solve"), map, "--max-states", "99999999999999999999999"}, 2, "--max-states", false},
      {{Program("gridbeam-solve"), map, "--seconds", "nan"}, 2, "--seconds needs a number above 0", false},
      {{Program("gridbeam-solve"), map, "--seconds", "1e999"}, 2, "--seconds needs a number above 0", false},
      {{Program("gridbeam-map"), "build", map}, 2, "usage: gridbeam-map", false},
      {{Program("gridbeam-map"), "frobnicate", map}, 2, "unknown command", false},
  };
  if (HaveGame()) {
    const std::vector<Case> game = {
        {{Program("gridbeam"), "--map"}, 2, "--map wants a map file", true},
        {{Program("gridbeam"), "--frames", "0", "--screenshot", scratch / "x.png"}, 2, "--frames wants", true},
        {{Program("gridbeam"), "--campaign", "99999999999999999999"}, 2, "--campaign wants a map number", true},
        {{Program("gridbeam"), "--size", "10x99999999999"}, 2, "--size wants", true},
        {{Program("gridbeam"), "--actions", "RRX", "--map", map}, 2, "unknown action letter", true},
        {{Program("gridbeam"), "--frobnicate"}, 2, "unknown option", true},
        {{Program("gridbeam"), "--data", scratch / "none"}, 1, "--data: no folder", false},
    };
    cases.insert(cases.end(), game.begin(), game.end());
  }
  for (const Case& c : cases) {
    std::string what;
    for (const std::string& a : c.args) what += " " + a.substr(0, 40);
    const Outcome r = RunProgram(scratch, c.args, GameOptions(scratch));
    ExpectNoFault(r, what);
    EXPECT_EQ(r.status, c.status) << what << "\n" << r.out.substr(0, 500) << r.err;
    EXPECT_NE((r.out + r.err).find(c.message), std::string::npos) << what << ": wanted \"" << c.message << "\"\n" << r.err;
    EXPECT_EQ(r.err.find("Try 'gridbeam --help'") != std::string::npos, c.usage) << what << "\n" << r.err;
  }
}

// ---------------------------------------------------------------------------
// Writes by the map tool: all or nothing, as the game's own.

TEST(Hostile, AFailedWriteLeavesTheOldFile) {
  Scratch scratch;
  const std::string text = scratch / "map.txt";
  WriteText(text, ExampleText());
  const std::string out = scratch / "out.gsv";
  WriteText(out, "the old file");
  ASSERT_EQ(RunProgram(scratch, {Program("gridbeam-map"), "to-json", scratch / "none"}).status, 1);
  WriteBytes(scratch / "map.gsv", ExampleGsv());
  const Outcome json = RunProgram(scratch, {Program("gridbeam-map"), "to-json", scratch / "map.gsv"});
  ASSERT_EQ(json.status, 0) << json.err;
  WriteText(scratch / "map.json", json.out);

  // A disk that fills up half-way through the file.
  RunOptions full;
  full.fileSizeLimit = 512;
  for (const auto& args : {std::vector<std::string>{Program("gridbeam-map"), "build", text, out},
                           std::vector<std::string>{Program("gridbeam-map"), "from-json", scratch / "map.json", out}}) {
    const Outcome r = RunProgram(scratch, args, full);
    ExpectNoFault(r, args[1]);
    EXPECT_EQ(r.status, 1) << args[1] << "\n" << r.err;
    EXPECT_NE(r.err.find(out + ": cannot be written"), std::string::npos) << r.err;
    EXPECT_EQ(ReadText(out), "the old file") << args[1];
  }
  // A folder where the file should go.
  fs::create_directories(scratch / "folder.gsv/inside");
  const Outcome r = RunProgram(scratch, {Program("gridbeam-map"), "build", text, scratch / "folder.gsv"});
  EXPECT_EQ(r.status, 1);
  EXPECT_NE(r.err.find("cannot be written"), std::string::npos) << r.err;
  EXPECT_TRUE(fs::is_directory(scratch / "folder.gsv/inside"));
  // Nothing but the files made here is left in the folder.
  for (const auto& entry : fs::directory_iterator(scratch.path()))
    EXPECT_EQ(entry.path().string().find(".writing"), std::string::npos) << entry.path();
}

TEST(Hostile, AKilledWriteLeavesTheOldFileOrTheNewOne) {
  Scratch scratch;
  // A long name makes a large file, so that writing it takes a while.
  const std::string text = scratch / "map.txt";
  WriteText(text, SmallMap("name \"" + std::string(900'000, 'n') + "\" \"n\""));
  ASSERT_EQ(RunProgram(scratch, {Program("gridbeam-map"), "build", text, scratch / "fresh.gsv"}).status, 0);
  const std::string fresh = ReadText(scratch / "fresh.gsv");
  const std::string old = "the old file";
  const std::string out = scratch / "out.gsv";
  for (int trial = 0; trial < 10; ++trial) {
    WriteText(out, old);
    struct stat before {};
    ASSERT_EQ(::stat(out.c_str(), &before), 0);
    Child build({Program("gridbeam-map"), "build", text, out}, {}, scratch);
    // Killed the moment the file changes: a writer that writes in place is
    // caught half-way, one that renames a finished file is not.
    const auto start = std::chrono::steady_clock::now();
    for (struct stat now {}; std::chrono::steady_clock::now() - start < std::chrono::seconds(30);) {
      if (::stat(out.c_str(), &now) == 0 && (now.st_ino != before.st_ino || now.st_size != before.st_size)) break;
    }
    build.Kill();
    build.Wait(30);
    const std::string now = ReadText(out);
    EXPECT_TRUE(now == old || now == fresh) << "trial " << trial << ": " << now.size() << " bytes";
  }
  // What a killed writer left is cleaned by the next write, once old enough.
  for (const auto& entry : fs::directory_iterator(scratch.path()))
    if (entry.path().string().find(".writing") != std::string::npos)
      fs::last_write_time(entry.path(), fs::file_time_type::clock::now() - std::chrono::hours(1));
  ASSERT_EQ(RunProgram(scratch, {Program("gridbeam-map"), "build", text, out}).status, 0);
  for (const auto& entry : fs::directory_iterator(scratch.path()))
    EXPECT_EQ(entry.path().string().find(".writing"), std::string::npos) << entry.path();
}

TEST(Hostile, TwoWritersOfOneFileNeverFailEachOther) {
  Scratch scratch;
  const std::string text = scratch / "map.txt";
  WriteText(text, ExampleText());
  const std::string out = scratch / "out.gsv";
  for (int round = 0; round < 20; ++round) {
    Child first({Program("gridbeam-map"), "build", text, out}, {}, scratch);
    Child second({Program("gridbeam-map"), "build", text, out}, {}, scratch);
    const Outcome a = first.Wait(30), b = second.Wait(30);
    EXPECT_EQ(a.status, 0) << "round " << round << ": " << a.err;
    EXPECT_EQ(b.status, 0) << "round " << round << ": " << b.err;
  }
  const std::vector<uint8_t> fresh = ExampleGsv();
  EXPECT_EQ(ReadText(out), std::string(fresh.begin(), fresh.end()));
}

}  // namespace
}  // namespace gb
