#include "data/preferences.hpp"

#include <sstream>

#include "engine/app_services.hpp"

namespace gb {

namespace {

constexpr const char* kScreenShake = "screen-shake";

std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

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

}  // namespace

std::string Preferences::Path(const AppServices& s) { return s.userDataFolder + "/Preferences.txt"; }

Preferences Preferences::Parse(const std::string& text) {
  Preferences p;
  std::istringstream in(text);
  std::string line;
  while (std::getline(in, line)) {
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    const auto eq = t.find('=');
    if (eq == std::string::npos) continue;
    const std::string key = Trim(t.substr(0, eq)), value = Trim(t.substr(eq + 1));
    if (key.empty()) continue;
    if (key == kScreenShake) {
      ReadBool(value, p.screenShake);
    } else {
      p.others.emplace_back(key, value);
    }
  }
  return p;
}

std::string Preferences::Text() const {
  std::string out = "# Gridbeam preferences: one \"key = value\" a line.\n";
  out += std::string(kScreenShake) + " = " + (screenShake ? "true" : "false") + "\n";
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
