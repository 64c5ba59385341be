// The side preferences file: defaults when it is missing or damaged, what a
// save writes, keys of a newer game kept, and the settings file untouched.

#include <gtest/gtest.h>

#include <string>

#include "data/preferences.hpp"
#include "data/save_system.hpp"
#include "data/settings_data.hpp"
#include "data/settings_format.hpp"
#include "temp_folder.hpp"

namespace gb {
namespace {

using testing::ReadBytes;
using testing::ServicesIn;
using testing::TempFolder;
using testing::WriteBytes;

std::string Text(const std::vector<uint8_t>& b) { return std::string(b.begin(), b.end()); }
std::vector<uint8_t> Bytes(const std::string& s) { return std::vector<uint8_t>(s.begin(), s.end()); }

TEST(Preferences, ReadByLineWithDefaultsForWhatIsMissingOrDamaged) {
  struct Case {
    const char* name;
    const char* text;
    bool shake;
    std::size_t others;
    bool music = true;
    float musicVolume = 0.6f;
    bool colourBlind = false;
  };
  const Case cases[] = {
      {"empty", "", true, 0},
      {"off", "screen-shake = false\n", false, 0},
      {"spaces and comments", "# mine\n   screen-shake=false  \r\n\n", false, 0},
      {"a value that does not read", "screen-shake = maybe\n", true, 0},
      {"not a line of the file", "screen-shake false\n\x01\x02\xff\n", true, 0},
      {"a newer game's key", "high-contrast = strong\nscreen-shake = false\n", false, 1},
      {"music and shapes", "music = false\nmusic-volume = 0.25\ncolour-blind = true\n", true, 0, false, 0.25f, true},
      {"a volume out of range", "music-volume = 1.5\n", true, 0},
      {"a volume with a comma", "music-volume = 0,5\n", true, 0},
      {"a volume that is no number", "music-volume = nan\n", true, 0},
      {"a colour-blind value that does not read", "colour-blind = deuteranopia\n", true, 0},
      {"the last line counts", "screen-shake = false\nscreen-shake = true", true, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const Preferences p = Preferences::Parse(c.text);
    EXPECT_EQ(p.screenShake, c.shake);
    EXPECT_EQ(p.others.size(), c.others);
    EXPECT_EQ(p.music, c.music);
    EXPECT_EQ(p.musicVolume, c.musicVolume);
    EXPECT_EQ(p.colourBlind, c.colourBlind);
  }
}

TEST(Preferences, SavedBesideTheSettingsAndReadBack) {
  TempFolder t;
  ServicesIn in(t);
  AppServices& s = in.services;
  EXPECT_EQ(Preferences::Path(s), t / "user/Preferences.txt");
  EXPECT_EQ(Preferences::Load(s), Preferences{}) << "no file: the defaults";

  // A newer game's key is written back as it was; the music's share
  // comes back as it was written.
  WriteBytes(Preferences::Path(s), Bytes("music-volume = 0.5\nhigh-contrast = strong\nscreen-shake = true\n"));
  Preferences p = Preferences::Load(s);
  p.screenShake = false;
  ASSERT_TRUE(p.Save(s));
  const std::string written = Text(ReadBytes(Preferences::Path(s)));
  EXPECT_NE(written.find("screen-shake = false\n"), std::string::npos) << written;
  EXPECT_NE(written.find("music-volume = 0.5\n"), std::string::npos) << written;
  EXPECT_NE(written.find("high-contrast = strong\n"), std::string::npos) << written;
  EXPECT_EQ(Preferences::Load(s), p);

  // The settings file keeps its five members and is not touched.
  SettingsData settings;
  settings.LoadSettings(s);
  const auto before = ReadBytes(SaveSystem::SettingsPath(s));
  ASSERT_TRUE(p.Save(s));
  EXPECT_EQ(ReadBytes(SaveSystem::SettingsPath(s)), before);
}

TEST(Preferences, ASaveThatCannotBeWrittenSaysSo) {
  TempFolder t;
  ServicesIn in(t);
  AppServices& s = in.services;
  s.userDataFolder = t / "no such folder";
  EXPECT_FALSE(Preferences{}.Save(s));
  EXPECT_EQ(s.log().Count(LogLevel::Error), 1u);
}

// Any share the slider can give comes back exactly, in the shortest text
// that does (a float read with a locale's comma or printed with every digit
// would drift or grow at each save).
TEST(Preferences, EveryShareComesBackExactly) {
  const struct {
    float share;
    const char* text;
  } cases[] = {{0.f, "0"}, {1.f, "1"}, {0.7f, "0.7"}, {1.f / 3.f, "0.33333334"}, {1e-5f, "1e-05"}};
  for (const auto& c : cases) {
    Preferences p;
    p.musicVolume = c.share;
    const std::string text = p.Text();
    EXPECT_NE(text.find(std::string("music-volume = ") + c.text + "\n"), std::string::npos) << text;
    EXPECT_EQ(Preferences::Parse(text).musicVolume, c.share) << c.text;
  }
}

}  // namespace
}  // namespace gb
