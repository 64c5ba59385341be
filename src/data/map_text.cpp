/*
 * Turns the text form of a map into a MapFormat and back. Parsing makes one pass over the lines:
 * each line is split into tokens and its first token chooses what to do, and a layer heading lets
 * the grid reader take the following rows from the same line cursor. Grids and turrets are
 * collected on the way and put into the record only after the last line, where the read-back rules
 * are checked. Helpers report bad input by throwing ParseError, which the entry point catches and
 * joins to the cursor's line number. Formatting writes the size first and the legends before the
 * grids, the order parsing needs.
 */
#include "data/map_text.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <map>
#include <sstream>
#include <vector>

#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "data/nrbf/stream_reader.hpp"
#include "engine/file_system.hpp"

namespace gb {

namespace {

// The position here is the layer index used throughout: by kSymbols, by CodeName and CodeByName,
// and by the grids, legends and array tables of the parser and writer. Reordering one without the
// others mixes up layers.
constexpr std::array<std::string_view, 4> kLayers = {"grounds", "walls", "blocks", "tanks"};

// The symbol the writer uses for each code of each layer (index = code).
// No digits: a number in a grid is always a code.
constexpr std::array<std::string_view, 4> kSymbols = {
    ".~LgmrDGbsiIuUdMRB>^<vSWXK=%",
    ".#-|+ABCDrhvEFGHRswxyzgSdfibj",
    ".abcdYefghXijklImnopqNABCDEFGHJWV",
    ".PEFNTUfbecpB",
};

// Gives an empty view for a code outside the layer's table, negative codes included, so callers
// test for empty instead of checking ranges.
std::string_view CodeName(int layer, int code) {
  auto pick = [code](const auto& names) -> std::string_view {
    return code >= 0 && static_cast<std::size_t>(code) < names.size() ? names[code] : std::string_view();
  };
  switch (layer) {
    case 0: return pick(codes::kGroundNames);
    case 1: return pick(codes::kWallNames);
    case 2: return pick(codes::kBlockNames);
    default: return pick(codes::kTankNames);
  }
}

// The reverse of CodeName. None for an unknown name, so that a caller can try a number next or
// report the word.
std::optional<int> CodeByName(int layer, std::string_view name) {
  switch (layer) {
    case 0: return codes::Find(codes::kGroundNames, name);
    case 1: return codes::Find(codes::kWallNames, name);
    case 2: return codes::Find(codes::kBlockNames, name);
    default: return codes::Find(codes::kTankNames, name);
  }
}

// The whole word has to be a number that fits 32 bits: "-3" is read, while "12x", "+5" and
// "2147483648" give none. Callers rely on none to go on to a symbol or a name.
std::optional<int32_t> Number(std::string_view s) {
  int32_t v = 0;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), v);
  if (ec != std::errc() || p != s.data() + s.size()) return std::nullopt;
  return v;
}

// Null becomes the bare word null, while a text of those four letters gets quotes, which is how
// Text tells them apart. A newline has to be escaped because the parser splits lines before it
// looks at quotes. Tokens undoes exactly these four escapes.
std::string Quote(const nrbf::NullableString& s) {
  if (!s) return "null";
  std::string out = "\"";
  for (char c : *s) {
    if (c == '"' || c == '\\') {
      out += '\\';
      out += c;
    } else if (c == '\n') {
      out += "\\n";
    } else if (c == '\t') {
      out += "\\t";
    } else {
      out += c;
    }
  }
  return out + "\"";
}

// Thrown without a position; MapText::Parse adds the line, so the helpers need not know where they
// are.
struct ParseError {
  std::string why;
};

// A word of the text as an error message shows it: cut after 40 bytes (at
// a character's start), control bytes as '?', so that a line of garbage
// makes a short message.
std::string Shown(std::string_view word) {
  constexpr std::size_t kMost = 40;
  std::string out;
  for (std::size_t i = 0; i < word.size(); ++i) {
    const unsigned char c = static_cast<unsigned char>(word[i]);
    // Bytes of the form 10xxxxxx continue a character and are still copied past the limit. A
    // two-byte character that starts as the 40th byte is kept whole, so 41 bytes come before the
    // dots.
    if (out.size() >= kMost && (c & 0xC0) != 0x80) return out + "...";
    out += c < 0x20 || c == 0x7F ? '?' : static_cast<char>(c);
  }
  return out;
}

