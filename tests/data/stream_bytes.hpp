/*
 * Builds a byte stream through chained calls that append to one public vector, which tests may
 * patch in place; operator+ joins pieces without changing either.
 */
#pragma once
// Hand-built stream bytes for tests: records spelled out one by one.

#include <cstdint>
#include <string>
#include <vector>

namespace gb::testing {

class Bytes {
 public:
  Bytes& u8(uint8_t v) { b.push_back(v); return *this; }
  Bytes& raw(std::initializer_list<uint8_t> v) { b.insert(b.end(), v); return *this; }
  Bytes& i32(int32_t v) {
    // As unsigned, -1 becomes four FF bytes.
    auto u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) b.push_back(uint8_t(u >> (8 * k)));
    return *this;
  }
  Bytes& str(const std::string& s) {
    std::size_t n = s.size();
    // The length in seven-bit groups, low group first, a set high bit meaning more follow: 300
    // gives AC 02. An empty text still writes one zero byte.
    do {
      uint8_t x = n & 0x7f;
      n >>= 7;
      if (n) x |= 0x80;
      b.push_back(x);
    } while (n);
    b.insert(b.end(), s.begin(), s.end());
    return *this;
  }
  Bytes& header(int32_t root = 1) { return u8(0).i32(root).i32(-1).i32(1).i32(0); }
  Bytes& library(int32_t id = 2, const std::string& name = "L") { return u8(12).i32(id).str(name); }
  Bytes& end() { return u8(11); }
  std::vector<uint8_t> b;
};

inline Bytes operator+(Bytes a, const Bytes& more) {
  a.b.insert(a.b.end(), more.b.begin(), more.b.end());
  return a;
}

}  // namespace gb::testing
