// The records' codec: what our writer emits (and what .NET writes) is read
// on the exact-layout path; every other legal form goes to the general
// reader with the same result; damaged or hostile streams in our layout
// read as none on both paths. Wherever the exact path reads a record, the
// general reader must read the very same one.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <limits>

#include "data/campaign_format.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/save_library.hpp"
#include "data/settings_format.hpp"
#include "data/stored_format.hpp"
#include "stream_bytes.hpp"

namespace gb {
namespace {

using gb::testing::Bytes;
using nrbf::NullableString;

// Runs both readers. When the exact one reads a record, the general one
// must read the same (compared as written bytes, so that a NaN equals
// itself). True when the exact path took the stream.
template <class Format>
bool ExactAgreesWithGeneral(std::span<const uint8_t> bytes, const std::string& what) {
  auto exact = ReadStoredExact<Format>(bytes);
  std::string why;
  auto general = ReadStoredGeneral<Format>(bytes, &why);
  // Declining is not a failure here: the caller knows whether the exact path should have taken the
  // stream, and checks the general reader's result itself.
  if (!exact) return false;
  EXPECT_TRUE(general) << what << ": only the exact path read it; the general reader says " << why;
  if (general) {
    EXPECT_EQ(exact->Encode(), general->Encode()) << what;
  }
  return true;
}

// A file that cannot be opened gives an empty vector, not an error, so callers have to check for
// that. The stream buffer iterators copy raw bytes and skip no whitespace.
std::vector<uint8_t> ReadFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

TEST(StoredCodec, RecordsWeWriteTakeTheExactLayout) {
  MapFormat busy;
  {
    MapData m;
    m.SetDefault(3);
    // 24 x 24 is 576 cells, the length each of the four layers gets below.
    m.sizeX = m.sizeY = 24;
    for (auto* a : {&m.grounds, &m.walls, &m.blocks, &m.tanks}) a->assign(576, 0);
    // Cycles through every wall value from 0 to kLast, so that none of them goes untested.
    for (int k = 0; k < 576; ++k) m.walls[k] = k % (wall::kLast + 1);
    // One cell holds a turret, and each of the four turret arrays below has one entry to go with
    // it.
    m.tanks[7] = tank::kEnemyTurret;
    m.turretInfo1 = {module::kCannon};
    m.turretInfo2 = {module::kArmor};
    m.turretInfo3 = {module::kNone};
    m.turretInfo4 = {module::kCannon};
    // In seven-bit groups, 300 is written as AC 02.
    m.MAP_HINT = {std::string(300, 'h'), "Olá"};  // a length of two bytes
    busy = MapFormat(m);
    busy.mapauthor = std::nullopt;
    busy.MAP_NAME = std::vector<NullableString>{std::nullopt, "Olá"};
    busy.mapRecordPlayerName = "Olá";  // the same text three times
  }
  // The same map with two arrays absent altogether, which must stay distinct from arrays that are
  // empty.
  MapFormat nulls = busy;
  nulls.turretInfo2.reset();
  nulls.MAP_HINT.reset();

  SettingsFormat settings;
  // NaN is unequal to itself, so this record cannot be compared with ==; its fields are checked
  // one by one at the end of the test.
  settings.soundvolume = std::numeric_limits<float>::quiet_NaN();
  settings.loadedlanguage = "Português";

  // A long names array with texts: more texts than the short list of
  // written texts holds, repeats, nulls and a long null run.
  CampaignFormat progress;
  progress.mapAmount = 1200;
  progress.completedLevels = std::vector<bool>(1200, false);
  progress.solvedLevels = std::vector<bool>(1200, true);
  progress.mapMovementRecords = std::vector<int32_t>(1200, 7);
  progress.mapShotsRecords = std::vector<int32_t>(1200, -1);
  progress.mapRecordsPlayerNames = std::vector<NullableString>(1200);
  // The first 400 entries use 150 different names: "Player 0" stands at 0, 150 and 300. The other
  // 800 stay null and form the long run.
  for (int k = 0; k < 400; ++k) (*progress.mapRecordsPlayerNames)[k] = "Player " + std::to_string(k % 150);

  struct Case {
    const char* what;
    std::vector<uint8_t> bytes;
    // A pointer to the reader check for the case's own format, which lets one table hold three
    // record types.
    bool (*exactAgrees)(std::span<const uint8_t>, const std::string&);
  };
  const Case cases[] = {
      {"default map", [] { MapData m; m.SetDefault(1); return MapFormat(m).Encode(); }(),
       ExactAgreesWithGeneral<MapFormat>},
      {"busy map", busy.Encode(), ExactAgreesWithGeneral<MapFormat>},
      {"map with null arrays", nulls.Encode(), ExactAgreesWithGeneral<MapFormat>},
      {"settings with a NaN and a null", settings.Encode(), ExactAgreesWithGeneral<SettingsFormat>},
      {"progress with many names", progress.Encode(), ExactAgreesWithGeneral<CampaignFormat>},
      {"fresh progress",
       [] { CampaignFormat c; c.mapRecordsPlayerNames = std::vector<NullableString>(1000); return c.Encode(); }(),
       ExactAgreesWithGeneral<CampaignFormat>},
  };
  // The returned true is what shows that the exact path took the bytes; agreement with the general
  // reader is checked inside the call.
  for (const Case& c : cases) EXPECT_TRUE(c.exactAgrees(c.bytes, c.what)) << c.what;
  // And the records come back whole.
  EXPECT_EQ(ReadStoredExact<MapFormat>(busy.Encode()), busy);
  EXPECT_EQ(ReadStoredExact<MapFormat>(nulls.Encode()), nulls);
  EXPECT_EQ(ReadStoredExact<CampaignFormat>(progress.Encode()), progress);
  auto s = ReadStoredExact<SettingsFormat>(settings.Encode());
  ASSERT_TRUE(s);
  EXPECT_TRUE(std::isnan(s->soundvolume));
  // The version was never set above, so it has to come back as null and not as an empty text.
  EXPECT_EQ(s->version, std::nullopt);
}

TEST(StoredCodec, FilesDotNetWroteTakeTheExactLayout) {
  const std::string corpus = std::string(GRIDBEAM_TEST_DATA_DIR) + "/../fuzz/corpus/";
  auto map = ReadFile(corpus + "mono-map-turrets.gsv");
  auto settings = ReadFile(corpus + "mono-settings.gsv");
  auto progress = ReadFile(corpus + "mono-progress.gsv");
  // Stops early with a clear failure if the corpus is not found. An empty settings or progress
  // file would show up below, as the exact path takes no empty stream.
  ASSERT_FALSE(map.empty());
  EXPECT_TRUE(ExactAgreesWithGeneral<MapFormat>(map, "map"));
  EXPECT_TRUE(ExactAgreesWithGeneral<SettingsFormat>(settings, "settings"));
  EXPECT_TRUE(ExactAgreesWithGeneral<CampaignFormat>(progress, "progress"));
  // Decode is called here as well, so the values are checked through the general entry point and
  // not just between the two readers.
  auto m = MapFormat::Decode(map, nullptr);
  ASSERT_TRUE(m);
  EXPECT_EQ(m->MAP_NAME, (std::vector<NullableString>{"Ponte", "Ponte"}));  // two references to one string
  EXPECT_EQ(m->mapauthor, std::nullopt);
}

// A progress stream spelled out record by record: two maps, one name.
// Each piece can be swapped, so that one test can try many forms.
const char* const kProgressMembers[] = {"tutorialStars", "stars", "mapAmount", "completedLevels",
                                        "solvedLevels", "mapMovementRecords", "mapShotsRecords",
                                        "mapRecordsPlayerNames"};

// The class record with id 1, followed by the values of its three int members. The five array
// members are left for the caller to append, as references or as whole arrays, in member order.
// Another library id can be given, which must match a library record in the stream.
Bytes ProgressClass(int32_t libraryId = 2) {
  Bytes x;
  x.u8(5).i32(1).str("CampaignFormat").i32(8);
  for (const char* n : kProgressMembers) x.str(n);
  // First one kind per member: three plain ints, four arrays of ints or bools, one array of texts.
  // Then an element type for each member but the last, 8 for int and 1 for bool, the same numbers
  // IntArray and BoolArray write.
  x.raw({0, 0, 0, 7, 7, 7, 7, 6}).raw({8, 8, 8, 1, 1, 8, 8}).i32(libraryId);
  // tutorialStars, stars and mapAmount, in the order of the member names; ExpectedProgress holds
  // the same 4, 11 and 2.
  x.i32(4).i32(11).i32(2);
  return x;
}
// Stands in for an object by its id; the object itself is a record elsewhere in the stream.
Bytes Ref(int32_t id) { return Bytes{}.u8(9).i32(id); }
// The values are bytes, not bools, so that a test can also write a 2.
Bytes BoolArray(int32_t id, uint8_t first, uint8_t second) { return Bytes{}.u8(15).i32(id).i32(2).u8(1).u8(first).u8(second); }
Bytes IntArray(int32_t id, int32_t first, int32_t second) { return Bytes{}.u8(15).i32(id).i32(2).u8(8).i32(first).i32(second); }
// The length is separate from the entries because one record can stand for several entries, as a
// null run does, and because a test may want the two to disagree.
Bytes NameArray(int32_t id, const Bytes& entries, int32_t length = 2) { return Bytes{}.u8(17).i32(id).i32(length) + entries; }
// The text carries an id of its own, so that a later Ref can name it.
Bytes Ana(int32_t id) { return Bytes{}.u8(6).i32(id).str("Ana"); }

// Our layout: header, library, class, the member values with references,
// the arrays in reference order, end.
Bytes OurProgress() {
  // Ids count up without gaps: class 1, library 2, arrays 3 to 7, the name 8. The single byte 10
  // is the null entry after "Ana". The library has its real name here because the bytes are
  // compared with the writer's.
  return Bytes{}.header().library(2, kSaveLibraryName) + ProgressClass() + Ref(3) + Ref(4) + Ref(5) + Ref(6) + Ref(7) +
         BoolArray(3, 1, 0) + BoolArray(4, 0, 0) + IntArray(5, 0, 42) + IntArray(6, 0, -1) +
         NameArray(7, Ana(8) + Bytes{}.u8(10)) + Bytes{}.end();
}

// The record that OurProgress spells out. The two must change together, and the test below
// compares them before it relies on either.
CampaignFormat ExpectedProgress() {
  CampaignFormat c;
  c.tutorialStars = 4;
  c.stars = 11;
  c.mapAmount = 2;
  c.completedLevels = std::vector<bool>{true, false};
  c.solvedLevels = std::vector<bool>{false, false};
  c.mapMovementRecords = std::vector<int32_t>{0, 42};
  c.mapShotsRecords = std::vector<int32_t>{0, -1};
  c.mapRecordsPlayerNames = std::vector<NullableString>{"Ana", std::nullopt};
  return c;
}

TEST(StoredCodec, OtherLegalFormsGoToTheGeneralReader) {
  ASSERT_EQ(OurProgress().b, ExpectedProgress().Encode());  // the spelled-out stream is ours
  // A library name other than our own, which the exact path has to accept as well.
  Bytes head = Bytes{}.header().library(2, "L");
  Bytes arrays = BoolArray(3, 1, 0) + BoolArray(4, 0, 0) + IntArray(5, 0, 42) + IntArray(6, 0, -1) +
                 NameArray(7, Ana(8) + Bytes{}.u8(10));
  Bytes refs = Ref(3) + Ref(4) + Ref(5) + Ref(6) + Ref(7);
  CampaignFormat shared = ExpectedProgress();
  // With both members referring to array 5, the shots read as {0, 42} instead of {0, -1}.
  shared.mapShotsRecords = shared.mapMovementRecords;
  struct Case {
    const char* what;
    Bytes bytes;
    bool exact;  // our layout still
    // Only a case whose form changes the values needs to give its own record.
    CampaignFormat expected = ExpectedProgress();
  };
  // Array order does not matter to the exact path, since each array carries its id: 7, 6, 5, 4, 3
  // is still taken. The numbering does: ids 10, 12, 14 are legal but go to the general reader. The
  // bytes 13, 1 are a run of one null and mean the same as a single 10. In the last case c.b[1] is
  // the low byte of the class id, right after the record type, and has to match the root id in the
  // header.
  const Case cases[] = {
      {"our layout", OurProgress(), true},
      {"another library name", head + ProgressClass() + refs + arrays + Bytes{}.end(), true},
      {"a library record between the arrays",
       head + ProgressClass() + refs + BoolArray(3, 1, 0) + Bytes{}.library(9, "other") + BoolArray(4, 0, 0) +
           IntArray(5, 0, 42) + IntArray(6, 0, -1) + NameArray(7, Ana(8) + Bytes{}.u8(10)) + Bytes{}.end(),
       true},
      {"ids with gaps", head + ProgressClass() + Ref(10) + Ref(12) + Ref(14) + Ref(16) + Ref(18) + BoolArray(10, 1, 0) +
                            BoolArray(12, 0, 0) + IntArray(14, 0, 42) + IntArray(16, 0, -1) +
                            NameArray(18, Ana(20) + Bytes{}.u8(10)) + Bytes{}.end(),
       false},
      {"arrays in another order", head + ProgressClass() + refs + NameArray(7, Ana(8) + Bytes{}.u8(10)) +
                                      IntArray(6, 0, -1) + IntArray(5, 0, 42) + BoolArray(4, 0, 0) +
                                      BoolArray(3, 1, 0) + Bytes{}.end(),
       true},
      {"arrays in place of their references",
       head + ProgressClass() + BoolArray(3, 1, 0) + BoolArray(4, 0, 0) + IntArray(5, 0, 42) + IntArray(6, 0, -1) +
           NameArray(7, Ana(8) + Bytes{}.u8(10)) + Bytes{}.end(),
       false},
      {"a name referenced before it appears",
       head + ProgressClass() + refs + BoolArray(3, 1, 0) + BoolArray(4, 0, 0) + IntArray(5, 0, 42) +
           IntArray(6, 0, -1) + NameArray(7, Ref(8) + Bytes{}.u8(10)) + Ana(8) + Bytes{}.end(),
       false},
      {"two members sharing one array",
       head + ProgressClass() + Ref(3) + Ref(4) + Ref(5) + Ref(5) + Ref(7) + BoolArray(3, 1, 0) + BoolArray(4, 0, 0) +
           IntArray(5, 0, 42) + NameArray(7, Ana(8) + Bytes{}.u8(10)) + Bytes{}.end(),
       false, shared},
      {"a null run for the one null",
       head + ProgressClass() + refs + BoolArray(3, 1, 0) + BoolArray(4, 0, 0) + IntArray(5, 0, 42) +
           IntArray(6, 0, -1) + NameArray(7, Ana(8) + Bytes{}.raw({13, 1})) + Bytes{}.end(),
       true},
      {"a root id other than 1",
       Bytes{}.header(9).library(2, "L") + [] { Bytes c = ProgressClass(); c.b[1] = 9; return c; }() + refs + arrays +
           Bytes{}.end(),
       false},
  };
  for (const Case& c : cases) {
    // Checks both directions: a form marked false must really be declined by the exact path, not
    // merely read correctly.
    EXPECT_EQ(ExactAgreesWithGeneral<CampaignFormat>(c.bytes.b, c.what), c.exact) << c.what;
    std::string why;
    // Whichever path takes it, every form here has to decode to the expected record.
    auto record = CampaignFormat::Decode(c.bytes.b, &why);
    ASSERT_TRUE(record) << c.what << ": " << why;
    EXPECT_EQ(*record, c.expected) << c.what;
  }
}

TEST(StoredCodec, DamagedStreamsInOurLayoutReadAsNoneOnBothPaths) {
  Bytes head = Bytes{}.header().library(2, "L");
  Bytes refs = Ref(3) + Ref(4) + Ref(5) + Ref(6) + Ref(7);
  // Our progress layout with the arrays given; the name array last.
  auto progress = [&](const Bytes& completed, const Bytes& moves, const Bytes& names) {
    return head + ProgressClass() + refs + completed + BoolArray(4, 0, 0) + moves + IntArray(6, 0, -1) + names +
           Bytes{}.end();
  };
  const Bytes okBools = BoolArray(3, 1, 0);
  const Bytes okInts = IntArray(5, 0, 42);
  const Bytes okNames = NameArray(7, Ana(8) + Bytes{}.u8(10));
  Bytes manyRefs;
  // About 200 KB of stream: one text of 100000 characters and 19999 references of five bytes.
  // Copied out for each of the 20000 entries it would take 2000000000 characters, so both readers
  // have to refuse it.
  manyRefs.u8(6).i32(8).str(std::string(100000, 'x'));
  for (int k = 1; k < 20000; ++k) manyRefs.u8(9).i32(8);
  struct Case {
    const char* what;
    Bytes bytes;
  };
  // Each stream differs from a readable one in one respect. C3 opens a two-byte UTF-8 sequence
  // that 28 cannot continue. The run 13, 5 adds five nulls after "Ana" in an array of two, and 13,
  // 0 adds none. A run of 100000 nulls takes only five bytes, so its count must be held against
  // the stream's size before memory is set aside. Where "Ana" has id 40, Ref(8) points at nothing.
  // Byte 9 follows the record type and two four-byte ints, so it is the low byte of the version.
  const Case cases[] = {
      {"a bool holding 2", progress(BoolArray(3, 2, 0), okInts, okNames)},
      {"invalid UTF-8 in a name", progress(okBools, okInts, NameArray(7, Bytes{}.u8(6).i32(8).raw({2, 0xc3, 0x28}) + Bytes{}.u8(10)))},
      {"a negative array length", progress(Bytes{}.u8(15).i32(3).i32(-1).u8(1), okInts, okNames)},
      {"an array length past the end", progress(Bytes{}.u8(15).i32(3).i32(0x7fffffff).u8(1), okInts, okNames)},
      {"a null run past its array", progress(okBools, okInts, NameArray(7, Ana(8) + Bytes{}.raw({13, 5})))},
      {"an empty null run", progress(okBools, okInts, NameArray(7, Ana(8) + Bytes{}.raw({13, 0}) + Bytes{}.u8(10)))},
      {"a name referring to an int array", progress(okBools, okInts, NameArray(7, Ref(5) + Bytes{}.u8(10)))},
      {"a name referring to nothing", progress(okBools, okInts, NameArray(7, Ref(40) + Bytes{}.u8(10)))},
      {"bools where ints belong", progress(okBools, BoolArray(5, 0, 1), okNames)},
      {"a string array where ints belong", progress(okBools, NameArray(5, Bytes{}.raw({13, 2})), okNames)},
      {"an array written twice", head + ProgressClass() + refs + okBools + BoolArray(4, 0, 0) + okInts +
                                     IntArray(6, 0, -1) + okNames + okBools + Bytes{}.end()},
      {"an array missing", head + ProgressClass() + refs + okBools + BoolArray(4, 0, 0) + okInts + okNames + Bytes{}.end()},
      {"the same array id twice", head + ProgressClass() + refs + okBools + okBools + okInts + IntArray(6, 0, -1) + okNames + Bytes{}.end()},
      {"two libraries of one id", Bytes{}.header().library(2, "L").library(2, "M") + ProgressClass() + refs + okBools +
                                      BoolArray(4, 0, 0) + okInts + IntArray(6, 0, -1) + okNames + Bytes{}.end()},
      {"the class names a library not there", Bytes{}.header().library(5, "L") + ProgressClass() + refs + okBools +
                                                  BoolArray(4, 0, 0) + okInts + IntArray(6, 0, -1) + okNames + Bytes{}.end()},
      {"a library record before the end", head + ProgressClass() + refs + okBools + BoolArray(4, 0, 0) + okInts +
                                               IntArray(6, 0, -1) + okNames + Bytes{}.library(9, "x").end()},
      {"one long text referenced everywhere", progress(okBools, okInts, NameArray(7, manyRefs, 20000))},
      {"a huge null run", progress(okBools, okInts, NameArray(7, Bytes{}.u8(14).i32(0x7fffffff), 0x7fffffff))},
      {"more null entries than a stream this size may hold",
       progress(okBools, okInts, NameArray(7, Bytes{}.u8(14).i32(100000), 100000))},
      {"a name with an id out of turn, then referred to by the one it should have had",
       progress(okBools, okInts, NameArray(7, Bytes{}.u8(6).i32(40).str("Ana") + Ref(8)))},
      {"version 2", [&] { Bytes x = OurProgress(); x.b[9] = 2; return x; }()},
      // A file holds one stream and nothing else: what follows is damage.
      {"bytes after the end", OurProgress() + Bytes{}.raw({1, 2, 3})},
      {"a second stream after the end", OurProgress() + OurProgress()},
      {"one zero byte after the end", OurProgress() + Bytes{}.raw({0})},
  };
  for (const Case& c : cases) {
    // Both readers are called directly: through Decode alone, a stream wrongly accepted by one
    // could not be told from one accepted by the other.
    EXPECT_FALSE(ReadStoredExact<CampaignFormat>(c.bytes.b)) << c.what;
    EXPECT_FALSE(ReadStoredGeneral<CampaignFormat>(c.bytes.b, nullptr)) << c.what;
  }
}

TEST(StoredCodec, EveryTruncationOfOurFilesReadsAsNone) {
  MapData m;
  m.SetDefault(2);
  // The same text twice, so that some cuts fall around a repeated name.
  m.MAP_NAME = {"Ponte", "Ponte"};
  const std::vector<std::vector<uint8_t>> files = {MapFormat(m).Encode(), ExpectedProgress().Encode(),
                                                   SettingsFormat{}.Encode()};
  for (const auto& bytes : files) {
    // Runs from the empty stream up to one byte short; the full length is left out because it is a
    // valid file.
    for (std::size_t n = 0; n < bytes.size(); ++n) {
      // A view, not a copy: the real bytes still lie behind the cut, so a reader that ran past the
      // end could succeed, and the checks below would show it.
      std::span<const uint8_t> cut(bytes.data(), n);
      // Each cut is tried as all three formats, so a stream of one kind must not pass as another
      // either.
      EXPECT_FALSE(ReadStoredExact<MapFormat>(cut) || ReadStoredExact<CampaignFormat>(cut) ||
                   ReadStoredExact<SettingsFormat>(cut))
          << "cut at " << n;
      EXPECT_FALSE(MapFormat::Decode(cut, nullptr) || CampaignFormat::Decode(cut, nullptr) ||
                   SettingsFormat::Decode(cut, nullptr))
          << "cut at " << n;
    }
  }
}

}  // namespace
}  // namespace gb
