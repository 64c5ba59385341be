/*
 * Turns a map into a short code that can be pasted, and back. Make formats the map as text; Pack
 * writes version, length and CRC-32, appends the output of Encode and spells the bytes in
 * base64url behind the prefix. Unpack takes the same fields in the same order, decodes the
 * declared number of bytes and compares the CRC before Read parses the text. Encode and Decode
 * each run a Model of their own, and the two must stay in step bit for bit: same primer, same
 * order of Predict and Update, same integer rounding.
 */
#include "data/share_code.hpp"

#include <algorithm>
#include <array>
#include <vector>

#include "data/crc32.hpp"
#include "data/map_text.hpp"

namespace gb {

namespace {

// ---- the coder ------------------------------------------------------------
// A map's text is small and very regular (keywords, legend lines, grids of
// one-letter symbols), so it is coded bit by bit with an adaptive binary
// arithmetic coder whose probability comes from a few context models mixed
// together. Both sides first run the models over a fixed primer text shaped
// like a map's, so the keywords cost next to nothing. Everything is integer
// arithmetic: a code made on one device reads the same on every other.
//
// The primer and the models are part of the code's version: change either
// and kVersion must change, or old codes stop reading.

constexpr std::string_view kPrimer =
    "gridbeam-map 1\nsize 10 10\nmapID 0\ncampaignmap false\nstarsAmount 0\ncompleted false\n"
    "skipped false\ninfinitegas false\ninfiniteenergy false\nstartinggas 100\nstartingenergy 100\n"
    "maxgas 100\nmaxenergy 100\nvictorytype 0\nmapauthor \"\"\nname \"\" \"\"\nhint \"\" \"\"\n"
    "difficulty 0\nmapsolved false\nrecord 0 0 \"\"\n\n"
    "legend grounds ~ water\nlegend grounds L lava\nlegend grounds g grass\nlegend grounds m metal-floor\n"
    "legend grounds r rock\nlegend grounds s snow\nlegend grounds i white-ice\nlegend grounds u blue-ice\n"
    "legend grounds > conveyor-right\nlegend grounds ^ conveyor-up\nlegend grounds < conveyor-left\n"
    "legend grounds v conveyor-down\nlegend grounds G grass-tunnel\n"
    "legend walls # metal\nlegend walls A metal-mirror-2\nlegend walls B metal-mirror-3\n"
    "legend walls C metal-mirror-0\nlegend walls D metal-mirror-1\nlegend walls r rusty\n"
    "legend walls R reinforced\nlegend walls g gate\nlegend walls b breakable-plain\n"
    "legend blocks a block-1\nlegend blocks b block-2\nlegend blocks e yellow-bomb\n"
    "legend blocks X red-bomb\nlegend blocks I ice-bomb\n"
    "legend tanks P player\nlegend tanks E enemy-tank\nlegend tanks F friendly-tank\n"
    "legend tanks T enemy-turret\nlegend tanks b beacon\nlegend tanks e enemy-bot\n\n"
    "grounds\ng g g g g g g g g g\ng g g g g g g g g g\n. . . . . . . . . .\n"
    "walls\n# # # # # # # # # #\n# . . . . . . . . #\n# . . . . . . . . #\n# # # # # # # # # #\n"
    "blocks\n. . . . . . . . . .\n. . . . . . . . . .\n"
    "tanks\n. . . . . . . . . .\n. . . . P . . . . .\n\n"
    "turret 1 1 cannon none armor none\n";

// Interpolates between 33 points that lie 128 apart: the high bits of d pick the point, the low
// seven the weight. For d = 64, i is 16 and w is 64, giving (2047 * 64 + 2549 * 64 + 64) >> 7 =
// 2298. The early returns keep i + 1 inside the table.
int Squash(int d) {  // 4096 / (1 + e^-d/256), d in stretch units
  static constexpr std::array<int, 33> t = {1,    2,    3,    6,    10,   16,   27,   45,   73,   120,  194,
                                            310,  488,  747,  1101, 1546, 2047, 2549, 2994, 3348, 3607, 3785,
                                            3901, 3975, 4022, 4050, 4068, 4079, 4085, 4089, 4092, 4093, 4094};
  if (d > 2047) return 4095;
  if (d < -2047) return 1;
  int w = d & 127;
  int i = (d >> 7) + 16;
  return (t[i] * (128 - w) + t[i + 1] * w + 64) >> 7;
}

// The inverse of Squash, found by walking x upward: a probability gets the smallest x whose Squash
// value reaches it. Squash(2047) is 4094, so entry 4095 is left for the loop after the walk.
const std::array<int16_t, 4096>& StretchTable() {
  static const std::array<int16_t, 4096> table = [] {
    std::array<int16_t, 4096> s{};
    int pi = 0;
    for (int x = -2047; x <= 2047; ++x) {
      int v = Squash(x);
      for (int i = pi; i <= v; ++i) s[i] = static_cast<int16_t>(x);
      pi = v + 1;
    }
    for (int i = pi; i < 4096; ++i) s[i] = 2047;
    return s;
  }();
  return table;
}

// Predicts text one bit at a time from seven contexts. Predict leaves its slot indexes, inputs and
// result in members that Update reads, so an Update must follow the Predict for the same bit.
class Model {
 public:
  static constexpr int kInputs = 7;
  static constexpr int kBits = 16;

