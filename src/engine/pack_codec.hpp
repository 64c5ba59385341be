#pragma once
// A small byte-stream compressor of our own (LZ77: runs of literal bytes
// and back-references), for data the game packages at build time and
// decodes at start-up on every platform without an outside library.
//
// Stream: repeated [literal count][literals][match length - 4][distance],
// counts as little-endian base-128 numbers; the last group has literals
// only. Decoding checks every count and distance against the buffers.

#include <cstdint>
#include <optional>
#include <vector>

namespace gb {

std::vector<uint8_t> PackBytes(const std::vector<uint8_t>& raw);
// The original bytes, or nothing when `packed` is not a stream of exactly
// `rawSize` bytes.
std::optional<std::vector<uint8_t>> UnpackBytes(const uint8_t* packed, std::size_t size, std::size_t rawSize);
// The same into `out`, which has room for `rawSize` bytes; false (and `out`
// partly written) when the stream does not fit.
bool UnpackBytesInto(const uint8_t* packed, std::size_t size, uint8_t* out, std::size_t rawSize);
// A 64-bit FNV-1a hash, for telling a damaged file.
uint64_t HashBytes(const uint8_t* bytes, std::size_t size);

}  // namespace gb
