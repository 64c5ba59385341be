/*
 * Reads the ad units from a small settings text. Load fetches the bytes and hands them to Parse,
 * which goes line by line, keeps what it accepts and describes the rest in a list that Load then
 * logs. A bad line costs only itself: parsing goes on with the next.
 */
#include "ads/ad_units.hpp"

#include <sstream>

#include "engine/app_services.hpp"

namespace gb {

namespace {

// Strips the carriage return too, so text with CRLF line ends parses alike.
std::string Trim(const std::string& s) {
  const auto first = s.find_first_not_of(" \t\r");
  if (first == std::string::npos) return {};
  const auto last = s.find_last_not_of(" \t\r");
  return s.substr(first, last - first + 1);
}

bool PlainWord(const std::string& v) {
  // Unsigned, so bytes from 0x80 up pass; as signed chars they would be negative and refused.
  for (unsigned char c : v)
    if (c <= ' ' || c == 0x7f) return false;
  return true;
}

}  // namespace

AdUnits AdUnits::Parse(const std::string& text, std::vector<std::string>* problems) {
  AdUnits units;
  auto problem = [&](std::string why) {
    if (problems) problems->push_back(std::move(why));
  };
  std::istringstream in(text);
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    const std::string t = Trim(line);
    if (t.empty() || t[0] == '#') continue;
    const auto eq = t.find('=');
    if (eq == std::string::npos) {
      problem("line " + std::to_string(number) + " is not \"key = value\"");
      continue;
    }
    // Split at the first equals sign, so "rewarded = a=b" gives the value "a=b". A later accepted
    // line for the same key wins.
    const std::string key = Trim(t.substr(0, eq)), value = Trim(t.substr(eq + 1));
    std::string* unit = key == "interstitial" ? &units.interstitial : key == "rewarded" ? &units.rewarded : nullptr;
    if (!unit) {
      problem("line " + std::to_string(number) + ": unknown key \"" + key.substr(0, 40) + "\"");
      continue;
    }
    if (value.size() > kMaxLength || !PlainWord(value)) {
      problem("line " + std::to_string(number) + ": the " + key + " ad unit is not one short word");
      continue;
    }
    *unit = value;
  }
  if (units.interstitial.empty()) problem("no interstitial ad unit");
  if (units.rewarded.empty()) problem("no rewarded ad unit");
  return units;
}

AdUnits AdUnits::Load(AppServices& services) {
  const std::string path = services.packagedDataFolder + "/" + kFileName;
  const auto bytes = services.files().ReadAll(path);
  // Returning before Parse gives one warning instead of one for each missing unit.
  if (!bytes) {
    services.log().Warning("No ad units (" + path + " cannot be read): levels and the editor are left without ads.");
    return {};
  }
  std::vector<std::string> problems;
  AdUnits units = Parse(std::string(bytes->begin(), bytes->end()), &problems);
  for (const std::string& p : problems) services.log().Warning(std::string(kFileName) + ": " + p + ".");
  return units;
}

}  // namespace gb