// Splits a line into tokens: bare words and double-quoted texts. A quoted
// text comes back with its quotes so that it can be told from the word null.
std::vector<std::string> Tokens(std::string_view line) {
  std::vector<std::string> out;
  std::size_t i = 0;
  while (i < line.size()) {
    // The carriage return counts as a blank, so lines that end in CR LF split like any other.
    if (line[i] == ' ' || line[i] == '\t' || line[i] == '\r') {
      ++i;
      continue;
    }
    if (line[i] == '"') {
      // Escapes are resolved here, so the token may hold bare quotes inside; only its first and
      // last characters are the delimiters that Text removes.
      std::string t = "\"";
      ++i;
      bool closed = false;
      while (i < line.size()) {
        char c = line[i++];
        if (c == '"') {
          closed = true;
          break;
        }
        if (c == '\\') {
          // A backslash as the last character leaves the loop with closed still false, and so is
          // reported as a text that is not closed.
          if (i >= line.size()) break;
          char e = line[i++];
          if (e == 'n') t += '\n';
          else if (e == 't') t += '\t';
          else if (e == '"' || e == '\\') t += e;
          else throw ParseError{std::string("unknown escape \\") + e};
        } else {
          t += c;
        }
      }
      if (!closed) throw ParseError{"a text is not closed"};
      out.push_back(t + "\"");
      continue;
    }
    // A bare word ends only at a blank, so a quote in its middle belongs to it. After a closing
    // quote no blank is needed: "a""b" gives two tokens.
    std::size_t j = i;
    while (j < line.size() && line[j] != ' ' && line[j] != '\t' && line[j] != '\r') ++j;
    out.emplace_back(line.substr(i, j - i));
    i = j;
  }
  return out;
}

// Blank lines and lines starting with # carry nothing.
bool Skippable(std::string_view line) {
  // Leading blanks are passed over first, so an indented # also starts a comment. Grid rows do not
  // go through this test.
  auto i = line.find_first_not_of(" \t\r");
  return i == std::string_view::npos || line[i] == '#';
}

// Expects a token as Tokens returns it, with escapes already resolved, so only the outer quotes
// are cut off.
nrbf::NullableString Text(const std::string& token) {
  if (token == "null") return std::nullopt;
  if (token.size() < 2 || token.front() != '"') throw ParseError{"expected a quoted text or null, not " + Shown(token)};
  std::string s = token.substr(1, token.size() - 2);
  if (!nrbf::IsValidUtf8(s)) throw ParseError{"a text is not valid UTF-8"};
  return s;
}

int32_t Int(const std::string& token) {
  auto v = Number(token);
  if (!v) throw ParseError{"expected a whole number, not " + Shown(token)};
  return *v;
}

bool Bool(const std::string& token) {
  if (token == "true") return true;
  if (token == "false") return false;
  throw ParseError{"expected true or false, not " + Shown(token)};
}

// Names are tried before numbers, so a module without a name can still be given by its code; a
// misspelt name ends in the error for a number.
int32_t Module(const std::string& token) {
  if (auto m = codes::Find(codes::kModuleNames, token)) return *m;
  return Int(token);
}

// The lines of a text one after another, split as std::getline splits
// them, without a copy of any.
class Lines {
 public:
  explicit Lines(std::string_view text) : text_(text) {}
  // Steps to the next line; false past the last one.
  bool Next() {
    // A newline at the end adds no empty line: for "a\n" the first step leaves pos_ at 2, the size
    // of the text, and the second step returns false.
    if (pos_ >= text_.size()) {
      // Counted once only, so further calls after the end keep the same number.
      if (!past_) ++number_;
      past_ = true;
      return false;
    }
    std::size_t end = text_.find('\n', pos_);
    if (end == std::string_view::npos) end = text_.size();
    current_ = text_.substr(pos_, end - pos_);
    // For a last line without a newline this is one past the size, which the test above takes as
    // the end.
    pos_ = end + 1;
    ++number_;
    return true;
  }
  std::string_view current() const { return current_; }
  // The line stepped to, from 1; one past the last once the end is reached.
  std::size_t number() const { return number_; }

