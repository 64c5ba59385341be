// Fuzz entry for the save-file reader: any bytes must read as an object or
// as none with a reason, never crash, hang or allocate without bound.

#include <cstddef>
#include <cstdint>
#include <span>

#include "data/campaign_format.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/nrbf/stream_reader.hpp"
#include "data/nrbf/stream_writer.hpp"
#include "data/settings_format.hpp"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::span<const uint8_t> bytes(data, size);
  auto read = gb::nrbf::StreamReader::Read(bytes);
  if (read.object) {
    // Whatever reads must write and read back to the same object.
    auto again = gb::nrbf::StreamReader::Read(gb::nrbf::StreamWriter::Write(*read.object));
    if (!again.object || again.object->members.size() != read.object->members.size()) __builtin_trap();
    for (std::size_t k = 0; k < read.object->members.size(); ++k)
      if (!(again.object->members[k].value == read.object->members[k].value)) __builtin_trap();
  }
  gb::SettingsFormat::Decode(bytes, nullptr);
  gb::CampaignFormat::Decode(bytes, nullptr);
  if (auto map = gb::MapFormat::Decode(bytes, nullptr)) {
    // A map that passed the read-back rules loads into the record.
    gb::MapData record;
    record.CopyFrom(*map);
    if (record.grounds.size() != static_cast<std::size_t>(record.sizeX * record.sizeY)) __builtin_trap();
  }
  return 0;
}
