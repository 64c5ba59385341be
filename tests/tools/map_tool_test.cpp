// gridbeam-map's conversions: JSON both ways for every seed file, what
// from-json refuses, and the text form through .gsv.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>

#include "data/settings_format.hpp"
#include "map_tool.hpp"

namespace gb::tool {
namespace {

// A file that cannot be opened gives an empty vector, not an error, so a wrong path shows up only
// in the checks that follow.
std::vector<uint8_t> Read(const std::filesystem::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::vector<uint8_t>((std::istreambuf_iterator<char>(in)), {});
}

// Compares bytes rather than decoded values, so a change in how anything is encoded fails here
// even if it would still load.
TEST(MapTool, JsonRoundTripIsByteExact) {
  int files = 0;
  for (const auto& e : std::filesystem::directory_iterator(GRIDBEAM_CORPUS_DIR)) {
    if (e.path().extension() != ".gsv") continue;
    ++files;
    auto bytes = Read(e.path());
    std::string error;
    auto json = ToJson(bytes, &error);
    ASSERT_TRUE(json) << e.path() << ": " << error;
    auto back = FromJson(*json, &error);
    ASSERT_TRUE(back) << e.path() << ": " << error;
    EXPECT_EQ(*back, bytes) << e.path();
    // The file name decides which files also go through the text form: a map saved without "map"
    // in its name gets only the JSON check.
    if (e.path().filename().string().find("map") != std::string::npos) {
      auto text = MapToText(bytes, &error);
      ASSERT_TRUE(text) << error;
      auto built = BuildMap(*text, &error);
      ASSERT_TRUE(built) << error;
      EXPECT_EQ(*built, bytes) << e.path();
    }
  }
  // Without a lower bound, a folder with no .gsv files would pass, as the loop would check
  // nothing.
  EXPECT_GE(files, 6);
}

TEST(MapTool, JsonKeepsMemberOrderAndSinglePrecision) {
  SettingsFormat s;
  s.soundvolume = 0.1f;
  // The lowest finite float: together with 0.1f, which has no exact binary form, it shows whether
  // the decimal text carries enough digits to give back the same float.
  s.buttonsize = -3.4028235e38f;
  // No version and an empty language must stay apart in JSON, as null and "".
  s.version = std::nullopt;
  s.loadedlanguage = "";
  std::string error;
  auto json = ToJson(s.Encode(), &error);
  ASSERT_TRUE(json) << error;
  // ordered_json keeps the members as they stand in the text; plain nlohmann::json would sort them
  // by name and hide a wrong order.
  auto j = nlohmann::ordered_json::parse(*json);
  std::vector<std::string> keys;
  for (const auto& [k, v] : j.items()) keys.push_back(k);
  EXPECT_EQ(keys, (std::vector<std::string>{"class", "soundon", "soundvolume", "loadedlanguage", "version", "buttonsize"}));
  EXPECT_TRUE(j["version"].is_null());
  EXPECT_EQ(j["loadedlanguage"], "");
  auto back = FromJson(*json, &error);
  ASSERT_TRUE(back) << error;
  EXPECT_EQ(*SettingsFormat::Decode(*back, nullptr), s);
}

TEST(MapTool, FromJsonRefuses) {
  const std::string good =
      R"({"class":"SettingsFormat","soundon":true,"soundvolume":-20,"loadedlanguage":"English","version":"1","buttonsize":1})";
  std::string ignored;
  // The full object must be accepted first, so that the cases built from it by one change are
  // refused for that change and nothing else.
  ASSERT_TRUE(FromJson(good, &ignored));
  struct Case {
    const char* what;
    std::string json;
    const char* expect;
  };
  // 4294967296 is 2 to the 32nd and would become 0 if cut to 32 bits, so it has to be caught
  // before narrowing. In the last case mapAmount is 2 and completedLevels alone holds one entry,
  // so the message can name only that member.
  const Case cases[] = {
      {"not JSON", "{", "not valid JSON"},
      {"unknown class", R"({"class":"Other"})", "unknown class"},
      {"missing member", R"({"class":"SettingsFormat","soundon":true})", "soundvolume is missing"},
      {"wrong type", R"({"class":"SettingsFormat","soundon":"yes","soundvolume":-20,"loadedlanguage":"English","version":"1","buttonsize":1})", "soundon must be"},
      {"unknown member", R"({"class":"SettingsFormat","soundon":true,"soundvolume":-20,"loadedlanguage":"English","version":"1","buttonsize":1,"x":2})", "unknown member x"},
      {"int out of range", R"({"class":"CampaignFormat","tutorialStars":4294967296,"stars":0,"mapAmount":0,"completedLevels":[],"solvedLevels":[],"mapMovementRecords":[],"mapShotsRecords":[],"mapRecordsPlayerNames":[]})", "out of the int range"},
      {"progress shorter than mapAmount", R"({"class":"CampaignFormat","tutorialStars":0,"stars":0,"mapAmount":2,"completedLevels":[true],"solvedLevels":[true,false],"mapMovementRecords":[1,2],"mapShotsRecords":[1,2],"mapRecordsPlayerNames":[null,"a"]})", "completedLevels holds fewer"},
  };
  for (const Case& c : cases) {
    std::string error;
    EXPECT_FALSE(FromJson(c.json, &error)) << c.what;
    EXPECT_NE(error.find(c.expect), std::string::npos) << c.what << ": " << error;
  }
}

TEST(MapTool, FromJsonRefusesAMapBreakingTheReadBackRules) {
  std::string error;
  auto bytes = Read(std::filesystem::path(GRIDBEAM_CORPUS_DIR) / "ours-map-default.gsv");
  auto j = nlohmann::ordered_json::parse(*ToJson(bytes, &error));
  // Starts from a stored map and drops one entry, which leaves walls one shorter than before while
  // the other lists keep their length.
  j["walls"].erase(0);
  EXPECT_FALSE(FromJson(j.dump(), &error));
  EXPECT_NE(error.find("differ in length"), std::string::npos) << error;
}

TEST(MapTool, CampaignBuildRefusesSizesTheEditorCannotMake) {
  // The size line comes before the extra lines, so each case varies the size and the campaign
  // lines independently.
  auto text = [](int x, int y, const char* extra) {
    return "gridbeam-map 1\nsize " + std::to_string(x) + " " + std::to_string(y) + "\n" + extra;
  };
  const std::string campaign = "campaignmap true\nmapID 3\n";
  struct Case {
    std::string map;
    const char* expect;  // empty: accepted
  };
  // 10 and 24 are themselves allowed; 9 x 12 and 16 x 8 each fall short on one side only. The last
  // two cases use an allowed size, so only the missing line can be the cause.
  const Case cases[] = {
      {text(10, 10, campaign.c_str()), ""},
      {text(24, 10, campaign.c_str()), ""},
      {text(9, 12, campaign.c_str()), "this one is 9 x 12"},
      {text(12, 24, campaign.c_str()), ""},
      {text(16, 8, campaign.c_str()), "10 to 24 cells on each side"},
      {text(12, 12, "mapID 3\n"), "campaignmap true"},
      {text(12, 12, "campaignmap true\n"), "mapID N"},
  };
  for (const Case& c : cases) {
    std::string error;
    auto built = BuildCampaignMap(c.map, &error);
    // The first character is the terminator just when expect is empty, so a map must be built
    // exactly when no message is expected.
    EXPECT_EQ(built.has_value(), *c.expect == 0) << c.map << "\n" << error;
    if (*c.expect) {
      EXPECT_NE(error.find(c.expect), std::string::npos) << error;
    }
    // The plain build takes every size the text form allows.
    EXPECT_TRUE(BuildMap(c.map, &error)) << c.map << "\n" << error;
  }
}

}  // namespace
}  // namespace gb::tool