 private:
  std::string_view text_;
  std::string_view current_;
  std::size_t pos_ = 0;
  std::size_t number_ = 0;
  bool past_ = false;
};

// Good for one Run, since the cursor only moves forward. The cursor is a member so that it
// outlives the throw and line() can still tell where parsing stopped.
class Parser {
 public:
  explicit Parser(std::string_view text) : text_(text), lines_(text) {}

  MapFormat Run() {
    std::string_view text = text_;
    MapData defaults;
    // Starting from a default map gives every property the text leaves out its default value.
    MapFormat f(defaults);
    if (text.size() > MapFormat::kMaxFileBytes) throw ParseError{"the text is larger than " + SizeText(MapFormat::kMaxFileBytes)};
    Lines& lines = lines_;
    // An optional tells a layer not given, which becomes all 0 at the end, from one given already,
    // which may not appear again.
    std::array<std::optional<std::vector<int32_t>>, 4> grids;
    // One table per layer, so the same symbol may stand for different codes in different layers.
    std::array<std::map<std::string, int>, 4> legend;
    struct Turret {
      int cell;
      std::array<int32_t, 4> modules;
    };
    // Held back until all lines are read, since a turret line may come before the tanks grid it
    // refers to.
    std::vector<Turret> turrets;
    bool sawMagic = false;
    while (lines.Next()) {
      if (Skippable(lines.current())) continue;
      auto t = Tokens(lines.current());
      // Comments and blank lines may stand before this line, as they were skipped above.
      if (!sawMagic) {
        if (t.size() != 2 || t[0] != "gridbeam-map" || t[1] != "1")
          throw ParseError{"the first line must be: gridbeam-map 1"};
        sawMagic = true;
        continue;
      }
      // There is at least one token, because Skippable has already dropped lines made of blanks.
      const std::string& key = t[0];
      // Counts the values after the key, so the key itself is the one added to n.
      auto want = [&](std::size_t n) {
        if (t.size() != n + 1) throw ParseError{Shown(key) + " takes " + std::to_string(n) + " value(s)"};
      };
      auto layer = std::find(kLayers.begin(), kLayers.end(), key);
      if (layer != kLayers.end()) {
        want(0);
        int L = static_cast<int>(layer - kLayers.begin());
        if (grids[L]) throw ParseError{Shown(key) + " appears twice"};
        // Grid moves the shared cursor past its rows, and this loop goes on with the line after
        // them. It sees only the legend lines read so far, so a layer's legend has to stand above
        // its grid.
        grids[L] = Grid(lines, L, f.sizeX, f.sizeY, legend[L]);
        continue;
      }
      if (key == "size") {
        want(2);
        // A grid is sized and indexed by the size known when it is read, so a later change would
        // leave it with the wrong shape.
        if (grids[0] || grids[1] || grids[2] || grids[3]) throw ParseError{"size must come before the grids"};
        f.sizeX = Int(t[1]);
        f.sizeY = Int(t[2]);
        if (f.sizeX < 1 || f.sizeY < 1 || f.sizeX > MapFormat::kMaxSize || f.sizeY > MapFormat::kMaxSize)
          throw ParseError{"the size must be 1 to " + std::to_string(MapFormat::kMaxSize) + " each way"};
      } else if (key == "legend") {
        want(3);
        auto L = std::find(kLayers.begin(), kLayers.end(), t[1]);
        if (L == kLayers.end()) throw ParseError{"unknown layer " + Shown(t[1])};
        int layerIndex = static_cast<int>(L - kLayers.begin());
        // Grid looks in the legend before it tries a number, so a symbol such as 7 would hide code
        // 7.
        if (Number(t[2]) || t[2] == ".") throw ParseError{"a legend symbol may not be a number or ."};
        auto code = CodeByName(layerIndex, t[3]);
        if (!code) code = Number(t[3]);
        if (!code) throw ParseError{"unknown " + t[1] + " code " + Shown(t[3])};
        // emplace leaves an existing entry alone and reports false. Two symbols for one code are
        // allowed.
        if (!legend[layerIndex].emplace(t[2], *code).second) throw ParseError{"symbol " + Shown(t[2]) + " defined twice"};
      } else if (key == "turret") {
        want(6);
        int x = Int(t[1]), y = Int(t[2]);
        if (x < 0 || y < 0 || x >= f.sizeX || y >= f.sizeY) throw ParseError{"turret cell outside the map"};
        // Cells run along x first, then up in y: with a width of 10, x 3 and y 2 give cell 23.
        int cell = x + f.sizeX * y;
        for (const Turret& other : turrets)
          if (other.cell == cell) throw ParseError{"two turrets in one cell"};
        turrets.push_back({cell, {Module(t[3]), Module(t[4]), Module(t[5]), Module(t[6])}});
      } else if (key == "name" || key == "hint") {
        // Only an empty list is refused here; the number of texts is left to the read-back check
        // at the end.
        if (t.size() < 2) throw ParseError{Shown(key) + " needs texts"};
        std::vector<nrbf::NullableString> texts;
        for (std::size_t k = 1; k < t.size(); ++k) texts.push_back(Text(t[k]));
        (key == "name" ? f.MAP_NAME : f.MAP_HINT) = texts;
      } else if (key == "record") {
        want(3);
        f.mapRecordMovement = Int(t[1]);
        f.mapRecordShoots = Int(t[2]);
        f.mapRecordPlayerName = Text(t[3]);
      } else if (key == "mapauthor") {
        want(1);
        f.mapauthor = Text(t[1]);
      } else if (!Property(f, key, t)) {
        // Reached when the key is unknown. A known key with a bad value has already thrown inside
        // Property.
        throw ParseError{"unknown property " + Shown(key)};
      }
    }
    if (!sawMagic) throw ParseError{"the first line must be: gridbeam-map 1"};
    const std::size_t cells = static_cast<std::size_t>(f.sizeX) * f.sizeY;
    MapFormat::Ints* arrays[4] = {&f.grounds, &f.walls, &f.blocks, &f.tanks};
    for (int L = 0; L < 4; ++L) *arrays[L] = grids[L] ? *grids[L] : std::vector<int32_t>(cells, 0);
    // The turret arrays hold one entry per turret cell in ascending cell order, while the lines
    // may come in any order.
    std::sort(turrets.begin(), turrets.end(), [](const Turret& a, const Turret& b) { return a.cell < b.cell; });
    MapFormat::Ints* info[4] = {&f.turretInfo1, &f.turretInfo2, &f.turretInfo3, &f.turretInfo4};
    // Present but empty, not null, so that the pushes below have a vector to add to.
    for (auto* a : info) *a = std::vector<int32_t>();
    for (const Turret& tu : turrets) {
      if (!tank::IsTurret((*f.tanks)[tu.cell]))
        throw ParseError{"a turret line names a cell without a turret"};
      for (int k = 0; k < 4; ++k) (*info[k])->push_back(tu.modules[k]);
    }
    // Finds what no single line shows, such as a turret in the tanks grid without its turret line.
    // The cursor is past the end by now, so the error carries the number one past the last line.
    std::string bad = f.ReadBackError();
    if (!bad.empty()) throw ParseError{bad};
    return f;
  }