  // Each of the eight bit positions in a byte has its own seven weights, in 16-bit fixed point:
  // 22000 is about 0.34.
  Model() : slots_(kInputs << kBits, Slot{}), weights_(8 * kInputs, 22000) { NewByte(); }

  // Probability (12 bits) that the next bit is 1.
  int Predict() {
    const auto& stretch = StretchTable();
    int64_t dot = 0;
    const int* w = &weights_[static_cast<std::size_t>(bitCount_ * kInputs)];
    for (int i = 0; i < kInputs; ++i) {
      // The top 16 bits of the sum choose the slot, and the input number above them gives each
      // context its own 65536 slots. Contexts that collide in a slot cost only compression,
      // because both sides collide alike.
      uint32_t at = ((hashes_[i] + static_cast<uint32_t>(partial_) * 0x9E3779B1u) >> (32 - kBits)) |
                    (static_cast<uint32_t>(i) << kBits);
      index_[i] = at;
      inputs_[i] = stretch[slots_[at].p >> 4];
      dot += static_cast<int64_t>(inputs_[i]) * w[i];
    }
    int d = static_cast<int>(std::clamp<int64_t>(dot >> 16, -2047, 2047));
    // Staying below 4096 keeps mid under x2 in the coder, so a 0 bit still has room however sure
    // the model is of a 1.
    mixed_ = std::clamp(Squash(d), 1, 4095);
    return mixed_;
  }

  void Update(int bit) {
    // Positive when the bit was 1, negative when it was 0. Multiplied by an input's own sign, it
    // raises the weights of inputs that leaned the right way and lowers the others.
    int err = ((bit << 12) - mixed_) * 6;
    int* w = &weights_[static_cast<std::size_t>(bitCount_ * kInputs)];
    for (int i = 0; i < kInputs; ++i) {
      w[i] += (inputs_[i] * err) >> 10;
      Slot& s = slots_[index_[i]];
      // Fast at first, steadier as the slot sees more bits.
      int target = bit ? 65535 : 0;
      // The step is 2 / (2n + 3) of the gap. A new slot that sees a 1 goes from 32768 to 32768 +
      // 65534 / 3 = 54612; from n = 30 on, the step stays at 2/63.
      s.p = static_cast<uint16_t>(s.p + (target - s.p) * 2 / (2 * s.n + 3));
      if (s.n < 30) ++s.n;
    }
    // The leading 1 set by NewByte marks how many bits have been read, so the prefixes 0 and 00
    // become 2 and 4 and use different contexts.
    partial_ = (partial_ << 1) | bit;
    if (++bitCount_ == 8) {
      Push(static_cast<uint8_t>(partial_ & 0xff));
      NewByte();
    }
  }

