// Fuzz entry for the save-file readers: any bytes must read as an object or
// as none with a reason, never crash, hang or allocate without bound.
// Wherever the exact-layout reader takes a stream as one of our records,
// the general reader must read the very same record from it; and every
// record that reads back must write out in the exact layout again.

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <span>

#include "data/campaign_format.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/nrbf/stream_reader.hpp"
#include "data/nrbf/stream_writer.hpp"
#include "data/settings_format.hpp"
#include "data/stored_format.hpp"

namespace {

// How many inputs each record's exact path took, told at exit so that a
// fuzzing run shows how much of it reached the comparison.
struct Counts {
  std::size_t inputs = 0;
  std::size_t exact = 0;
  std::size_t general = 0;
  ~Counts() {
    std::fprintf(stderr, "records: %zu inputs, %zu read on the exact path, %zu by the general reader\n", inputs,
                 exact, general);
  }
};
Counts counts;

template <class Format>
void CheckRecord(std::span<const uint8_t> bytes) {
  auto exact = gb::ReadStoredExact<Format>(bytes);
  auto general = gb::ReadStoredGeneral<Format>(bytes, nullptr);
  if (exact) {
    ++counts.exact;
    if (!general || exact->Encode() != general->Encode()) __builtin_trap();
  }
  if (general) {
    ++counts.general;
    const auto bytesAgain = general->Encode();
    auto again = gb::ReadStoredExact<Format>(bytesAgain);
    if (!again || again->Encode() != bytesAgain) __builtin_trap();
  }
  Format::Decode(bytes, nullptr);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  std::span<const uint8_t> bytes(data, size);
  ++counts.inputs;
  auto read = gb::nrbf::StreamReader::Read(bytes);
  if (read.object) {
    // Whatever reads must write and read back to the same object.
    auto again = gb::nrbf::StreamReader::Read(gb::nrbf::StreamWriter::Write(*read.object));
    if (!again.object || again.object->members.size() != read.object->members.size()) __builtin_trap();
    for (std::size_t k = 0; k < read.object->members.size(); ++k)
      if (!(again.object->members[k].value == read.object->members[k].value)) __builtin_trap();
  }
  CheckRecord<gb::SettingsFormat>(bytes);
  CheckRecord<gb::CampaignFormat>(bytes);
  CheckRecord<gb::MapFormat>(bytes);
  if (auto map = gb::MapFormat::Decode(bytes, nullptr)) {
    // A map that passed the read-back rules loads into the record.
    gb::MapData record;
    record.CopyFrom(*map);
    if (record.grounds.size() != static_cast<std::size_t>(record.sizeX * record.sizeY)) __builtin_trap();
  }
  return 0;
}
