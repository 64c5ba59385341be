/*
 * Packs byte buffers built in memory and checks that UnpackBytes returns them unchanged, and only
 * when told their exact raw size. The second test hands the same packed form to Assets as sprite
 * pixels, where an entry that cannot be unpacked still gets an id and reads as zeros.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <vector>

#include "engine/assets.hpp"
#include "engine/pack_codec.hpp"

namespace gb {
namespace {

std::vector<uint8_t> Mixed() {
  std::vector<uint8_t> b(70000, 0);  // a long run, overlapping matches
  uint32_t x = 12345;
  // The cast binds before the shift, so each byte is the low byte of x divided by 8, from 0 to 31.
  // That low byte depends only on the previous one, so the sequence repeats every 256 bytes.
  for (int i = 0; i < 30000; ++i) b.push_back(static_cast<uint8_t>(x = x * 1103515245u + 12345u) >> 3);
  for (int i = 0; i < 5000; ++i) b.push_back(static_cast<uint8_t>("abcabd"[i % 6]));  // short repeats
  b.insert(b.end(), b.begin() + 70000, b.begin() + 80000);  // a copy from far back
  return b;
}

TEST(PackCodec, RoundTripsAndRefusesWhatDoesNotFit) {
  for (const std::vector<uint8_t>& raw : {std::vector<uint8_t>{}, std::vector<uint8_t>{7}, Mixed()}) {
    const std::vector<uint8_t> packed = PackBytes(raw);
    auto back = UnpackBytes(packed.data(), packed.size(), raw.size());
    ASSERT_TRUE(back);
    EXPECT_EQ(*back, raw);
  }
  const std::vector<uint8_t> raw = Mixed();
  const std::vector<uint8_t> packed = PackBytes(raw);
  EXPECT_LT(packed.size(), raw.size() / 2);
  EXPECT_FALSE(UnpackBytes(packed.data(), packed.size(), raw.size() - 1));  // longer than told
  EXPECT_FALSE(UnpackBytes(packed.data(), packed.size(), raw.size() + 1));  // shorter than told
  EXPECT_FALSE(UnpackBytes(packed.data(), packed.size() / 2, raw.size()));  // cut short
  const uint8_t farBack[] = {0, 0, 200, 1};  // a match before the start
  EXPECT_FALSE(UnpackBytes(farBack, sizeof farBack, 204));
}

TEST(PackCodec, PackedSpritesUnpackWhenLookedUp) {
  const std::vector<uint32_t> px = {0x11223344u, 0x55667788u, 0x99aabbccu, 0xddeeff00u};
  std::vector<uint8_t> raw(px.size() * 4);
  std::memcpy(raw.data(), px.data(), raw.size());
  std::vector<uint8_t> bytes = {9, 9};  // pixels start at 2
  const std::vector<uint8_t> packed = PackBytes(raw);
  bytes.insert(bytes.end(), packed.begin(), packed.end());

  Assets a;
  SpriteAsset header{"square", 2, 2, {}};
  const SpriteId good = a.AddPackedSprite(header, bytes, 2, packed.size());
  const SpriteId bad = a.AddPackedSprite(header, bytes, 0, packed.size());  // not a stream of 16 bytes
  // Starting at 1, a length of bytes.size() runs one byte past the end.
  const SpriteId outside = a.AddPackedSprite(header, bytes, 1, bytes.size());
  bytes = {};  // the sprites keep their own bytes
  // All three sprites are named "square"; the lookup gives the one added last, even though its
  // pixels cannot be read.
  EXPECT_EQ(a.FindSprite("square"), outside);
  EXPECT_EQ(a.sprite(good)->pixels, px);
  for (SpriteId id : {bad, outside}) EXPECT_EQ(a.sprite(id)->pixels, std::vector<uint32_t>(4, 0u)) << id;
}

}  // namespace
}  // namespace gb