 private:
  struct Slot {
    uint16_t p = 32768;
    uint8_t n = 0;
  };

  void Push(uint8_t c) {
    if (c == '\n') {
      lineStartPrev_ = lineStart_;
      // The newline is not stored yet, so the next line begins one past the current size.
      lineStart_ = text_.size() + 1;
    }
    text_.push_back(c);
  }

  uint8_t Back(std::size_t k) const { return k <= text_.size() ? text_[text_.size() - k] : 0; }

  void NewByte() {
    partial_ = 1;
    bitCount_ = 0;
    // The character in the line above at this column: grids repeat by rows.
    std::size_t column = text_.size() - lineStart_;
    // Gives 0 when the line above is too short to reach this column. After "ab\nc" the column is 1
    // and the character above is 'b'.
    uint8_t above = lineStartPrev_ + column < lineStart_ ? text_[lineStartPrev_ + column] : 0;
    auto h = [](uint32_t a, uint32_t b) { return (a * 0x2F0B3A49u) ^ (b * 0x6F4F2A25u) ^ (a >> 15); };
    uint32_t c1 = Back(1), c2 = Back(2), c3 = Back(3), c4 = Back(4), c5 = Back(5);
    // From here on: no context but the bits of this byte, then the last one, two, three and five
    // bytes, then two mixes with the character above. The first argument of h keeps equal bytes in
    // different contexts apart.
    hashes_[0] = 0;
    hashes_[1] = h(1, c1);
    hashes_[2] = h(2, c1 | c2 << 8);
    hashes_[3] = h(3, c1 | c2 << 8 | c3 << 16);
    hashes_[4] = h(h(4, c1 | c2 << 8 | c3 << 16 | c4 << 24), c5);
    hashes_[5] = h(5, above | c1 << 8);
    hashes_[6] = h(6, above | c1 << 8 | c2 << 16 | static_cast<uint32_t>(std::min<std::size_t>(column, 255)) << 24);
  }

