// Our side of the interoperability tests: writes the same kinds of records
// as Interop.cs, and prints a file our reader read in the same member-per-
// line form, so the two outputs can be compared as text.
//
//   interop_tool write DIR
//   interop_tool dump FILE

#include <cstdio>
#include <cstring>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>

#include "data/campaign_data.hpp"
#include "data/campaign_format.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/nrbf/stream_reader.hpp"
#include "data/settings_format.hpp"

namespace {

using gb::nrbf::NullableString;
using gb::nrbf::Value;
using gb::nrbf::ValueType;

// Bytes come out as pairs of hex digits, so quotes, line breaks and accented letters in a string
// cannot upset a comparison made line by line. "Olá" in UTF-8 is printed as "4f6cc3a1". An absent
// string gives the bare word null and an empty one gives two quotes, which keeps the two apart.
std::string Text(const NullableString& s) {
  if (!s) return "null";
  std::string out = "\"";
  char hex[3];
  // The byte has to be unsigned: a signed 0xc3 would be widened to ffffffc3, and the
  // three-character buffer would keep only "ff".
  for (unsigned char c : *s) {
    std::snprintf(hex, sizeof hex, "%02x", c);
    out += hex;
  }
  return out + "\"";
}

// An absent array prints as null and an empty one as [], so the difference survives in the text.
// The caller supplies the printing of one element, which is how Dump shares this for numbers,
// flags and strings.
template <class T, class F>
std::string List(const std::optional<std::vector<T>>& a, F each) {
  if (!a) return "null";
  std::string out = "[";
  for (std::size_t k = 0; k < a->size(); ++k) {
    if (k) out += ",";
    out += each((*a)[k]);
  }
  return out + "]";
}

std::string Dump(const Value& v) {
  switch (v.type) {
    case ValueType::Int32: return std::to_string(v.i);
    case ValueType::Boolean: return v.b ? "true" : "false";
    // The float is printed as its bit pattern, so no decimal rounding can hide or invent a
    // difference: 1.25 becomes f3fa00000. Copying the bytes with memcpy avoids reading a float
    // through an integer pointer.
    case ValueType::Single: {
      uint32_t u;
      std::memcpy(&u, &v.f, 4);
      char buf[16];
      std::snprintf(buf, sizeof buf, "f%08x", u);
      return buf;
    }
    case ValueType::String: return Text(v.s);
    case ValueType::Int32Array: return List(v.ints, [](int32_t x) { return std::to_string(x); });
    case ValueType::BooleanArray: return List(v.bools, [](bool x) { return std::string(x ? "true" : "false"); });
    case ValueType::StringArray: return List(v.strings, Text);
  }
  return "?";
}

// A file that cannot be opened leaves the stream in a failed state, the write then does nothing,
// and the result is false. Binary mode keeps a 0x0a byte from being expanded on Windows.
bool Save(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(out);
}

int Write(const std::string& dir) {
  gb::SettingsFormat s;
  s.soundon = false;
  s.soundvolume = -80;
  s.loadedlanguage = "Português";
  s.version = std::nullopt;
  s.buttonsize = 1.25f;

  gb::CampaignData c;
  c.SetFresh();
  // Index 369 is the last of 370 entries, so this touches the very end of the list.
  c.completedLevels[369] = true;
  c.mapShotsRecords[2] = 5;

  gb::MapData def;
  def.SetDefault(1);

  gb::MapData busy;
  busy.SetDefault(9);
  busy.sizeX = 24;
  busy.sizeY = 24;
  // The grids hold 24 x 24 = 576 cells; index 575, used for the player's tank, is the last valid
  // one.
  busy.grounds.assign(576, gb::ground::kWhiteIce);
  busy.walls.assign(576, 0);
  busy.blocks.assign(576, 0);
  busy.tanks.assign(576, 0);
  busy.tanks[575] = gb::tank::kPlayer;
  busy.tanks[24] = gb::tank::kFriendlyTurret;
  busy.tanks[300] = gb::tank::kEnemyTurret;
  busy.turretInfo1 = {1, 2};
  busy.turretInfo2 = {0, 1};
  busy.turretInfo3 = {2, 2};
  busy.turretInfo4 = {1, 0};
  busy.MAP_NAME = {"Ponte", "Ponte"};
  busy.MAP_HINT = {"Olá", ""};
  // The edits below go to the file record and leave busy alone. The hints set here replace the
  // pair copied from busy, so the file holds an absent string followed by "Olá".
  gb::MapFormat busyFile(busy);
  busyFile.mapauthor = std::nullopt;
  busyFile.MAP_HINT = std::vector<NullableString>{std::nullopt, "Olá"};
  busyFile.mapRecordPlayerName = "Ponte";

  // The chain stops at the first file that fails, and the files after it are not written.
  bool ok = Save(dir + "/settings.gsv", s.Encode()) && Save(dir + "/progress.gsv", c.ToFormat().Encode()) &&
            Save(dir + "/map-default.gsv", gb::MapFormat(def).Encode()) &&
            Save(dir + "/map-turrets.gsv", busyFile.Encode());
  return ok ? 0 : 1;
}

// The file is decoded twice: first generically, to learn the class name, then by the record that
// owns that name. The output is built from the second result.
int DumpFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::vector<uint8_t> bytes((std::istreambuf_iterator<char>(in)), {});
  auto read = gb::nrbf::StreamReader::Read(bytes);
  if (!read.object) {
    std::cerr << path << ": " << read.error << "\n";
    return 1;
  }
  // Through the record's own decoding, so that its checks apply and the
  // members come out in the record's order, taken by name.
  std::string why;
  gb::nrbf::ClassObject o;
  const std::string& name = read.object->className;
  if (name == gb::SettingsFormat::kClassName) {
    auto f = gb::SettingsFormat::Decode(bytes, &why);
    if (f) o = f->ToObject();
  } else if (name == gb::CampaignFormat::kClassName) {
    auto f = gb::CampaignFormat::Decode(bytes, &why);
    if (f) o = f->ToObject();
  } else if (name == gb::MapFormat::kClassName) {
    auto f = gb::MapFormat::Decode(bytes, &why);
    if (f) o = f->ToObject();
  } else {
    why = "unknown class " + name;
  }
  // The class name stays empty unless one of the three decoders succeeded, so this one test
  // catches both a failed decoding and an unknown class, with the reason in why.
  if (o.className.empty()) {
    std::cerr << path << ": " << why << "\n";
    return 1;
  }
  std::cout << "class=" << o.className << "\n";
  for (const auto& m : o.members) std::cout << m.name << "=" << Dump(m.value) << "\n";
  return 0;
}

}  // namespace

// The exit code is 0 on success, 1 when writing or reading failed and 2 for a wrong command line.
int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "write") return Write(argv[2]);
  if (argc == 3 && std::string(argv[1]) == "dump") return DumpFile(argv[2]);
  std::cerr << "usage: interop_tool write DIR | dump FILE\n";
  return 2;
}
