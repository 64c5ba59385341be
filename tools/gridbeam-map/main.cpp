// gridbeam-map: converts save files and maps between .gsv, JSON and the
// text form of a map.

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <iostream>
#include <string>
#include <vector>

#include "data/campaign_format.hpp"
#include "data/map_format.hpp"
#include "data/settings_format.hpp"
#include "data/share_code.hpp"
#include "engine/file_system.hpp"
#include "map_tool.hpp"

namespace {

// The sizes and side lengths are typed in here, while the code takes its file limits from the
// format classes and the side limits from BuildCampaignMap. A change to either must be repeated in
// this text.
constexpr const char* kHelp = R"(usage: gridbeam-map COMMAND ARGS

commands:
  to-json FILE.gsv          print a settings, progress or map file as JSON
  from-json FILE.json OUT.gsv
                            write such a JSON object as a .gsv file
  text FILE.gsv             print a map file in the text form of a map
  build MAP.txt OUT.gsv     write a map in text form as a .gsv file
  build --campaign MAP.txt OUT.gsv
                            the same for a campaign map, which must also be
                            10 to 24 cells on each side, say 'campaignmap
                            true' and carry its number ('mapID N')
  share FILE.gsv            print the map's share code (docs/share-codes.md)
  unshare CODE OUT.gsv      write the map a share code holds as a .gsv file
  --help                    show this help

The text form is described in docs/map-format.md. Only regular files are
read: a map or settings file of at most 1 MiB, a progress file of at most
4 MiB, JSON of at most 16 MiB. OUT.gsv is written to a temporary file beside
it first and renamed over it, so a failed write leaves OUT.gsv as it was.
Exit status: 0 on success, 1 on bad input, 2 on a usage error.
)";

// Input files are read as the game reads them: regular files only, and
// no larger than the largest record the game reads (a JSON text may be
// larger than its record).
constexpr std::size_t kMaxRecordBytes =
    std::max({gb::SettingsFormat::kMaxFileBytes, gb::CampaignFormat::kMaxFileBytes, gb::MapFormat::kMaxFileBytes});
// Four times the largest record: with the 4 MiB of a progress file that makes the 16 MiB the help
// states.
constexpr std::size_t kMaxJsonBytes = 4 * kMaxRecordBytes;

// `maxBytes` differs by command, so each caller passes the limit for the kind of input it expects.
std::optional<std::vector<uint8_t>> ReadFile(const std::string& path, std::size_t maxBytes, std::string* why) {
  return gb::NativeFileSystem().ReadAll(path, maxBytes, why);
}

// Written as the game writes its files: a temporary file, then a rename, so
// that a failed or cut-off write leaves whatever was there before.
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes, std::string* why) {
  // On failure errno is read straight after the write, before another call can change it.
  if (gb::NativeFileSystem().WriteAtomic(path, bytes)) return true;
  *why = std::string("cannot be written: ") + std::strerror(errno);
  return false;
}

// Status 1 is for input or output that failed; wrong arguments go through Usage and give 2.
int Fail(const std::string& what, const std::string& why) {
  std::cerr << "gridbeam-map: " << what << ": " << why << "\n";
  return 1;
}

int Usage() {
  std::cerr << kHelp;
  return 2;
}

}  // namespace

// Each command is matched by its name together with its exact number of arguments, so a known
// command with one too many or too few reaches the message at the end. Every step that can fail
// returns through Fail, naming the file or code concerned.
int main(int argc, char** argv) {
  std::vector<std::string> args(argv + 1, argv + argc);
  if (args.size() == 1 && (args[0] == "--help" || args[0] == "-h")) {
    std::cout << kHelp;
    return 0;
  }
  if (args.empty()) return Usage();
  const std::string& cmd = args[0];
  std::string error;

  if ((cmd == "to-json" || cmd == "text") && args.size() == 2) {
    // Only a map has a text form, so "text" takes the map limit. "to-json" learns the class only
    // from the contents and has to allow the largest record.
    auto bytes = ReadFile(args[1], cmd == "text" ? gb::MapFormat::kMaxFileBytes : kMaxRecordBytes, &error);
    if (!bytes) return Fail(args[1], error);
    auto out = cmd == "to-json" ? gb::tool::ToJson(*bytes, &error) : gb::tool::MapToText(*bytes, &error);
    if (!out) return Fail(args[1], error);
    std::cout << *out;
    return 0;
  }
  // The extra word makes four arguments, so this form cannot be confused with the plain build
  // below, which needs three.
  if (cmd == "build" && args.size() == 4 && args[1] == "--campaign") {
    auto in = ReadFile(args[2], gb::MapFormat::kMaxFileBytes, &error);
    if (!in) return Fail(args[2], error);
    auto out = gb::tool::BuildCampaignMap(std::string(in->begin(), in->end()), &error);
    if (!out) return Fail(args[2], error);
    // Reached only after the conversion succeeded, so a bad map leaves an existing output file
    // alone.
    if (!WriteFile(args[3], *out, &error)) return Fail(args[3], error);
    return 0;
  }
  if ((cmd == "from-json" || cmd == "build") && args.size() == 3) {
    // A map in text form is held to the size of a map file; JSON gets the larger limit because it
    // can take more room than its record.
    auto in = ReadFile(args[1], cmd == "build" ? gb::MapFormat::kMaxFileBytes : kMaxJsonBytes, &error);
    if (!in) return Fail(args[1], error);
    std::string text(in->begin(), in->end());
    auto out = cmd == "from-json" ? gb::tool::FromJson(text, &error) : gb::tool::BuildMap(text, &error);
    if (!out) return Fail(args[1], error);
    if (!WriteFile(args[2], *out, &error)) return Fail(args[2], error);
    return 0;
  }
  if (cmd == "share" && args.size() == 2) {
    auto bytes = ReadFile(args[1], gb::MapFormat::kMaxFileBytes, &error);
    if (!bytes) return Fail(args[1], error);
    // The file is decoded first, so a code is made only from a map that passed the format's own
    // checks.
    auto map = gb::MapFormat::Decode(*bytes, &error);
    if (!map) return Fail(args[1], "not a usable map file: " + error);
    std::cout << gb::ShareCode::Make(*map) << "\n";
    return 0;
  }
  if (cmd == "unshare" && args.size() == 3) {
    // The code is the argument itself and not a file. Its failures come as an enum with its own
    // texts, so `error` serves only the write.
    gb::ShareCodeError why = gb::ShareCodeError::None;
    auto map = gb::ShareCode::Read(args[1], &why);
    if (!map) return Fail("the code", gb::ShareCodeErrorText(why));
    if (!WriteFile(args[2], map->Encode(), &error)) return Fail(args[2], error);
    return 0;
  }
  std::cerr << "gridbeam-map: unknown command or wrong arguments\n";
  return Usage();
}
