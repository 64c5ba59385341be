/*
 * Steps a 64-bit linear congruential state and scrambles the old value into 32 bits, which Range
 * maps onto an interval.
 */
#include "engine/random.hpp"

namespace gb {

void Random::Seed(uint64_t seed) {
  state_ = 0;
  // An odd increment is needed for the full period.
  inc_ = (seed << 1u) | 1u;
  NextU32();
  state_ += 0x853c49e6748fea9bULL ^ seed;
  NextU32();
}

uint32_t Random::NextU32() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31u));
}

int Random::Range(int minInclusive, int maxExclusive) {
  if (maxExclusive <= minInclusive) return minInclusive;
  uint32_t span = static_cast<uint32_t>(static_cast<int64_t>(maxExclusive) - minInclusive);
  // Rejection sampling keeps every value equally likely.
  uint32_t limit = static_cast<uint32_t>(-span) % span;
  uint32_t r;
  // limit is 2^32 mod span: for a span of 6 it is 4, so draws 0 to 3 are repeated.
  do {
    r = NextU32();
  } while (r < limit);
  return static_cast<int>(static_cast<int64_t>(minInclusive) + (r % span));
}

}  // namespace gb
