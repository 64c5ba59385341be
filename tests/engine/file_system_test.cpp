// The file systems keep one contract: the files held in memory (sessions
// nobody keeps) answer every call as the disk does, so the game cannot tell
// which one it writes to.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/file_system.hpp"

using namespace gb;

namespace {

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
    EXPECT_FALSE(fs->Exists(root + "/maps/Map1.gsv"));
    ASSERT_TRUE(fs->CreateDirectories(root + "/maps/old"));
    EXPECT_TRUE(fs->IsDirectory(root + "/maps"));
    ASSERT_TRUE(fs->WriteAtomic(root + "/maps/Map2.gsv", kBytes));
    ASSERT_TRUE(fs->WriteAtomic(root + "/maps/Map1.gsv", {9}));
    ASSERT_TRUE(fs->WriteAtomic(root + "/maps/old/Map3.gsv", kBytes));
    EXPECT_EQ(fs->ReadAll(root + "/maps/Map1.gsv"), (std::vector<uint8_t>{9}));
    EXPECT_FALSE(fs->ReadAll(root + "/maps"));
    EXPECT_FALSE(fs->ReadAll(root + "/maps/none.gsv"));
    EXPECT_EQ(fs->ListFiles(root + "/maps"), (std::vector<std::string>{"Map1.gsv", "Map2.gsv"}))
        << "names of the folder's own files, sorted";

    ASSERT_TRUE(fs->Rename(root + "/maps/Map2.gsv", root + "/maps/old/Map2.gsv"));
    EXPECT_FALSE(fs->Exists(root + "/maps/Map2.gsv"));
    EXPECT_EQ(fs->ReadAll(root + "/maps/old/Map2.gsv"), kBytes);
    EXPECT_FALSE(fs->Rename(root + "/maps/none.gsv", root + "/maps/x.gsv"));

    EXPECT_FALSE(fs->Remove(root + "/maps/old")) << "a folder with files in it stays";
    EXPECT_TRUE(fs->Remove(root + "/maps/Map1.gsv"));
    EXPECT_FALSE(fs->Remove(root + "/maps/Map1.gsv"));

    EXPECT_TRUE(fs->RemoveAll(root));
    EXPECT_FALSE(fs->Exists(root));
    EXPECT_FALSE(fs->Exists(root + "/maps/old/Map3.gsv"));
  }
}

}  // namespace
