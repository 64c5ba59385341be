#pragma once
// The generator's own random numbers: splitmix64 with integer-only helpers,
// so that a recipe and a seed give the same map on every compiler and
// standard library (the standard distributions are not pinned down).

#include <cstdint>
#include <utility>
#include <vector>

namespace gb::gen {

class RandomStream {
 public:
  explicit RandomStream(uint64_t seed) : state_(seed) {}

  uint64_t Next() {
    uint64_t z = (state_ += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
  }
  // 0 <= r < n (n > 0); rejection keeps it unbiased.
  int Below(int n) {
    if (n <= 1) return 0;
    const uint64_t bound = static_cast<uint64_t>(n);
    const uint64_t limit = UINT64_MAX - UINT64_MAX % bound;
    uint64_t r = Next();
    while (r >= limit) r = Next();
    return static_cast<int>(r % bound);
  }
  // lo <= r <= hi.
  int Between(int lo, int hi) { return hi <= lo ? lo : lo + Below(hi - lo + 1); }
  // True with probability permille / 1000.
  bool Chance(int permille) { return Below(1000) < permille; }
  template <class T>
  const T& Pick(const std::vector<T>& v) {
    return v[static_cast<std::size_t>(Below(static_cast<int>(v.size())))];
  }
  template <class T>
  void Shuffle(std::vector<T>& v) {
    for (std::size_t i = v.size(); i > 1; --i) std::swap(v[i - 1], v[static_cast<std::size_t>(Below(static_cast<int>(i)))]);
  }
  // A stream of its own for one part of the work, so that a change in how
  // much one part draws does not shift every later part.
  RandomStream Fork(uint64_t salt) { return RandomStream(Next() ^ (salt * 0xD1B54A32D192ED03ull)); }

 private:
  uint64_t state_;
};

}  // namespace gb::gen