  std::vector<Slot> slots_;
  std::vector<int> weights_;
  std::array<uint32_t, kInputs> hashes_{};
  std::array<uint32_t, kInputs> index_{};
  std::array<int, kInputs> inputs_{};
  std::vector<uint8_t> text_;
  std::size_t lineStart_ = 0;
  std::size_t lineStartPrev_ = 0;
  int partial_ = 1;
  int bitCount_ = 0;
  int mixed_ = 2048;
};

// The primer also stays in the model's history. It ends in a newline, so the real text starts at
// column 0 with the primer's last line above it.
Model PrimedModel() {
  Model m;
  for (unsigned char c : kPrimer)
    for (int b = 7; b >= 0; --b) {
      m.Predict();
      m.Update((c >> b) & 1);
    }
  return m;
}

void Encode(std::string_view text, std::vector<uint8_t>& out) {
  Model m = PrimedModel();
  uint32_t x1 = 0, x2 = 0xffffffffu;
  for (unsigned char c : text)
    for (int b = 7; b >= 0; --b) {
      int bit = (c >> b) & 1;
      // A 1 takes the lower part of [x1, x2], in proportion to its probability. With the full
      // range and Predict() at 3072, mid is 0xBFFFFFFF: a 1 keeps 0 to mid, a 0 keeps 0xC0000000
      // and up.
      uint32_t mid = x1 + static_cast<uint32_t>((static_cast<uint64_t>(x2 - x1) * static_cast<uint32_t>(m.Predict())) >> 12);
      if (bit) x2 = mid;
      else x1 = mid + 1;
      m.Update(bit);
      // Once both ends share their top byte, later bits cannot change it, so it is written out and
      // the range widened by eight bits.
      while (((x1 ^ x2) & 0xff000000u) == 0) {
        out.push_back(static_cast<uint8_t>(x2 >> 24));
        x1 <<= 8;
        x2 = (x2 << 8) | 255;
      }
    }
  // One byte settles it: the reader fills what follows with 0xff, which
  // stays inside [x1, x2] whenever the two differ in their top byte.
  out.push_back(static_cast<uint8_t>(x1 >> 24));
}

// Mirrors Encode, with x holding the four code bytes that line up with x1 and x2. It produces
// `length` bytes whatever the input holds, even when the input runs out, so the caller must cap
// the length first and check the CRC afterwards.
std::string Decode(const uint8_t* in, std::size_t n, std::size_t length) {
  Model m = PrimedModel();
  std::size_t at = 0;
  auto next = [&]() -> uint32_t { return at < n ? in[at++] : 0xffu; };
  uint32_t x1 = 0, x2 = 0xffffffffu, x = 0;
  for (int k = 0; k < 4; ++k) x = (x << 8) | next();
  std::string text;
  text.reserve(length);
  for (std::size_t i = 0; i < length; ++i) {
    int c = 0;
    for (int b = 0; b < 8; ++b) {
      uint32_t mid = x1 + static_cast<uint32_t>((static_cast<uint64_t>(x2 - x1) * static_cast<uint32_t>(m.Predict())) >> 12);
      int bit = x <= mid ? 1 : 0;
      if (bit) x2 = mid;
      else x1 = mid + 1;
      m.Update(bit);
      c = (c << 1) | bit;
      while (((x1 ^ x2) & 0xff000000u) == 0) {
        x1 <<= 8;
        x2 = (x2 << 8) | 255;
        x = (x << 8) | next();
      }
    }
    text.push_back(static_cast<char>(c));
  }
  return text;
}

// ---- the envelope -----------------------------------------------------------
// "gb" (so that a stray text is told apart from a code of a later version),
// then in base64url: version (1 byte), text length (base-128, low group first, at most 3 bytes),
// CRC-32 of the text (4 bytes, low first), the coded text.

constexpr std::string_view kPrefix = "gb";
constexpr std::string_view kAlphabet = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";

std::string ToBase64(const std::vector<uint8_t>& bytes) {
  std::string out;
  uint32_t acc = 0;
  int bits = 0;
  for (uint8_t b : bytes) {
    acc = (acc << 8) | b;
    bits += 8;
    while (bits >= 6) {
      bits -= 6;
      out.push_back(kAlphabet[(acc >> bits) & 63]);
    }
  }
  // Two or four bits can be left over; zeros fill them up to a last character, and no '=' padding
  // is added. The single byte 1 becomes "AQ".
  if (bits > 0) out.push_back(kAlphabet[(acc << (6 - bits)) & 63]);
  return out;
}

std::optional<std::vector<uint8_t>> FromBase64(std::string_view code) {
  std::vector<uint8_t> out;
  uint32_t acc = 0;
  int bits = 0;
  for (char ch : code) {
    auto k = kAlphabet.find(ch);
    if (k == std::string_view::npos) return std::nullopt;
    acc = (acc << 6) | static_cast<uint32_t>(k);
    bits += 6;
    if (bits >= 8) {
      bits -= 8;
      out.push_back(static_cast<uint8_t>((acc >> bits) & 0xff));
    }
  }
  // Fewer than eight bits may remain here; they are dropped, as they make no whole byte.
  return out;
}

}  // namespace

const char* ShareCodeErrorText(ShareCodeError e) {
  switch (e) {
    case ShareCodeError::None: return "no error";
    case ShareCodeError::Empty: return "the code is empty";
    case ShareCodeError::NotACode: return "this is not a map code";
    case ShareCodeError::NewerVersion: return "the code was made by a newer version of the game";
    case ShareCodeError::TooLarge: return "the code declares more than any map holds";
    case ShareCodeError::Damaged: return "the code is damaged (a character is wrong or missing)";
    case ShareCodeError::NotAMap: return "the code does not hold a usable map";
  }
  return "unknown error";
}

std::string ShareCode::Pack(std::string_view text) {
  std::vector<uint8_t> bytes;
  bytes.push_back(static_cast<uint8_t>(kVersion));
  std::size_t n = text.size();
  // Runs at least once, so an empty text still gets a length byte. A length of 300 is written as
  // 0xAC 0x02: the low seven bits, 44, with the continuation bit, then 2.
  do {
    uint8_t group = n & 0x7f;
    n >>= 7;
    bytes.push_back(static_cast<uint8_t>(group | (n ? 0x80 : 0)));
  } while (n);
  uint32_t crc = Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size());
  for (int k = 0; k < 4; ++k) bytes.push_back(static_cast<uint8_t>(crc >> (8 * k)));
  Encode(text, bytes);
  return std::string(kPrefix) + ToBase64(bytes);
}

