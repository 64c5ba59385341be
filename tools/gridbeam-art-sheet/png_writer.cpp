/*
 * Turns packed pixels into PNG bytes in memory, and writes a byte array to disk. EncodePng lays
 * out the scanlines, wraps them in an uncompressed zlib stream and frames header, data and end
 * mark through Chunk, which uses Be32 for its length and checksum. Everything is appended to
 * growing vectors, so the order of calls is the order of bytes in the file.
 */
#include "png_writer.hpp"

#include <array>
#include <fstream>

#include "data/crc32.hpp"

namespace gb::tools {

namespace {

void Be32(std::vector<uint8_t>& out, uint32_t v) {
  out.push_back(static_cast<uint8_t>(v >> 24));
  out.push_back(static_cast<uint8_t>(v >> 16));
  out.push_back(static_cast<uint8_t>(v >> 8));
  out.push_back(static_cast<uint8_t>(v));
}

// The checksum covers the type and the data but not the length, so those two are joined in body
// first. type needs at least four readable characters.
void Chunk(std::vector<uint8_t>& out, const char* type, const std::vector<uint8_t>& data) {
  Be32(out, static_cast<uint32_t>(data.size()));
  std::vector<uint8_t> body(type, type + 4);
  body.insert(body.end(), data.begin(), data.end());
  out.insert(out.end(), body.begin(), body.end());
  Be32(out, Crc32(body.data(), body.size()));
}

}  // namespace

std::vector<uint8_t> EncodePng(int w, int h, const std::vector<uint32_t>& rgba) {
  // Raw scanlines, each with filter byte 0.
  std::vector<uint8_t> raw;
  // The extra byte per row is the filter byte: a 2x2 image takes 2 * (2 * 4 + 1) = 18 bytes.
  raw.reserve(static_cast<std::size_t>(h) * (static_cast<std::size_t>(w) * 4 + 1));
  for (int y = 0; y < h; ++y) {
    raw.push_back(0);
    for (int x = 0; x < w; ++x) {
      uint32_t p = rgba[static_cast<std::size_t>(y * w + x)];
      raw.push_back(static_cast<uint8_t>(p >> 24));
      raw.push_back(static_cast<uint8_t>(p >> 16));
      raw.push_back(static_cast<uint8_t>(p >> 8));
      raw.push_back(static_cast<uint8_t>(p));
    }
  }
  // zlib stream of stored blocks.
  std::vector<uint8_t> z = {0x78, 0x01};
  std::size_t pos = 0;
  // The body runs at least once, so even an empty image gets the final block that ends a deflate
  // stream.
  do {
    // A stored block has a 16-bit length; 70000 raw bytes become blocks of 65535 and 4465.
    std::size_t n = std::min<std::size_t>(65535, raw.size() - pos);
    bool last = pos + n == raw.size();
    z.push_back(last ? 1 : 0);
    z.push_back(static_cast<uint8_t>(n));
    z.push_back(static_cast<uint8_t>(n >> 8));
    // The length is followed by its complement, both low byte first, unlike the big-endian PNG
    // fields.
    z.push_back(static_cast<uint8_t>(~n));
    z.push_back(static_cast<uint8_t>(~n >> 8));
    z.insert(z.end(), raw.begin() + static_cast<std::ptrdiff_t>(pos), raw.begin() + static_cast<std::ptrdiff_t>(pos + n));
    pos += n;
  } while (pos < raw.size());
  // Adler-32 is taken over the raw bytes, not the block headers. Reducing at each step keeps both
  // sums within 16 bits, so they pack into one word.
  uint32_t a = 1, b = 0;
  for (uint8_t v : raw) {
    a = (a + v) % 65521;
    b = (b + a) % 65521;
  }
  Be32(z, (b << 16) | a);

  std::vector<uint8_t> out = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};
  std::vector<uint8_t> ihdr;
  Be32(ihdr, static_cast<uint32_t>(w));
  Be32(ihdr, static_cast<uint32_t>(h));
  ihdr.insert(ihdr.end(), {8, 6, 0, 0, 0});  // 8-bit RGBA
  Chunk(out, "IHDR", ihdr);
  Chunk(out, "IDAT", z);
  Chunk(out, "IEND", {});
  return out;
}

bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::ofstream f(path, std::ios::binary);
  if (!f) return false;
  f.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
  return static_cast<bool>(f);
}

}  // namespace gb::tools
