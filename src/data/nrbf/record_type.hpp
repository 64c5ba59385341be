#pragma once
// Record, binary and primitive type numbers of the binary serialization
// stream, the subset our files use or a .NET writer may emit for them.

#include <cstdint>

namespace gb::nrbf {

enum class RecordType : uint8_t {
  SerializedStreamHeader = 0,
  ClassWithMembersAndTypes = 5,
  BinaryObjectString = 6,
  MemberReference = 9,
  ObjectNull = 10,
  MessageEnd = 11,
  BinaryLibrary = 12,
  ObjectNullMultiple256 = 13,
  ObjectNullMultiple = 14,
  ArraySinglePrimitive = 15,
  ArraySingleString = 17,
};

enum class BinaryType : uint8_t {
  Primitive = 0,
  String = 1,
  Object = 2,
  SystemClass = 3,
  Class = 4,
  ObjectArray = 5,
  StringArray = 6,
  PrimitiveArray = 7,
};

enum class PrimitiveType : uint8_t {
  Boolean = 1,
  Int32 = 8,
  Single = 11,
};

}  // namespace gb::nrbf
