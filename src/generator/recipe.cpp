/*
 * Turns the JSON text of a recipe into a Recipe and maps its enum values to and from their names.
 * ParseRecipe parses the text, and Read goes through the keys and hands values to the range,
 * budget and word helpers along with the limits that hold for the key. A refusal at whatever depth
 * is a thrown Bad, which ParseRecipe turns into the error text and an empty result. Names and enum
 * values are tied by position alone, so tables and enums must keep the same order.
 */
#include "generator/recipe.hpp"

#include <nlohmann/json.hpp>

#include "data/codes.hpp"

namespace gb::gen {

namespace {

constexpr std::array<std::string_view, 5> kThemeNames = {"rooms", "corridors", "islands", "mirrors", "arena"};
// This table and the next take their size from the enum, but too short a list still compiles and
// leaves empty names at its end. A new enumerator therefore needs its name here, at the same
// position.
constexpr std::array<std::string_view, kTargetCount> kTargetNames = {
    "enemy-tank", "enemy-bot", "enemy-beacon", "friendly-beacon", "player-beacon"};
constexpr std::array<std::string_view, kPieceCount> kPieceNames = {
    "mirror",      "rotating-mirror", "rusty-mirror", "rusty",         "notched",      "special-wall", "gate",
    "crate",       "heavy-crate",     "bridge-crate", "float",         "glass",        "pillar",       "splitter",
    "bomb",        "ice-bomb",        "water",        "lava",          "ice",          "cracked-ice",  "conveyor",
    "tunnel",      "dark-ground",     "enemy-turret", "friendly-tank", "friendly-bot", "neutral-turret"};
constexpr std::array<std::string_view, 4> kSymmetryNames = {"none", "mirror-x", "mirror-y", "rotate-180"};

template <std::size_t N>
int Find(const std::array<std::string_view, N>& names, std::string_view s) {
  for (std::size_t i = 0; i < N; ++i)
    if (names[i] == s) return static_cast<int>(i);
  return -1;
}

// Not a std::exception, so it needs its own catch, which ParseRecipe has.
struct Bad {
  std::string why;
};

Range ReadRange(const nlohmann::json& j, const std::string& what, int lo, int hi) {
  Range r;
  if (j.is_number_integer()) {
    r.lo = r.hi = j.get<int>();
  } else if (j.is_array() && j.size() == 2 && j[0].is_number_integer() && j[1].is_number_integer()) {
    r.lo = j[0].get<int>();
    r.hi = j[1].get<int>();
  } else {
    throw Bad{what + ": a whole number or [low, high]"};
  }
  // Reversed pairs fail here too. A width of [8, 12] against 10 to 24 fails because 8 is below 10,
  // even though part of the range would fit.
  if (r.lo > r.hi || r.lo < lo || r.hi > hi)
    throw Bad{what + ": [" + std::to_string(r.lo) + ", " + std::to_string(r.hi) + "] is not within " +
              std::to_string(lo) + " to " + std::to_string(hi)};
  return r;
}

// A default Budget is already Infinite, so the word returns it untouched. The object must have
// exactly one key, so slack and fixed together are refused.
Budget ReadBudget(const nlohmann::json& j, const std::string& what) {
  Budget b;
  if (j.is_string() && j.get<std::string>() == "infinite") return b;
  if (j.is_object() && j.size() == 1) {
    // Reading a key of a const JSON object with [] requires that the key exists, hence contains
    // first.
    if (j.contains("slack")) {
      b.kind = Budget::Kind::Slack;
      b.range = ReadRange(j["slack"], what + ".slack", 0, 999);
      return b;
    }
    if (j.contains("fixed")) {
      b.kind = Budget::Kind::Fixed;
      b.range = ReadRange(j["fixed"], what + ".fixed", 0, 9999);
      return b;
    }
  }
  throw Bad{what + ": \"infinite\", {\"slack\": RANGE} or {\"fixed\": RANGE}"};
}

// A lone name becomes a list of one. An empty list is refused, so symmetries and floors, which
// Read clears before filling, cannot end up empty.
std::vector<std::string> Words(const nlohmann::json& j, const std::string& what) {
  std::vector<std::string> out;
  if (j.is_string()) {
    out.push_back(j.get<std::string>());
  } else if (j.is_array() && !j.empty()) {
    for (const auto& e : j) {
      if (!e.is_string()) throw Bad{what + ": a name or a list of names"};
      out.push_back(e.get<std::string>());
    }
  } else {
    throw Bad{what + ": a name or a list of names"};
  }
  return out;
}

// Starts from the defaults of Recipe and overwrites just the fields whose keys are present. Checks
// that involve several fields wait until all keys are read.
Recipe Read(const nlohmann::json& j) {
  if (!j.is_object()) throw Bad{"a recipe is a JSON object"};
  Recipe r;
  for (const auto& [key, value] : j.items()) {
    if (key == "name") {
      if (!value.is_string() || value.get<std::string>().empty()) throw Bad{"name: a text"};
      r.name = value.get<std::string>();
    } else if (key == "about") {
      if (!value.is_string()) throw Bad{"about: a text"};
      r.about = value.get<std::string>();
    } else if (key == "width") {
      r.width = ReadRange(value, key, 10, 24);
    } else if (key == "height") {
      r.height = ReadRange(value, key, 10, 24);
    } else if (key == "size") {
      // The library keeps object keys sorted, so size is read after height and before width: it
      // replaces a given height, and a given width replaces its share.
      r.width = r.height = ReadRange(value, key, 10, 24);
    } else if (key == "theme") {
      const int t = value.is_string() ? Find(kThemeNames, value.get<std::string>()) : -1;
      if (t < 0) throw Bad{"theme: one of rooms, corridors, islands, mirrors, arena"};
      r.theme = static_cast<Theme>(t);
    } else if (key == "symmetry") {
      r.symmetries.clear();
      for (const std::string& s : Words(value, key)) {
        const int k = Find(kSymmetryNames, s);
        if (k < 0) throw Bad{"symmetry: unknown \"" + s + "\" (none, mirror-x, mirror-y, rotate-180)"};
        r.symmetries.push_back(static_cast<Symmetry>(k));
      }
    } else if (key == "floor") {
      r.floors.clear();
      for (const std::string& s : Words(value, key)) {
        const auto code = codes::Find(codes::kGroundNames, s);
        // Only grounds that do nothing of their own make a floor.
        if (!code || !(*code == ground::kDesert || *code == ground::kGrass || *code == ground::kMetalFloor ||
                       *code == ground::kRock || *code == ground::kSnow))
          throw Bad{"floor: \"" + s + "\" is not one of desert, grass, metal-floor, rock, snow"};
        r.floors.push_back(*code);
      }
    } else if (key == "border") {
      if (!value.is_boolean()) throw Bad{"border: true or false"};
      r.border = value.get<bool>();
    } else if (key == "player") {
      if (value == "tank")
        r.playerBot = false;
      else if (value == "bot")
        r.playerBot = true;
      else
        throw Bad{"player: \"tank\" or \"bot\""};
    } else if (key == "targets" || key == "pieces") {
      if (!value.is_object()) throw Bad{key + ": an object of NAME: RANGE"};
      for (const auto& [name, range] : value.items()) {
        if (key == "targets") {
          const int t = Find(kTargetNames, name);
          if (t < 0) throw Bad{"targets: unknown \"" + name + "\""};
          r.targets[static_cast<std::size_t>(t)] = ReadRange(range, "targets." + name, 0, 8);
        } else {
          const int p = Find(kPieceNames, name);
          if (p < 0) throw Bad{"pieces: unknown \"" + name + "\""};
          r.pieces[static_cast<std::size_t>(p)] = ReadRange(range, "pieces." + name, 0, 24);
        }
      }
    } else if (key == "turret-cannons") {
      r.turretCannons = ReadRange(value, key, 1, 4);
    } else if (key == "turret-armor") {
      r.turretArmor = ReadRange(value, key, 0, 3);
    } else if (key == "key-shot-bounces") {
      r.keyShotBounces = ReadRange(value, key, 0, 4);
    } else if (key == "locks") {
      r.locks = ReadRange(value, key, 0, 4);
    } else if (key == "gas") {
      r.gas = ReadBudget(value, key);
    } else if (key == "energy") {
      r.energy = ReadBudget(value, key);
    } else {
      throw Bad{"unknown key \"" + key + "\""};
    }
  }
  if (r.name.empty()) throw Bad{"name: missing"};
  // The sum is over the upper ends, so a lone target of [0, 2] passes although 0 lies within its
  // range.
  int most = 0;
  for (const Range& t : r.targets) most += t.hi;
  if (most == 0) throw Bad{"targets: at least one enemy or beacon is needed"};
  // Only the lower ends are added: 3 cannons with 2 armor make 5 and are refused, while [1, 4]
  // with [0, 3] passes as 1 + 0.
  if (r.turretCannons.lo + r.turretArmor.lo > 4) throw Bad{"turret-cannons and turret-armor: more than four sides"};
  return r;
}

}  // namespace

// The views point at string literals and stay valid for the whole run. There is no bounds check:
// kCount would index one past the end of its table.
std::string_view ThemeName(Theme t) { return kThemeNames[static_cast<std::size_t>(t)]; }
std::string_view TargetName(Target t) { return kTargetNames[static_cast<std::size_t>(t)]; }
std::string_view PieceName(Piece p) { return kPieceNames[static_cast<std::size_t>(p)]; }
std::string_view SymmetryName(Symmetry s) { return kSymmetryNames[static_cast<std::size_t>(s)]; }

// error may be null, and it is left untouched on success.
std::optional<Recipe> ParseRecipe(std::string_view text, std::string* error) {
  try {
    const nlohmann::json j = nlohmann::json::parse(text);
    return Read(j);
  } catch (const Bad& b) {
    if (error) *error = b.why;
  } catch (const nlohmann::json::exception& e) {
    if (error) *error = std::string("not JSON: ") + e.what();
  }
  return std::nullopt;
}

}  // namespace gb::gen
