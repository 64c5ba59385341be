// Fuzz entry for the text form of a map: any text reads as a map or as none
// with a reason, quickly and within bounds. A text that reads must write
// out and read back as the same map, and write out the same text again;
// the map must also go through a .gsv file and back unchanged.

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "data/map_format.hpp"
#include "data/map_text.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view text(reinterpret_cast<const char*>(data), size);
  std::string why;
  auto map = gb::MapText::Parse(text, &why);
  if (!map) {
    if (why.empty()) __builtin_trap();
    return 0;
  }
  const std::string written = gb::MapText::Format(*map);
  auto again = gb::MapText::Parse(written, &why);
  if (!again || !(*again == *map)) __builtin_trap();
  if (gb::MapText::Format(*again) != written) __builtin_trap();
  auto stored = gb::MapFormat::Decode(map->Encode(), &why);
  if (!stored || !(*stored == *map)) __builtin_trap();
  return 0;
}
