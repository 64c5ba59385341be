/*
 * Compresses bytes greedily against the last 256 KiB and decodes them again. The packer finds
 * earlier copies through hash chains and writes groups of literals and a match; the decoder
 * replays those groups until the input ends right after a literal run. Both sides must agree on
 * kMinMatch and on the count format.
 */
#include "engine/pack_codec.hpp"

#include <algorithm>
#include <cstring>

namespace gb {

namespace {

constexpr std::size_t kMinMatch = 4;
constexpr std::size_t kWindow = 1 << 18;
constexpr int kHashBits = 16;
constexpr int kChainDepth = 8;
// A match this long is taken without looking further back.
constexpr std::size_t kNiceMatch = 2048;

// Seven bits per byte, lowest first, with the top bit set on every byte but the last: 300 becomes
// 0xAC 0x02.
void PutCount(std::vector<uint8_t>& out, std::size_t v) {
  while (v >= 0x80) {
    out.push_back(static_cast<uint8_t>(v | 0x80));
    v >>= 7;
  }
  out.push_back(static_cast<uint8_t>(v));
}

// Reads at most nine bytes; false when the input ends mid-number or the ninth byte still asks for
// more.
bool GetCount(const uint8_t*& p, const uint8_t* end, std::size_t& v) {
  v = 0;
  for (int shift = 0; shift < 63; shift += 7) {
    if (p == end) return false;
    const uint8_t b = *p++;
    v |= static_cast<std::size_t>(b & 0x7f) << shift;
    if (!(b & 0x80)) return true;
  }
  return false;
}

uint32_t Hash4(const uint8_t* p) {
  uint32_t v;
  std::memcpy(&v, p, 4);
  return (v * 2654435761u) >> (32 - kHashBits);
}

}  // namespace

std::vector<uint8_t> PackBytes(const std::vector<uint8_t>& raw) {
  std::vector<uint8_t> out;
  const std::size_t n = raw.size();
  const uint8_t* s = raw.data();
  // Hash chains: the latest position of each 4-byte hash and, per position,
  // the one before it with the same hash.
  constexpr uint32_t kNone = 0xffffffffu;
  std::vector<uint32_t> head(std::size_t{1} << kHashBits, kNone);
  std::vector<uint32_t> prev(n, kNone);
  auto insert = [&](std::size_t i) {
    // The last three positions lack the four bytes Hash4 reads.
    if (i + kMinMatch > n) return;
    const uint32_t h = Hash4(s + i);
    prev[i] = head[h];
    head[h] = static_cast<uint32_t>(i);
  };
  std::size_t literalStart = 0, i = 0;
  while (i + kMinMatch <= n) {
    std::size_t bestLen = 0, bestDist = 0;
    uint32_t cand = head[Hash4(s + i)];
    for (int depth = 0; cand != kNone && depth < kChainDepth; ++depth, cand = prev[cand]) {
      const std::size_t c = static_cast<std::size_t>(cand);
      // Positions along a chain only get older, so the rest are out of the window too.
      if (i - c > kWindow) break;
      // The comparison may run past i into the bytes being matched: seven equal bytes pack as one
      // literal and a match of length 6 at distance 1.
      std::size_t len = 0;
      while (i + len < n && len < kNiceMatch && s[c + len] == s[i + len]) ++len;
      // On equal lengths the first, nearest candidate stays.
      if (len > bestLen) {
        bestLen = len;
        bestDist = i - c;
        if (len >= kNiceMatch) break;
      }
    }
    if (bestLen < kMinMatch) {
      insert(i++);
      continue;
    }
    PutCount(out, i - literalStart);
    out.insert(out.end(), s + literalStart, s + i);
    PutCount(out, bestLen - kMinMatch);
    PutCount(out, bestDist);
    // Positions inside the match are indexed too, so later data can match from the middle of it.
    for (std::size_t k = 0; k < bestLen; ++k) insert(i + k);
    i += bestLen;
    literalStart = i;
  }
  // Written even when the count is zero, because the decoder accepts the end of input only after a
  // literal group.
  PutCount(out, n - literalStart);
  out.insert(out.end(), s + literalStart, s + n);
  return out;
}

std::optional<std::vector<uint8_t>> UnpackBytes(const uint8_t* p, std::size_t size, std::size_t rawSize) {
  std::vector<uint8_t> out(rawSize);
  if (!UnpackBytesInto(p, size, out.data(), rawSize)) return std::nullopt;
  return out;
}

bool UnpackBytesInto(const uint8_t* p, std::size_t size, uint8_t* out, std::size_t rawSize) {
  const uint8_t* end = p + size;
  std::size_t o = 0;
  while (true) {
    std::size_t literals = 0;
    if (!GetCount(p, end, literals) || literals > static_cast<std::size_t>(end - p) || literals > rawSize - o)
      return false;
    // With nothing to unpack, out may be null, which memcpy does not allow even for zero bytes.
    if (literals) std::memcpy(out + o, p, literals);
    p += literals;
    o += literals;
    if (p == end) break;
    std::size_t len = 0, dist = 0;
    if (!GetCount(p, end, len) || !GetCount(p, end, dist)) return false;
    len += kMinMatch;
    // The source must lie in bytes already written, so dist is limited to 1 through o.
    if (dist == 0 || dist > o || len > rawSize - o) return false;
    // Byte by byte: a match may overlap the bytes it makes.
    uint8_t* d = out + o;
    const uint8_t* from = d - dist;
    if (dist >= len) std::memcpy(d, from, len);
    else for (std::size_t k = 0; k < len; ++k) d[k] = from[k];
    o += len;
  }
  return o == rawSize;
}

uint64_t HashBytes(const uint8_t* bytes, std::size_t size) {
  uint64_t h = 1469598103934665603ull;
  for (std::size_t i = 0; i < size; ++i) h = (h ^ bytes[i]) * 1099511628211ull;
  return h;
}

}  // namespace gb