  // The line an error stands on, from 1.
  std::size_t line() const { return lines_.number(); }

 private:
  // Handles the properties with a single number or truth value, found by name in tables of member
  // pointers. Returns false only for a key in neither table; a wrong count or value throws. When a
  // property is repeated, the last line wins.
  bool Property(MapFormat& f, const std::string& key, const std::vector<std::string>& t) {
    struct IntField { const char* name; int32_t MapFormat::*field; };
    struct BoolField { const char* name; bool MapFormat::*field; };
    static const IntField ints[] = {
        {"mapID", &MapFormat::mapID}, {"starsAmount", &MapFormat::starsAmount},
        {"startinggas", &MapFormat::startinggas}, {"startingenergy", &MapFormat::startingenergy},
        {"maxgas", &MapFormat::maxgas}, {"maxenergy", &MapFormat::maxenergy},
        {"victorytype", &MapFormat::victorytype}, {"difficulty", &MapFormat::difficulty}};
    static const BoolField bools[] = {
        {"campaignmap", &MapFormat::campaignmap}, {"completed", &MapFormat::completed},
        {"skipped", &MapFormat::skipped}, {"infinitegas", &MapFormat::infinitegas},
        {"infiniteenergy", &MapFormat::infiniteenergy}, {"mapsolved", &MapFormat::mapsolved}};
    for (const IntField& p : ints)
      if (key == p.name) {
        if (t.size() != 2) throw ParseError{key + " takes 1 value(s)"};
        f.*p.field = Int(t[1]);
        return true;
      }
    for (const BoolField& p : bools)
      if (key == p.name) {
        if (t.size() != 2) throw ParseError{key + " takes 1 value(s)"};
        f.*p.field = Bool(t[1]);
        return true;
      }
    return false;
  }

