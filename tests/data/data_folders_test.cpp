// Which packaged data folder the desktop game reads: an installed game's
// share/gridbeam beside its bin/, else the build tree's data folder.

#include <gtest/gtest.h>

#include <filesystem>

#include "data/data_folders.hpp"
#include "temp_folder.hpp"

namespace gb::testing {
namespace {

namespace fs = std::filesystem;

TEST(DataFolders, InstalledLayoutBesideTheProgramComesFirst) {
  TempFolder t;
  const fs::path prefix = t / "prefix";  // PREFIX/bin/gridbeam, PREFIX/share/gridbeam
  const fs::path program = prefix / "bin" / "gridbeam";
  const std::string build = t / "build/data";
  const std::string install = t / "elsewhere/share/gridbeam";
  fs::create_directories(build);
  fs::create_directories(prefix / "bin");

  // A share/gridbeam without campaign maps is not ours.
  fs::create_directories(prefix / "share" / "gridbeam");
  EXPECT_EQ(PackagedDataFolder(program, build, install), build);

  fs::create_directories(prefix / "share" / "gridbeam" / "CampaignMaps");
  EXPECT_EQ(fs::path(PackagedDataFolder(program, build, install)), prefix / "share" / "gridbeam");

  // A program in the build tree reads the build's folder; without one, the
  // folder the build installs to.
  const fs::path inBuild = fs::path(t / "build") / "gridbeam";
  EXPECT_EQ(PackagedDataFolder(inBuild, build, install), build);
  fs::remove_all(build);
  EXPECT_EQ(PackagedDataFolder(inBuild, build, install), install);
}

}  // namespace
}  // namespace gb::testing
