// Save files: where they live, first start, counting, erasing, progress
// growing and shrinking, damaged files kept aside, and crash-safe writes.

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <csignal>
#include <filesystem>

#include "data/campaign_data.hpp"
#include "data/codes.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "data/settings_data.hpp"
#include "temp_folder.hpp"

namespace gb {
namespace {

namespace fs = std::filesystem;
using testing::ReadBytes;
using testing::ServicesIn;
using testing::TempFolder;
using testing::WriteBytes;

// Runs the save code against real files in a temporary folder. A typical test puts files in place
// or leaves them out, loads or saves through SettingsData, CampaignData or MapData, then looks at
// the bytes on disk and at the log. Loading settings or progress that are missing or unreadable
// writes defaults at once, while a map is written only when it is saved, and several tests depend
// on that difference. Log texts are matched by a part of them.
bool LogHas(const AppServices& s, LogLevel level, const std::string& part) {
  for (const LogEntry& e : s.log().entries())
    if (e.level == level && e.text.find(part) != std::string::npos) return true;
  return false;
}

TEST(SaveSystem, Paths) {
  TempFolder t;
  // In a released game campaign maps are read from the packaged folder but written to the user
  // folder, while custom maps use the user folder for both.
  ServicesIn released(t);
  AppServices& r = released.services;
  EXPECT_EQ(SaveSystem::SettingsPath(r), t / "user/SettingsData.gsv");
  EXPECT_EQ(SaveSystem::CampaignPath(r), t / "user/CampaignData.gsv");
  EXPECT_EQ(SaveSystem::MapReadPath(r, 7, false), t / "user/CustomMaps/Map7.gsv");
  EXPECT_EQ(SaveSystem::MapWritePath(r, 7, false), t / "user/CustomMaps/Map7.gsv");
  EXPECT_EQ(SaveSystem::MapReadPath(r, 12, true), t / "project/packaged/CampaignMaps/Map12.gsv");
  EXPECT_EQ(SaveSystem::MapWritePath(r, 12, true), t / "user/CampaignMaps/Map12.gsv");

  // The second argument makes this a development host, which keeps maps in the project folder.
  // Settings stay with the user either way.
  ServicesIn dev(t, true);
  AppServices& d = dev.services;
  EXPECT_EQ(SaveSystem::SettingsPath(d), t / "user/SettingsData.gsv");
  EXPECT_EQ(SaveSystem::MapReadPath(d, 7, false), t / "project/CustomMaps/Map7.gsv");
  EXPECT_EQ(SaveSystem::MapWritePath(d, 12, true), t / "project/packaged/CampaignMaps/Map12.gsv");
}

TEST(SaveSystem, FirstStartWritesDefaults) {
  TempFolder t;
  ServicesIn in(t);
  AppServices& s = in.services;
  // Set before the first load, because the defaults written there take the version from the
  // services.
  s.versionText = "9.9.9";
  SettingsData settings;
  settings.LoadSettings(s);
  // Reads the file itself, so the checks below see what was stored and not what the object holds
  // in memory.
  auto stored = SaveSystem::LoadSettings(s);
  ASSERT_TRUE(stored);
  EXPECT_TRUE(stored->soundon);
  EXPECT_EQ(stored->soundvolume, -20.0f);
  EXPECT_EQ(stored->loadedlanguage, "English");
  EXPECT_EQ(stored->version, "9.9.9");
  EXPECT_EQ(stored->buttonsize, 1.0f);

  CampaignData progress;
  progress.LoadCampaign(s);
  auto file = SaveSystem::LoadCampaignData(s);
  ASSERT_TRUE(file);
  EXPECT_EQ(file->mapAmount, 1000);
  EXPECT_EQ(file->mapRecordsPlayerNames->size(), 1000u);
  EXPECT_FALSE((*file->mapRecordsPlayerNames)[999]);
  // The 1000 empty names are one null run.
  auto bytes = ReadBytes(SaveSystem::CampaignPath(s));
  // Record 14, the count 1000 as E8 03 00 00, and the end byte 0B.
  const std::vector<uint8_t> run = {0x0E, 0xE8, 0x03, 0x00, 0x00, 0x0B};
  EXPECT_TRUE(std::equal(run.begin(), run.end(), bytes.end() - 6));

  // The menu cuts the fresh record to 370.
  progress.mapAmount = 370;
  progress.SaveCampaign(s);
  EXPECT_EQ(SaveSystem::LoadCampaignData(s)->mapAmount, 370);
}

TEST(SaveSystem, MissingFilesAreLoggedInTheDevelopmentHostOnly) {
  TempFolder t;
  // Both hosts share one folder and differ only in the development flag, so the flag alone decides
  // what is logged.
  ServicesIn rel(t), dev(t, true);
  EXPECT_FALSE(SaveSystem::LoadMapData(rel.services, 3, false));
  EXPECT_EQ(rel.services.log().entries().size(), 0u);
  EXPECT_FALSE(SaveSystem::LoadMapData(dev.services, 3, false));
  EXPECT_TRUE(dev.services.log().Contains(LogLevel::Error,
                                          "Needed file not found in " + (t / "project/CustomMaps/Map3.gsv")));
}

TEST(SaveSystem, MapsSaveAndLoadThroughTheRecord) {
  TempFolder t;
  ServicesIn in(t);
  AppServices& s = in.services;
  MapData m;
  m.LoadMap(s, 7, false);  // no file: the default map numbered 7
  EXPECT_EQ(m.mapID, 7);
  EXPECT_EQ(m.tanks[0], 1);
  m.mapauthor = "Rita";
  m.starsAmount = 2;
  ASSERT_TRUE(m.SaveMap(s));
  EXPECT_TRUE(fs::exists(t / "user/CustomMaps/Map7.gsv"));
  // A new object, so that the values checked can only have come from the file.
  MapData back;
  back.LoadMap(s, 7, false);
  EXPECT_EQ(back.mapauthor, "Rita");
  EXPECT_EQ(back.starsAmount, 2);
  EXPECT_EQ(SaveSystem::CountCustomMaps(s), 1);
}

TEST(SaveSystem, CountsFilesWhoseExtensionContainsGsv) {
  TempFolder t;
  ServicesIn in(t);
  AppServices& s = in.services;
  EXPECT_EQ(SaveSystem::CountCustomMaps(s), 0);
  EXPECT_TRUE(fs::is_directory(t / "user/CustomMaps"));  // the first count makes the folder
  // The last extension decides: Map2.gsv.writing ends in .writing and the plain name gsv has no
  // extension, so neither counts.
  for (const char* name : {"Map1.gsv", "notes.gsvx", "Map3.txt", "gsv", "Map2.gsv.writing", "Map4.damaged-1", "a.xgsv"})
    WriteBytes(t / (std::string("user/CustomMaps/") + name), {1});
  // A folder is not counted, even with a matching extension.
  fs::create_directories(t / "user/CustomMaps/dir.gsv");
  EXPECT_EQ(SaveSystem::CountCustomMaps(s), 3);  // Map1.gsv, notes.gsvx, a.xgsv
}

TEST(SaveSystem, Erase) {
  TempFolder t;
  ServicesIn in(t);
  AppServices& s = in.services;
  // Erasing a file that is not there returns false.
  EXPECT_FALSE(SaveSystem::EraseSettings(s));
  EXPECT_FALSE(SaveSystem::EraseCampaign(s));
  SettingsData settings;
  // This load writes the default file, which gives the erase below something to remove.
  settings.LoadSettings(s);
  EXPECT_TRUE(SaveSystem::EraseSettings(s));
  EXPECT_FALSE(fs::exists(SaveSystem::SettingsPath(s)));
}

TEST(CampaignData, SavingGrowsAndCutsTheArrays) {
  TempFolder t;
  ServicesIn in(t);
  AppServices& s = in.services;
  CampaignData c;
  c.mapAmount = 370;
  // Sizes the arrays to mapAmount, which makes 369 the last valid index.
  c.FitArrays();
  c.completedLevels[369] = true;
  c.solvedLevels[369] = true;
  c.mapMovementRecords[369] = 17;
  c.mapShotsRecords[369] = 4;
  c.mapRecordsPlayerNames[369] = "Bia";
  c.completedLevels[150] = true;
  // Only the number changes here. The arrays still have 370 entries, and saving has to extend them
  // to 401.
  c.mapAmount = 401;
  ASSERT_TRUE(c.SaveCampaign(s));
  CampaignData grown;
  grown.LoadCampaign(s);
  ASSERT_EQ(grown.mapAmount, 401);
  ASSERT_EQ(grown.mapRecordsPlayerNames.size(), 401u);
  EXPECT_TRUE(grown.completedLevels[369]);
  EXPECT_EQ(grown.mapMovementRecords[369], 17);
  EXPECT_EQ(grown.mapShotsRecords[369], 4);
  EXPECT_EQ(grown.mapRecordsPlayerNames[369], "Bia");
  // Index 400 exists only since the growth, so it must be empty.
  EXPECT_FALSE(grown.completedLevels[400]);
  EXPECT_FALSE(grown.mapRecordsPlayerNames[400]);

  grown.mapAmount = 200;
  ASSERT_TRUE(grown.SaveCampaign(s));
  auto cut = SaveSystem::LoadCampaignData(s);
  ASSERT_TRUE(cut);
  EXPECT_EQ(cut->completedLevels->size(), 200u);
  // Entry 150 lies below the new size of 200 and survives the cut.
  EXPECT_TRUE((*cut->completedLevels)[150]);
}

TEST(CampaignData, NegativeStarsReadAsNone) {
  TempFolder t;
  ServicesIn in(t);
  CampaignData c;
  c.SetFresh();
  // A negative count does not make the file damaged: it reads as 0 and the other fields are kept.
  c.stars = -7;
  c.tutorialStars = -1;
  c.completedLevels[3] = true;
  ASSERT_TRUE(c.SaveCampaign(in.services));
  CampaignData loaded;
  loaded.LoadCampaign(in.services);
  EXPECT_EQ(loaded.stars, 0);
  EXPECT_EQ(loaded.tutorialStars, 0);
  EXPECT_TRUE(loaded.completedLevels[3]);  // the rest of the record stands
}

// Each kind of unreadable file reads as none, is kept aside when the
// defaults are written, and the log says where it went.
TEST(SaveSystem, DamagedFilesAreKeptAside) {
  struct Case {
    const char* what;
    std::string file;           // relative to the user folder
    std::vector<uint8_t> bytes;
    std::string aside;
  };
  // Built by a function called on the spot. The file is well formed as a stream, and only its
  // count of 2000 contradicts its arrays.
  CampaignFormat shortProgress = [] {
    CampaignData c;
    c.SetFresh();
    CampaignFormat f = c.ToFormat();
    f.mapAmount = 2000;  // the arrays hold only 1000
    return f;
  }();
  auto progressOf = [](int mapAmount) {
    CampaignData c;
    c.SetFresh();
    CampaignFormat f = c.ToFormat();
    f.mapAmount = mapAmount;
    return f.Encode();
  };
  SettingsData settings;
  MapFormat badMap{MapData()};
  // Leaves one hint where a map needs two, so the stream decodes but the map is refused.
  badMap.MAP_HINT->pop_back();
  auto truncated = settings.ToFormat().Encode();
  // Half of a valid stream, as an interrupted copy would leave it.
  truncated.resize(truncated.size() / 2);
  const Case cases[] = {
      {"truncated settings", "SettingsData.gsv", truncated, "SettingsData.damaged-1"},
      {"settings holding progress", "SettingsData.gsv", shortProgress.Encode(), "SettingsData.damaged-1"},
      {"garbage progress", "CampaignData.gsv", {'h', 'e', 'l', 'l', 'o'}, "CampaignData.damaged-1"},
      {"progress arrays shorter than mapAmount", "CampaignData.gsv", shortProgress.Encode(), "CampaignData.damaged-1"},
      {"progress of no map at all", "CampaignData.gsv", progressOf(0), "CampaignData.damaged-1"},
      {"progress of more maps than a campaign holds", "CampaignData.gsv", progressOf(10001), "CampaignData.damaged-1"},
      {"map breaking the read-back rules", "CustomMaps/Map1.gsv", badMap.Encode(), "CustomMaps/Map1.damaged-1"},
      {"map with a byte after its stream", "CustomMaps/Map1.gsv",
       [] { auto b = MapFormat(MapData()).Encode(); b.push_back(0); return b; }(), "CustomMaps/Map1.damaged-1"},
      {"settings larger than 1 MiB", "SettingsData.gsv", std::vector<uint8_t>((1u << 20) + 1), "SettingsData.damaged-1"},
      {"progress larger than 4 MiB", "CampaignData.gsv", std::vector<uint8_t>((4u << 20) + 1), "CampaignData.damaged-1"},
  };
  // A new folder for each case, so the copy kept aside is numbered 1 every time.
  for (const Case& c : cases) {
    TempFolder t;
    ServicesIn in(t);
    AppServices& s = in.services;
    const std::string path = t / ("user/" + c.file);
    WriteBytes(path, c.bytes);
    // The file name chooses the type that loads it, so settings bytes go through the settings path
    // and so on.
    if (c.file == "SettingsData.gsv") {
      SettingsData loaded;
      loaded.LoadSettings(s);
      EXPECT_EQ(loaded.loadedlanguage, "English") << c.what;
    } else if (c.file == "CampaignData.gsv") {
      CampaignData loaded;
      loaded.LoadCampaign(s);
      EXPECT_EQ(loaded.mapAmount, 1000) << c.what;
    } else {
      MapData loaded;
      // Loading gives the default map but leaves the damaged file in place. The save below is what
      // moves it aside.
      loaded.LoadMap(s, 1, false);
      EXPECT_EQ(loaded.MAP_HINT, (std::vector<std::string>{"-", "-"})) << c.what;
      EXPECT_EQ(SaveSystem::CountCustomMaps(s), 1) << c.what;  // still numbered while unread
      loaded.mapauthor = "new";
      loaded.SaveMap(s);
    }
    EXPECT_TRUE(LogHas(s, LogLevel::Warning, "Could not read " + path)) << c.what;
    // The copy must hold the very bytes that were there, so that nothing of the player's file is
    // lost.
    EXPECT_EQ(ReadBytes(t / ("user/" + c.aside)), c.bytes) << c.what;
    EXPECT_TRUE(LogHas(s, LogLevel::Warning, "kept as " + (t / ("user/" + c.aside)))) << c.what;
    EXPECT_NE(ReadBytes(path), c.bytes) << c.what;  // a readable file stands there now
  }
}

// What is not a file at all where a save should be (a pipe would hold a
// plain read forever) reads as none at once and is moved aside as well.
TEST(SaveSystem, NoFileInPlaceOfASaveIsReadAsNone) {
  TempFolder t;
  ServicesIn in(t);
  AppServices& s = in.services;
  ASSERT_EQ(::mkfifo(SaveSystem::SettingsPath(s).c_str(), 0600), 0);
  // The folder is not empty, so the test can also see that its contents move with it.
  fs::create_directories(SaveSystem::CampaignPath(s) + "/inside");
  // mkfifo does not create parent folders, so this one has to exist first.
  fs::create_directories(SaveSystem::CustomMapFolder(s));
  ASSERT_EQ(::mkfifo(SaveSystem::MapReadPath(s, 1, false).c_str(), 0600), 0);
  SettingsData settings;
  settings.LoadSettings(s);
  EXPECT_EQ(settings.loadedlanguage, "English");
  EXPECT_TRUE(LogHas(s, LogLevel::Warning, "(it is not a regular file)"));
  CampaignData progress;
  progress.LoadCampaign(s);
  EXPECT_EQ(progress.mapAmount, 1000);
  EXPECT_TRUE(LogHas(s, LogLevel::Warning, "(it is a folder)"));
  MapData map;
  map.LoadMap(s, 1, false);
  EXPECT_EQ(map.sizeX, MapData::kDefaultSize);
  // The pipe itself was renamed. Copying its contents would have meant reading from it.
  EXPECT_TRUE(fs::is_fifo(t / "user/SettingsData.damaged-1"));
  EXPECT_TRUE(fs::is_directory(t / "user/CampaignData.damaged-1/inside"));
  EXPECT_TRUE(fs::is_regular_file(SaveSystem::SettingsPath(s)));
  EXPECT_TRUE(fs::is_regular_file(SaveSystem::CampaignPath(s)));
}

TEST(SaveSystem, SecondDamagedCopyTakesTheNextNumber) {
  TempFolder t;
  ServicesIn in(t);
  AppServices& s = in.services;
  for (int round = 1; round <= 2; ++round) {
    // The round number is the content, which tells the two copies apart. In round 2 it replaces
    // the defaults that the first load wrote.
    WriteBytes(SaveSystem::SettingsPath(s), {uint8_t(round)});
    SettingsData settings;
    settings.LoadSettings(s);
    EXPECT_EQ(ReadBytes(t / ("user/SettingsData.damaged-" + std::to_string(round))),
              std::vector<uint8_t>{uint8_t(round)});
  }
}

TEST(SaveSystem, AFailedWriteLeavesTheOldFile) {
  TempFolder t;
  ServicesIn in(t);
  AppServices& s = in.services;
  SettingsData settings;
  settings.LoadSettings(s);
  const auto before = ReadBytes(SaveSystem::SettingsPath(s));
  // A limit on the size of files written makes the write fail half-way, as
  // a full disk does.
  rlimit limit{};
  ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &limit), 0);
  // Only the soft limit drops to 16 bytes. The hard limit stays as it was, since an ordinary
  // process could not raise it again afterwards.
  const rlimit small{16, limit.rlim_max};
  // Going over the limit raises SIGXFSZ, which ends the process by default. Once it is ignored,
  // the write returns an error instead.
  auto* const oldHandler = std::signal(SIGXFSZ, SIG_IGN);
  ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &small), 0);
  settings.soundon = false;
  // The result is kept and checked only after the limit and the handler are restored, so a failed
  // check cannot leave them changed for later tests.
  const bool saved = settings.SaveSettings(s);
  setrlimit(RLIMIT_FSIZE, &limit);
  std::signal(SIGXFSZ, oldHandler);
  EXPECT_FALSE(saved);
  EXPECT_EQ(ReadBytes(SaveSystem::SettingsPath(s)), before);
  EXPECT_TRUE(LogHas(s, LogLevel::Error, "Could not write"));
  // Only the settings file may remain in the folder.
  EXPECT_EQ(s.files().ListFiles(s.userDataFolder), std::vector<std::string>{"SettingsData.gsv"})
      << "the half-written temporary file is gone";
}

TEST(SaveSystem, AnInvalidMapIsNotWritten) {
  TempFolder t;
  ServicesIn in(t);
  AppServices& s = in.services;
  MapData m;
  m.mapID = 2;
  m.tanks[5] = tank::kEnemyTurret;  // a turret without modules
  EXPECT_FALSE(m.SaveMap(s));
  EXPECT_FALSE(fs::exists(t / "user/CustomMaps/Map2.gsv"));
}

TEST(Data, StartsEmptyAndResets) {
  // Data is one object for the whole process, so values left by an earlier test have to be cleared
  // first.
  Data::Reset();
  Data& d = Data::Instance();
  EXPECT_EQ(&d, &Data::Instance());
  EXPECT_EQ(d.loadedlanguage, "");
  EXPECT_EQ(d.buttonsize, 0.0f);
  EXPECT_EQ(d.loadedCampaignMapID, 0);
  // Any value other than the initial 0 will do, so that the reset below has something to undo.
  d.loadedCustomMapID = 5;
  Data::Reset();
  EXPECT_EQ(Data::Instance().loadedCustomMapID, 0);
}

}  // namespace
}  // namespace gb