  // The sizeY rows after a layer's heading, top row first.
  std::vector<int32_t> Grid(Lines& lines, int L, int sizeX, int sizeY, const std::map<std::string, int>& legend) {
    std::vector<int32_t> cells(static_cast<std::size_t>(sizeX) * sizeY, 0);
    // The first row of text is the top of the map and has the highest y. With three rows of width
    // 10, the first fills cells 20 to 29 and the last fills 0 to 9.
    for (int row = sizeY - 1; row >= 0; --row) {
      // Only blank lines are skipped here: # is a symbol inside a grid.
      std::vector<std::string> t;
      while (t.empty()) {
        if (!lines.Next())
          throw ParseError{std::string(kLayers[L]) + " has fewer than " + std::to_string(sizeY) + " rows"};
        t = Tokens(lines.current());
      }
      // Each cell is a token of its own, so symbols must be separated by blanks.
      if (static_cast<int>(t.size()) != sizeX)
        throw ParseError{"a row of " + std::string(kLayers[L]) + " has " + std::to_string(t.size()) + " cells, not " +
                         std::to_string(sizeX)};
      for (int x = 0; x < sizeX; ++x) {
        const std::string& s = t[static_cast<std::size_t>(x)];
        std::optional<int> code;
        // The order decides what a word means: the dot is 0 whatever the legend says, then come
        // the legend, a plain number, and last the code's own name.
        if (s == ".") code = 0;
        else if (auto it = legend.find(s); it != legend.end()) code = it->second;
        else if (auto n = Number(s)) code = *n;
        else code = CodeByName(L, s);
        if (!code) throw ParseError{"symbol " + Shown(s) + " is not in the legend of " + std::string(kLayers[L])};
        cells[static_cast<std::size_t>(x + sizeX * row)] = *code;
      }
    }
    return cells;
  }

  std::string_view text_;
  Lines lines_;
};

}  // namespace

std::optional<MapFormat> MapText::Parse(std::string_view text, std::string* error) {
  Parser p(text);
  // Only ParseError becomes a refusal; other exceptions, such as running out of memory, pass
  // through to the caller. The error pointer may be null.
  try {
    return p.Run();
  } catch (const ParseError& e) {
    if (error) *error = "line " + std::to_string(p.line()) + ": " + e.why;
    return std::nullopt;
  }
}

