// The file systems keep one contract: the files held in memory (sessions
// nobody keeps) answer every call as the disk does, so the game cannot tell
// which one it writes to.

#include <gtest/gtest.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "engine/file_system.hpp"

using namespace gb;

namespace {

// Pairs a label for failure messages with a factory. The factory is a plain function pointer, so
// the lambdas stored in it must capture nothing and must return exactly this base-class
// unique_ptr, which is why each one spells out the conversion.
struct Kind {
  const char* name;
  std::unique_ptr<FileSystem> (*make)();
};

const Kind kKinds[] = {
    {"disk", [] { return std::unique_ptr<FileSystem>(std::make_unique<NativeFileSystem>()); }},
    {"memory", [] { return std::unique_ptr<FileSystem>(std::make_unique<MemoryFileSystem>()); }},
};

const std::vector<uint8_t> kBytes = {1, 2, 3};

TEST(FileSystems, KeepOneContract) {
  for (const Kind& kind : kKinds) {
    SCOPED_TRACE(kind.name);
    // Built anew for each kind, so nothing written in one round can satisfy a check in the next.
    std::unique_ptr<FileSystem> fs = kind.make();
    const std::string root = fs->MakeTemporaryFolder("gridbeam-files");
    ASSERT_FALSE(root.empty());
    EXPECT_TRUE(fs->IsDirectory(root));
    EXPECT_TRUE(fs->ListFiles(root).empty());
    const std::string other = fs->MakeTemporaryFolder("gridbeam-files");
    EXPECT_NE(other, root) << "every temporary folder is a new one";
    EXPECT_TRUE(fs->RemoveAll(other));

    // No file lands in a folder that does not exist.
    EXPECT_FALSE(fs->WriteAtomic(root + "/maps/Map1.gsv", kBytes));
    // The refused write must leave no trace either: neither the file nor the missing folder may
    // appear.
    EXPECT_FALSE(fs->Exists(root + "/maps/Map1.gsv"));
    // One call creates both maps and maps/old; the next check covers the level in between.
    ASSERT_TRUE(fs->CreateDirectories(root + "/maps/old"));
    EXPECT_TRUE(fs->IsDirectory(root + "/maps"));
    // Map2 is written before Map1 so that the sorted listing below cannot pass merely by following
    // creation order.
    ASSERT_TRUE(fs->WriteAtomic(root + "/maps/Map2.gsv", kBytes));
    ASSERT_TRUE(fs->WriteAtomic(root + "/maps/Map1.gsv", {9}));
    ASSERT_TRUE(fs->WriteAtomic(root + "/maps/old/Map3.gsv", kBytes));
    EXPECT_EQ(fs->ReadAll(root + "/maps/Map1.gsv"), (std::vector<uint8_t>{9}));
    // What is not read, and why.
    std::string why;
    EXPECT_FALSE(fs->ReadAll(root + "/maps", 100, &why));
    EXPECT_EQ(why, "it is a folder");
    EXPECT_FALSE(fs->ReadAll(root + "/maps/none.gsv", 100, &why));
    EXPECT_EQ(why, "there is no such file");
    // Map2 holds three bytes, so a limit of 2 refuses it and a limit of 3 returns it whole. A file
    // over the limit gives no result rather than a shortened one.
    EXPECT_FALSE(fs->ReadAll(root + "/maps/Map2.gsv", 2, &why));
    EXPECT_EQ(why, "it is larger than 2 bytes");
    EXPECT_EQ(fs->ReadAll(root + "/maps/Map2.gsv", 3), kBytes) << "the limit itself is allowed";
    // The subfolder old and the Map3.gsv inside it are both absent: the listing neither names
    // folders nor descends into them.
    EXPECT_EQ(fs->ListFiles(root + "/maps"), (std::vector<std::string>{"Map1.gsv", "Map2.gsv"}))
        << "names of the folder's own files, sorted";

    ASSERT_TRUE(fs->Rename(root + "/maps/Map2.gsv", root + "/maps/old/Map2.gsv"));
    EXPECT_FALSE(fs->Exists(root + "/maps/Map2.gsv"));
    EXPECT_EQ(fs->ReadAll(root + "/maps/old/Map2.gsv"), kBytes);
    EXPECT_FALSE(fs->Rename(root + "/maps/none.gsv", root + "/maps/x.gsv"));

    // By now old holds Map3 and the Map2 moved there above, so a plain Remove has to refuse it;
    // only RemoveAll takes a folder with its contents.
    EXPECT_FALSE(fs->Remove(root + "/maps/old")) << "a folder with files in it stays";
    EXPECT_TRUE(fs->Remove(root + "/maps/Map1.gsv"));
    // Removing what is already gone reports failure, not a silent success.
    EXPECT_FALSE(fs->Remove(root + "/maps/Map1.gsv"));

    EXPECT_TRUE(fs->RemoveAll(root));
    EXPECT_FALSE(fs->Exists(root));
    // The deep file is checked apart from its root, since a store that looks files up by full path
    // could forget the folder and still answer for the file.
    EXPECT_FALSE(fs->Exists(root + "/maps/old/Map3.gsv"));
  }
}

// ---------------------------------------------------------------------------
// The disk's own: what is never read, temporary folders and their
// leftovers, and writers that share a folder.

namespace stdfs = std::filesystem;

// A fresh folder of the test's own, gone afterwards.
struct Scratch {
  // mkdtemp replaces the six X characters inside the buffer it is given, so the pattern has to be
  // a writable string; the result is copied into path before that buffer goes.
  Scratch() {
    std::string pattern = (stdfs::temp_directory_path() / "gridbeam-fs-test-XXXXXX").string();
    path = ::mkdtemp(pattern.data());
  }
  ~Scratch() { stdfs::remove_all(path); }
  std::string operator/(const std::string& name) const { return path + "/" + name; }
  std::string path;
};

// Ages a file or folder, as if its maker had died a while ago.
void Age(const std::string& path) {
  const auto old = stdfs::file_time_type::clock::now() - std::chrono::hours(1);
  stdfs::last_write_time(path, old);
}

// Sets an environment variable for the length of a scope.
struct Environment {
  // The old value is copied at once because a later setenv may invalidate the pointer getenv
  // returned. A null value unsets the variable. The name is kept only as a pointer, so it must
  // outlive this object.
  Environment(const char* name, const char* value) : name_(name) {
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      ::setenv(name, value, 1);
    else
      ::unsetenv(name);
  }
  ~Environment() {
    if (old_)
      ::setenv(name_, old_->c_str(), 1);
    else
      ::unsetenv(name_);
  }
  const char* name_;
  // Empty means the variable was not set before, which differs from being set to an empty string;
  // the destructor unsets it in the first case and restores the empty string in the second.
  std::optional<std::string> old_;
};

TEST(NativeFiles, NeitherDevicesNorPipesAreRead) {
  Scratch dir;
  ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
  NativeFileSystem files;
  struct Case {
    std::string path;
    const char* why;
  };
  // A pipe nobody writes to and a device that never ends would each hold
  // a plain read forever.
  const Case cases[] = {{dir / "pipe", "it is not a regular file"},
                        {"/dev/zero", "it is not a regular file"},
                        {"/dev/null", "it is not a regular file"},
                        {dir.path, "it is a folder"},
                        {dir / "none/Map1.gsv", "there is no such file"}};
  for (const Case& c : cases) {
    // Declared inside the loop so that a reason left by the previous case cannot pass for this
    // one.
    std::string why;
    EXPECT_FALSE(files.ReadAll(c.path, 1024, &why)) << c.path;
    EXPECT_EQ(why, c.why) << c.path;
  }
  // A file just over the limit, and one at it.
  std::ofstream(dir / "big", std::ios::binary) << std::string(FileSystem::kDefaultReadLimit + 1, 'x');
  std::string why;
  EXPECT_FALSE(files.ReadAll(dir / "big", FileSystem::kDefaultReadLimit, &why));
  EXPECT_EQ(why, "it is larger than 1 MiB");
  // Cuts off the single extra byte, so the same file now sits exactly at the limit and the read
  // without an explicit limit must accept it.
  stdfs::resize_file(dir / "big", FileSystem::kDefaultReadLimit);
  EXPECT_EQ(files.ReadAll(dir / "big")->size(), FileSystem::kDefaultReadLimit);
}

TEST(NativeFiles, TemporaryFoldersAreLockedAndGoWithTheirOwner) {
  Scratch tmp;
  Environment env("TMPDIR", tmp.path.c_str());
  std::string live, dead;
  {
    // Held in an inner scope so that its destructor runs before the last check of this test, while
    // the path in live survives outside.
    auto running = std::make_unique<NativeFileSystem>();
    live = running->MakeTemporaryFolder("gridbeam-test");
    // rfind with position 0 matches only at the start, so this tests for a prefix.
    ASSERT_EQ(live.rfind(tmp.path + "/gridbeam-test-", 0), 0u) << live;
    // With its age out of the way as a reason to spare it, the folder can survive the next cleanup
    // only because its owner is still running.
    Age(live);
    // Leftovers: a dead game's folder, a young one (its maker may not have
    // locked it yet), and folders that are not ours to touch.
    dead = tmp / "gridbeam-test-Dead01";
    for (const char* name : {"gridbeam-test-Dead01", "gridbeam-test-Young1", "gridbeam-other-Dead02", "notes"})
      stdfs::create_directories(tmp / name + "/CustomMaps");
    // Runs after the subfolders are made, because creating an entry refreshes the parent folder's
    // modification time. Young1 is left out on purpose and stays recent.
    for (const char* name : {"gridbeam-test-Dead01", "gridbeam-other-Dead02", "notes"}) Age(tmp / name);
    // The link has the matching prefix and leads to an old folder, yet both the link and the
    // folder behind it must survive.
    stdfs::create_symlink(tmp / "notes", tmp / "gridbeam-test-Link01");

    NativeFileSystem next;
    const std::string mine = next.MakeTemporaryFolder("gridbeam-test");
    EXPECT_NE(mine, live);
    EXPECT_TRUE(stdfs::is_directory(live)) << "a running game's folder is never removed";
    EXPECT_FALSE(stdfs::exists(dead)) << "a dead game's folder is removed";
    EXPECT_TRUE(stdfs::exists(tmp / "gridbeam-test-Young1"));
    EXPECT_TRUE(stdfs::exists(tmp / "gridbeam-other-Dead02"));
    EXPECT_TRUE(stdfs::exists(tmp / "notes/CustomMaps"));
    EXPECT_TRUE(stdfs::is_symlink(tmp / "gridbeam-test-Link01"));
  }
  EXPECT_FALSE(stdfs::exists(live)) << "the folder goes with its file system";
}

TEST(NativeFiles, AnUnusableTmpdirFallsBack) {
  Scratch tmp;
  std::ofstream(tmp / "file") << "x";
  // Four unusable values: a path that does not exist, a plain file, a relative path and an empty
  // string. Each must lead to the C library's default folder, P_tmpdir.
  for (const std::string& tmpdir : {tmp / "missing", tmp / "file", std::string("relative/folder"), std::string()}) {
    SCOPED_TRACE(tmpdir);
    Environment env("TMPDIR", tmpdir.c_str());
    NativeFileSystem files;
    std::string why;
    const std::string folder = files.MakeTemporaryFolder("gridbeam-test", &why);
    EXPECT_EQ(folder.rfind(std::string(P_tmpdir) + "/gridbeam-test-", 0), 0u) << folder << " " << why;
  }
}

TEST(NativeFiles, WritersOfOneFolderNeverFailEachOther) {
  Scratch dir;
  const std::string target = dir / "Map1.gsv";
  std::vector<std::thread> writers;
  // One slot per thread, sized before any thread starts, so the counters need no lock; they are
  // read only after every join.
  std::vector<int> failures(4, 0);
  for (int w = 0; w < 4; ++w)
    writers.emplace_back([&, w] {
      // Each thread has its own file system, so the writers share nothing but the folder on disk.
      NativeFileSystem files;
      for (int k = 0; k < 50; ++k)
        if (!files.WriteAtomic(target, std::vector<uint8_t>(100, static_cast<uint8_t>(w)))) ++failures[w];
    });
  for (std::thread& t : writers) t.join();
  EXPECT_EQ(failures, std::vector<int>(4, 0));
  NativeFileSystem files;
  const auto bytes = files.ReadAll(target);
  ASSERT_TRUE(bytes);
  // Each writer fills its 100 bytes with its own number. Which one finishes last is open, so the
  // first byte read decides what the other 99 must be.
  EXPECT_EQ(*bytes, std::vector<uint8_t>(100, (*bytes)[0])) << "one writer's whole file, not a mix";
  EXPECT_EQ(files.ListFiles(dir.path), std::vector<std::string>{"Map1.gsv"}) << "no temporary file is left";
}

TEST(NativeFiles, LeftoversOfDeadWritersAreCleanedByTheNextWrite) {
  Scratch dir;
  for (const char* name : {"Map1.gsv.writing", "Map2.gsv.Ab3dE9.writing", "Map3.gsv.Young1.writing",
                           "Map4.gsv.Locked.writing", "notes.txt"})
    std::ofstream(dir / name) << "half";
  // Map3 is missing from this list, so its recent time alone must protect it.
  for (const char* name : {"Map1.gsv.writing", "Map2.gsv.Ab3dE9.writing", "Map4.gsv.Locked.writing", "notes.txt"})
    Age(dir / name);
  // A writer still at work holds its file's lock.
  const int held = ::open((dir / "Map4.gsv.Locked.writing").c_str(), O_RDONLY);
  // A flock lock belongs to the opened file, not to the process, so it also holds against another
  // open of the same file within this test.
  ASSERT_EQ(::flock(held, LOCK_EX), 0);
  NativeFileSystem files;
  // Writing an unrelated name is enough to trigger the cleanup of the folder.
  ASSERT_TRUE(files.WriteAtomic(dir / "SettingsData.gsv", {1}));
  // Map1 and Map2 were old and unlocked, so they go. Map3 stays for being young, Map4 for its
  // lock, and notes.txt, though old, for lacking the .writing ending. It sorts last because
  // lowercase letters follow capitals in byte order.
  EXPECT_EQ(files.ListFiles(dir.path), (std::vector<std::string>{"Map3.gsv.Young1.writing", "Map4.gsv.Locked.writing",
                                                                "SettingsData.gsv", "notes.txt"}));
  ::close(held);
}

}  // namespace