std::optional<std::string> ShareCode::Unpack(std::string_view code, ShareCodeError* error) {
  auto fail = [&](ShareCodeError e) -> std::optional<std::string> {
    if (error) *error = e;
    return std::nullopt;
  };
  // Counts the raw input, spaces included, so the copy below stays bounded too.
  if (code.size() > kMaxCodeChars) return fail(ShareCodeError::TooLarge);
  std::string clean;
  for (char ch : code)
    if (ch != ' ' && ch != '\n' && ch != '\r' && ch != '\t') clean.push_back(ch);
  if (clean.empty()) return fail(ShareCodeError::Empty);
  if (clean.compare(0, kPrefix.size(), kPrefix) != 0) return fail(ShareCodeError::NotACode);
  auto bytes = FromBase64(std::string_view(clean).substr(kPrefix.size()));
  // Seven is the smallest code: version, one length byte, four CRC bytes and the one byte that
  // Encode writes even for an empty text.
  if (!bytes || bytes->size() < 7) return fail(ShareCodeError::NotACode);
  const auto& b = *bytes;
  if (b[0] == 0) return fail(ShareCodeError::NotACode);
  if (b[0] != kVersion) return fail(b[0] > kVersion ? ShareCodeError::NewerVersion : ShareCodeError::NotACode);
  std::size_t length = 0, at = 1;
  for (int shift = 0;; shift += 7) {
    // Shifts of 0, 7 and 14 allow three length bytes; a fourth is refused.
    if (at >= b.size() || shift > 14) return fail(ShareCodeError::NotACode);
    uint8_t group = b[at++];
    length |= static_cast<std::size_t>(group & 0x7f) << shift;
    if (!(group & 0x80)) break;
  }
  // Must come before Decode, which reserves and loops by this number.
  if (length > kMaxTextBytes) return fail(ShareCodeError::TooLarge);
  if (at + 4 > b.size()) return fail(ShareCodeError::NotACode);
  uint32_t crc = 0;
  for (int k = 0; k < 4; ++k) crc |= static_cast<uint32_t>(b[at++]) << (8 * k);
  std::string text = Decode(b.data() + at, b.size() - at, length);
  if (Crc32(reinterpret_cast<const uint8_t*>(text.data()), text.size()) != crc) return fail(ShareCodeError::Damaged);
  if (error) *error = ShareCodeError::None;
  return text;
}

std::string ShareCode::Make(const MapFormat& map) { return Pack(MapText::Format(map)); }

// Unpack has already set the error for its own failures, and None on success, so only a failed
// parse needs to set it here.
std::optional<MapFormat> ShareCode::Read(std::string_view code, ShareCodeError* error) {
  auto text = Unpack(code, error);
  if (!text) return std::nullopt;
  auto map = MapText::Parse(*text, nullptr);
  if (!map) {
    if (error) *error = ShareCodeError::NotAMap;
    return std::nullopt;
  }
  return map;
}

}  // namespace gb
