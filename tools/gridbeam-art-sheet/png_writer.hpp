#pragma once
// A minimal PNG encoder (uncompressed deflate blocks) for the review sheets.

#include <cstdint>
#include <string>
#include <vector>

namespace gb::tools {

// `rgba` is row-major, top row first, 0xRRGGBBAA.
std::vector<uint8_t> EncodePng(int width, int height, const std::vector<uint32_t>& rgba);
bool WriteFile(const std::string& path, const std::vector<uint8_t>& bytes);

}  // namespace gb::tools
