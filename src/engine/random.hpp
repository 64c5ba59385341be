#pragma once
// Seeded uniform random integers. A small PCG generator of our own, so that
// a seed gives the same sequence on every platform and standard library.

#include <cstdint>

namespace gb {

class Random {
 public:
  explicit Random(uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t NextU32();
  // Uniform whole number in [minInclusive, maxExclusive); minInclusive when
  // the range is empty.
  int Range(int minInclusive, int maxExclusive);

  struct State {
    uint64_t state = 0, inc = 0;
    bool operator==(const State&) const = default;
  };
  State state() const { return {state_, inc_}; }
  void SetState(State s) { state_ = s.state; inc_ = s.inc; }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 1;
};

}  // namespace gb
