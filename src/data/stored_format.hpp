#pragma once
// What the three stored records share: each lists its stored members once,
// in stored order, as a table of fields (`Format::Fields()`), and all the
// rest follows from that table: the member shapes, the copies to and from a
// ClassObject, and the codec.
//
// Decoding tries the exact layout our writer (and .NET's) emits first,
// straight into the record's fields; a stream in any other form goes to the
// general reader and is taken by member name. Either way the record is then
// held to its read-back rules.

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <type_traits>
#include <vector>

#include "data/nrbf/class_layout.hpp"
#include "data/nrbf/class_object.hpp"
#include "data/nrbf/exact_reader.hpp"
#include "data/nrbf/fields.hpp"
#include "data/nrbf/stream_reader.hpp"
#include "data/nrbf/stream_writer.hpp"
#include "data/save_library.hpp"

namespace gb {

template <class Format>
inline constexpr std::size_t kFieldCount = std::tuple_size_v<std::remove_cvref_t<decltype(Format::Fields())>>;

template <class Format>
std::vector<nrbf::MemberShape> StoredMembers() {
  std::vector<nrbf::MemberShape> out;
  for (const auto& f : Format::Fields()) out.push_back({f.name(), f.type()});
  return out;
}

template <class Format>
nrbf::ClassObject StoredToObject(const Format& record) {
  nrbf::ClassObject o;
  o.className = Format::kClassName;
  o.libraryName = kSaveLibraryName;
  for (const auto& f : Format::Fields()) o.Add(std::string(f.name()), nrbf::ValueOf(f.In(record)));
  return o;
}

template <class Format>
std::optional<Format> StoredFromObject(const nrbf::ClassObject& o, std::string* why) {
  std::string shape = nrbf::CheckShape(o, Format::kClassName, Format::Members());
  if (!shape.empty()) {
    if (why) *why = shape;
    return std::nullopt;
  }
  Format record;
  for (const auto& f : Format::Fields()) nrbf::Assign(f.In(record), *o.Find(f.name()));
  return record;
}

template <class Format>
const nrbf::ClassLayout& StoredLayout() {
  static const nrbf::ClassLayout layout(Format::kClassName, Format::Members());
  return layout;
}

template <class Format>
std::vector<uint8_t> EncodeStored(const Format& record) {
  std::array<nrbf::FieldView, kFieldCount<Format>> values;
  for (std::size_t k = 0; k < values.size(); ++k) values[k] = Format::Fields()[k].In(record);
  return nrbf::StreamWriter::Write(StoredLayout<Format>(), kSaveLibraryName, values);
}

// The record when `bytes` hold it in the exact layout; none otherwise,
// which does not mean the stream is bad.
template <class Format>
std::optional<Format> ReadStoredExact(std::span<const uint8_t> bytes) {
  std::optional<Format> record(std::in_place);
  std::array<nrbf::FieldPtr, kFieldCount<Format>> fields;
  for (std::size_t k = 0; k < fields.size(); ++k) fields[k] = Format::Fields()[k].In(*record);
  if (!nrbf::ReadExactLayout(bytes, StoredLayout<Format>(), fields)) record.reset();
  return record;
}

// The record read by the general reader, members taken by name.
template <class Format>
std::optional<Format> ReadStoredGeneral(std::span<const uint8_t> bytes, std::string* why) {
  auto read = nrbf::StreamReader::Read(bytes);
  if (!read.object) {
    if (why) *why = read.error;
    return std::nullopt;
  }
  return Format::FromObject(*read.object, why);
}

template <class Format>
std::optional<Format> DecodeStored(std::span<const uint8_t> bytes, std::string* why) {
  auto f = ReadStoredExact<Format>(bytes);
  if (!f) f = ReadStoredGeneral<Format>(bytes, why);
  if (!f) return std::nullopt;
  if constexpr (requires { f->ReadBackError(); }) {
    std::string bad = f->ReadBackError();
    if (!bad.empty()) {
      if (why) *why = bad;
      return std::nullopt;
    }
  }
  return f;
}

}  // namespace gb
