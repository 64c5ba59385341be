/*
 * Turns the player's choices into lines of text and back. Load hands the file's bytes to Parse,
 * which starts from the defaults and changes a field only when its value reads; Save writes what
 * Text builds. Both directions share the key names below, and ShareText tests its output with
 * ReadShare, so a volume is written only in a form that reads back.
 */
#include "data/preferences.hpp"

#include <locale>
#include <sstream>

#include "engine/app_services.hpp"

namespace gb {

namespace {

// Parse and Text both use these. Renaming one makes a player's existing line an unknown key, and
// the option goes back to its default.
constexpr const char* kScreenShake = "screen-shake";
constexpr const char* kMusic = "music";
constexpr const char* kMusicVolume = "music-volume";
constexpr const char* kColourBlind = "colour-blind";

// Dropping "\r" lets a file with Windows line ends read the same.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

// Leaves `out` alone on anything but the two exact lower-case words, which is how Parse keeps a
// default.
bool ReadBool(const std::string& v, bool& out) {
  if (v == "true") {
    out = true;
    return true;
  }
  if (v == "false") {
    out = false;
    return true;
  }
  return false;
}

// A share from 0 to 1, written with a dot whatever the locale. Streams in
// the classic locale rather than from_chars: the browser build's library has
// no floating-point from_chars/to_chars.
bool ReadShare(const std::string& v, float& out) {
  // Keeps out leading blanks, which >> would skip.
  if (v.empty() || v.find_first_not_of("0123456789.eE+-") != std::string::npos) return false;
  std::istringstream in(v);
  in.imbue(std::locale::classic());
  float f = 0;
  in >> f;
  // Text left over, as in "0.5.1", fails; the negated range test also turns down NaN.
  if (in.fail() || in.peek() != std::char_traits<char>::eof() || !(f >= 0 && f <= 1)) return false;
  out = f;
  return true;
}

// The shortest text that reads back as the same float.
std::string ShareText(float f) {
  // Nine significant digits are enough for any float. 0.25 fails at one digit and stops at two
  // with "0.25".
  for (int digits = 1; digits <= 9; ++digits) {
    std::ostringstream text;
    text.imbue(std::locale::classic());
    text.precision(digits);
    text << f;
    float back = 0;
    if (ReadShare(text.str(), back) && back == f) return text.str();
  }
  // Reached for a value outside 0 to 1, which ReadShare refuses at every precision.
  return "0";
}

const char* BoolText(bool b) { return b ? "true" : "false"; }

}  // namespace

std::string Preferences::Path(const AppServices& s) { return s.userDataFolder + "/Preferences.txt"; }

Preferences Preferences::Parse(const std::string& text) {
  Preferences p;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    // Splits at the first "=", so "a=b=c" gives key "a" and value "b=c".
    const auto eq = t.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(t.substr(0, eq)), value = Trim(t.substr(eq + 1));
    if (key.empty()) continue;
    if (key == kScreenShake) {
      ReadBool(value, p.screenShake);
    } else if (key == kMusic) {
      ReadBool(value, p.music);
    } else if (key == kMusicVolume) {
      ReadShare(value, p.musicVolume);
    } else if (key == kColourBlind) {
      ReadBool(value, p.colourBlind);
    } else {
      // Repeated unknown keys are all kept; for a known key the last readable line wins.
      p.others.emplace_back(key, value);
    }
  }
  return p;
}

std::string Preferences::Text() const {
  std::string out = "# Gridbeam preferences: one \"key = value\" a line.\n";
  out += std::string(kScreenShake) + " = " + BoolText(screenShake) + "\n";
  out += std::string(kMusic) + " = " + BoolText(music) + "\n";
  out += std::string(kMusicVolume) + " = " + ShareText(musicVolume) + "\n";
  out += std::string(kColourBlind) + " = " + BoolText(colourBlind) + "\n";
  for (const auto& [key, value] : others) out += key + " = " + value + "\n";
  return out;
}

Preferences Preferences::Load(AppServices& services) {
  const auto bytes = services.files().ReadAll(Path(services));
  if (!bytes) return {};
  return Parse(std::string(bytes->begin(), bytes->end()));
}

bool Preferences::Save(AppServices& services) const {
  const std::string text = Text();
  const std::string path = Path(services);
  if (!services.files().WriteAtomic(path, std::vector<uint8_t>(text.begin(), text.end()))) {
    services.log().Error("Could not write " + path + ".");
    return false;
  }
  return true;
}

}  // namespace gb
