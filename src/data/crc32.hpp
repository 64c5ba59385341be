#pragma once
// The CRC-32 of IEEE 802.3, as zip and PNG use it.

#include <cstddef>
#include <cstdint>

namespace gb {

uint32_t Crc32(const uint8_t* data, std::size_t n);

}  // namespace gb
