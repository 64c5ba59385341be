#include "data/text_limits.hpp"

#include <cstdint>

namespace gb {

namespace {

// The code point starting at text[i] and its length in bytes; length 0 for
// a byte that does not start a valid sequence.
std::size_t Decode(std::string_view text, std::size_t i, uint32_t& cp) {
  auto byte = [&](std::size_t k) { return static_cast<unsigned char>(text[k]); };
  const unsigned char c = byte(i);
  std::size_t n;
  if (c < 0x80) {
    cp = c;
    return 1;
  }
  if ((c & 0xE0) == 0xC0) n = 2, cp = c & 0x1Fu;
  else if ((c & 0xF0) == 0xE0) n = 3, cp = c & 0x0Fu;
  else if ((c & 0xF8) == 0xF0) n = 4, cp = c & 0x07u;
  else return 0;
  if (i + n > text.size()) return 0;
  for (std::size_t k = 1; k < n; ++k) {
    if ((byte(i + k) & 0xC0) != 0x80) return 0;
    cp = (cp << 6) | (byte(i + k) & 0x3Fu);
  }
  // Overlong forms, surrogates and values past U+10FFFF are not text.
  if ((n == 2 && cp < 0x80) || (n == 3 && cp < 0x800) || (n == 4 && cp < 0x10000)) return 0;
  if (cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return 0;
  return n;
}

bool IsControl(uint32_t cp) { return cp < 0x20 || (cp >= 0x7F && cp <= 0x9F); }

}  // namespace

std::string LimitMapText(std::string_view text, int maxChars) {
  std::string out;
  out.reserve(text.size() < 256 ? text.size() : 256);
  int kept = 0;
  for (std::size_t i = 0; i < text.size() && kept < maxChars;) {
    uint32_t cp = 0;
    const std::size_t n = Decode(text, i, cp);
    if (n == 0) {
      ++i;
      continue;
    }
    if (!IsControl(cp)) {
      out.append(text.substr(i, n));
      ++kept;
    }
    i += n;
  }
  return out;
}

}  // namespace gb