// The four code arrays must be present, since value() throws on a null one.
std::string MapText::Format(const MapFormat& f) {
  std::ostringstream out;
  auto b = [](bool v) { return v ? "true" : "false"; };
  out << "gridbeam-map 1\n";
  out << "size " << f.sizeX << " " << f.sizeY << "\n";
  out << "mapID " << f.mapID << "\n";
  out << "campaignmap " << b(f.campaignmap) << "\n";
  out << "starsAmount " << f.starsAmount << "\n";
  out << "completed " << b(f.completed) << "\n";
  out << "skipped " << b(f.skipped) << "\n";
  out << "infinitegas " << b(f.infinitegas) << "\n";
  out << "infiniteenergy " << b(f.infiniteenergy) << "\n";
  out << "startinggas " << f.startinggas << "\n";
  out << "startingenergy " << f.startingenergy << "\n";
  out << "maxgas " << f.maxgas << "\n";
  out << "maxenergy " << f.maxenergy << "\n";
  out << "victorytype " << f.victorytype << "\n";
  out << "mapauthor " << Quote(f.mapauthor) << "\n";
  auto texts = [&](const char* key, const MapFormat::Texts& t) {
    out << key;
    if (t)
      for (const auto& s : *t) out << " " << Quote(s);
    out << "\n";
  };
  texts("name", f.MAP_NAME);
  texts("hint", f.MAP_HINT);
  out << "difficulty " << f.difficulty << "\n";
  out << "mapsolved " << b(f.mapsolved) << "\n";
  out << "record " << f.mapRecordMovement << " " << f.mapRecordShoots << " " << Quote(f.mapRecordPlayerName) << "\n";

  const MapFormat::Ints* arrays[4] = {&f.grounds, &f.walls, &f.blocks, &f.tanks};
  // The dot needs no legend. Codes outside the symbol table are written as numbers, which Grid
  // reads directly: on the grounds layer 1 becomes ~ and 99 stays 99.
  auto symbol = [](int L, int32_t code) -> std::string {
    if (code == 0) return ".";
    if (code > 0 && static_cast<std::size_t>(code) < kSymbols[L].size()) return std::string(1, kSymbols[L][code]);
    return std::to_string(code);
  };
  out << "\n";
  for (int L = 0; L < 4; ++L) {
    // A sorted copy without repeats, so the legend lists just the codes this map uses, in
    // ascending order.
    std::vector<int32_t> used(arrays[L]->value().begin(), arrays[L]->value().end());
    std::sort(used.begin(), used.end());
    used.erase(std::unique(used.begin(), used.end()), used.end());
    for (int32_t code : used) {
      std::string_view name = CodeName(L, code);
      if (code == 0 || name.empty()) continue;
      out << "legend " << kLayers[L] << " " << symbol(L, code) << " " << name << "\n";
    }
  }
  for (int L = 0; L < 4; ++L) {
    out << "\n" << kLayers[L] << "\n";
    const auto& a = arrays[L]->value();
    // Top row first, matching the order in which Grid fills its rows.
    for (int y = f.sizeY - 1; y >= 0; --y) {
      for (int x = 0; x < f.sizeX; ++x) {
        std::size_t i = static_cast<std::size_t>(x + f.sizeX * y);
        // The read-back rules allow arrays shorter than the map. On a 10 x 10 map with 90 entries
        // the whole top row comes out as dots.
        int32_t code = i < a.size() ? a[i] : 0;
        out << (x ? " " : "") << symbol(L, code);
      }
      out << "\n";
    }
  }
  // Turrets, in ascending cell index like the turret arrays.
  const auto& tanks = f.tanks.value();
  // Counts turrets, not cells: with turrets in cells 4 and 23, cell 23 takes entry 1 of each
  // turret array.
  std::size_t k = 0;
  bool first = true;
  for (std::size_t i = 0; i < tanks.size() && f.turretInfo1 && k < f.turretInfo1->size(); ++i) {
    if (!tank::IsTurret(tanks[i])) continue;
    if (first) out << "\n";
    first = false;
    // The counterpart of Module: a name where the table has one, otherwise the number.
    auto mod = [](int32_t m) {
      return m >= 0 && static_cast<std::size_t>(m) < codes::kModuleNames.size() ? std::string(codes::kModuleNames[m])
                                                                                 : std::to_string(m);
    };
    // Undoes the cell index: at width 10, cell 23 is x 3 and y 2.
    out << "turret " << i % f.sizeX << " " << i / f.sizeX << " " << mod((*f.turretInfo1)[k]) << " "
        << mod((*f.turretInfo2)[k]) << " " << mod((*f.turretInfo3)[k]) << " " << mod((*f.turretInfo4)[k]) << "\n";
    ++k;
  }
  return out.str();
}

}  // namespace gb
