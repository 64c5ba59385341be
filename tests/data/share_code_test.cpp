// Share codes: texts and maps come back exactly, a 10 x 10 map stays short,
// and every kind of damaged or hostile code is refused.

#include <gtest/gtest.h>

#include "data/crc32.hpp"
#include "data/map_text.hpp"
#include "data/share_code.hpp"

namespace gb {
namespace {

// A busy 10 x 10 map with a name and a hint just under 40 characters.
constexpr const char* kBusy = R"(gridbeam-map 1
size 10 10
mapauthor "Joana"
name "Espelhos na neve, sem pressa nenhuma" "Espelhos na neve, sem pressa nenhuma"
hint "Empurre o bloco até a água e atravesse" "Push the crate into the water, then go"
infinitegas false
startinggas 40
infiniteenergy false
startingenergy 12
legend grounds i white-ice
legend grounds ~ water
legend grounds s snow
legend walls # metal
legend walls A metal-mirror-2
legend walls B metal-mirror-3
legend walls r rusty
legend blocks a block-1
legend blocks X red-bomb
legend tanks P player
legend tanks E enemy-tank
legend tanks T enemy-turret
legend tanks b beacon

grounds
s s s s s s s s s s
s i i i s s ~ ~ s s
s i i i s s ~ ~ s s
s s s s s s ~ ~ s s
s s s i i s s s s s
s s s i i s s s i s
s ~ s s s s s s i s
s ~ s s i i i s s s
s s s s i i i s s s
s s s s s s s s s s

walls
# # # # # # # # # #
# . . A . . . . B #
# . r . . # . . . #
# . . . . r . A . #
# B . # . . . . . #
# . . . . . B . r #
# . A . r . . . . #
# . . . . . # . A #
# r . . B . . . . #
# # # # # # # # # #

blocks
. . . . . . . . . .
. . . . a . . . . .
. . . . . . X . . .
. a . . . . . . . .
. . . . . . . . a .
. . . . X . . . . .
. . . . . . . a . .
. . a . . . . . . .
. . . . . . . . . .
. . . . . . . . . .

tanks
. . . . . . . . . .
. . . . . . . E . .
. . . . . . . . . .
. . . . . . b . . .
. . . . . . . . . .
. . E . . . . . T .
. . . . . . . . . .
. b . . . . . . . .
. . . . P . . . . .
. . . . . . . . . .

turret 8 4 cannon armor none cannon
)";

// Parses kBusy afresh on each call, so a test may change its own copy; if parsing fails, the
// parser's reason lands in the test output.
MapFormat Busy() {
  std::string why;
  auto map = MapText::Parse(kBusy, &why);
  EXPECT_TRUE(map) << why;
  return *map;
}

TEST(ShareCode, TheChecksumIsTheStandardCrc32) {
  const std::string check = "123456789";
  // 0xCBF43926 is the published CRC-32 check value for these nine ASCII digits. Another
  // polynomial, bit order or final inversion would give a different number here.
  EXPECT_EQ(Crc32(reinterpret_cast<const uint8_t*>(check.data()), check.size()), 0xCBF43926u);
}

TEST(ShareCode, TextsComeBackExactly) {
  std::string binary;
  // Bytes that are not text: i = 0, 1, 2 give 00 EF DE, which is no valid UTF-8. The i / 13 term
  // moves the pattern on by one every 13 steps, so that it does not simply repeat every 256 bytes.
  for (int i = 0; i < 3000; ++i) binary.push_back(static_cast<char>((i * 7919 + i / 13) & 0xff));
  for (const std::string& text : {std::string(), std::string("a"), std::string("Ação, órfãos, pão — ü\n"),
                                  std::string(5000, '.'), binary}) {
    std::string code = ShareCode::Pack(text);
    // Only the URL-safe alphabet may appear, so neither '+', '/' nor '=' padding; npos means that
    // no other character was found.
    EXPECT_EQ(code.find_first_not_of("ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_"),
              std::string::npos);
    ShareCodeError e = ShareCodeError::NotAMap;
    auto back = ShareCode::Unpack(code, &e);
    ASSERT_TRUE(back) << ShareCodeErrorText(e);
    EXPECT_EQ(*back, text);
  }
}

TEST(ShareCode, ATenByTenMapIsShortAndComesBackByteForByte) {
  MapFormat map = Busy();
  std::string code = ShareCode::Make(map);
  // The limit counts the characters of the whole code, its leading mark included.
  EXPECT_LT(code.size(), 400u);
  // Wrapped and indented as a chat might show it.
  std::string wrapped = "  " + code.substr(0, 50) + "\r\n" + code.substr(50) + "\n";
  ShareCodeError e;
  auto back = ShareCode::Read(wrapped, &e);
  ASSERT_TRUE(back) << ShareCodeErrorText(e);
  // Comparing the encoded bytes also covers whatever a field-by-field comparison might leave out.
  EXPECT_EQ(back->Encode(), map.Encode());
}

// The envelope as a code would carry it: version, length, checksum, body.
std::string Envelope(uint8_t version, std::vector<uint8_t> length, uint32_t crc, std::vector<uint8_t> body) {
  // The length comes in as raw bytes rather than a number, so that a case can spell one that no
  // writer would produce.
  std::vector<uint8_t> b{version};
  b.insert(b.end(), length.begin(), length.end());
  // The checksum goes in low byte first: 0x12345678 becomes 78 56 34 12.
  for (int k = 0; k < 4; ++k) b.push_back(static_cast<uint8_t>(crc >> (8 * k)));
  b.insert(b.end(), body.begin(), body.end());
  // Base64url by hand, so the test does not lean on the code under test.
  const char* abc = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789-_";
  // The mark stands in front as plain text; only the bytes after it are Base64.
  std::string out = "gb";
  uint32_t acc = 0;
  int bits = 0;
  for (uint8_t x : b) {
    // acc may lose old bits off its top, since at most 12 low bits are still waiting. The bytes 01
    // 05 give 'A' with 2 bits left, then 'Q' with 4 left.
    acc = (acc << 8) | x;
    for (bits += 8; bits >= 6;) out.push_back(abc[(acc >> (bits -= 6)) & 63]);
  }
  // Leftover bits are filled with zeros on the right, without padding characters: the 4 bits left
  // of 01 05 become 20, 'U', so the result is "AQU".
  if (bits) out.push_back(abc[(acc << (6 - bits)) & 63]);
  return out;
}

TEST(ShareCode, RefusesDamagedAndHostileCodes) {
  std::string good = ShareCode::Make(Busy());
  std::string flipped = good;
  // The replacement always differs from what was there and stays inside the alphabet, so the code
  // cannot be refused merely for a foreign character.
  flipped[good.size() / 2] = flipped[good.size() / 2] == 'A' ? 'B' : 'A';
  // Pack wraps any text correctly, so this code passes the envelope checks and fails only when its
  // text is parsed as a map.
  std::string notAMap = ShareCode::Pack("hello, this is not a map");
  struct Case {
    const char* what;
    std::string code;
    ShareCodeError want;
  };
  // The wanted error also fixes which check speaks first: a bad version or size is reported
  // although the checksum given is 0. Eight characters leave six after the mark, four whole bytes,
  // too few for version, length and checksum. Cutting 12 characters removes nine bytes. In
  // seven-bit groups FF FF 7F is 2097151, a length that ends but is too large, while the five-byte
  // length is refused as no code at all.
  const Case cases[] = {
      {"nothing", "", ShareCodeError::Empty},
      {"spaces only", " \n\t ", ShareCodeError::Empty},
      {"foreign characters", good.substr(0, 20) + "+/=" + good.substr(20), ShareCodeError::NotACode},
      {"too short", good.substr(0, 8), ShareCodeError::NotACode},
      {"a stray word", "hello-world", ShareCodeError::NotACode},
      {"without its mark", good.substr(2), ShareCodeError::NotACode},
      {"cut short", good.substr(0, good.size() - 12), ShareCodeError::Damaged},
      {"one character changed", flipped, ShareCodeError::Damaged},
      {"a newer version", Envelope(2, {5}, 0, {1, 2, 3}), ShareCodeError::NewerVersion},
      {"version zero", Envelope(0, {5}, 0, {1, 2, 3}), ShareCodeError::NotACode},
      {"a huge length", Envelope(1, {0xff, 0xff, 0x7f}, 0, {1, 2, 3}), ShareCodeError::TooLarge},
      {"an endless length", Envelope(1, {0xff, 0xff, 0xff, 0xff, 0x01}, 0, {}), ShareCodeError::NotACode},
      {"a wrong checksum", Envelope(1, {40}, 0x12345678, {9, 9, 9, 9}), ShareCodeError::Damaged},
      {"over long input", std::string(ShareCode::kMaxCodeChars + 1, 'A'), ShareCodeError::TooLarge},
      {"a text that is no map", notAMap, ShareCodeError::NotAMap},
  };
  for (const auto& c : cases) {
    // No case wants None, so a refusal that leaves the error unset fails the comparison below.
    ShareCodeError e = ShareCodeError::None;
    EXPECT_FALSE(ShareCode::Read(c.code, &e)) << c.what;
    EXPECT_EQ(e, c.want) << c.what << ": " << ShareCodeErrorText(e);
  }
}

}  // namespace
}  // namespace gb
