#include "data/nrbf/stream_writer.hpp"

#include <cstring>
#include <map>
#include <string>

#include "data/nrbf/record_type.hpp"

namespace gb::nrbf {
namespace {

class Out {
 public:
  std::vector<uint8_t> bytes;

  void U8(uint8_t v) { bytes.push_back(v); }
  void Record(RecordType t) { U8(static_cast<uint8_t>(t)); }
  void I32(int32_t v) {
    uint32_t u = static_cast<uint32_t>(v);
    for (int k = 0; k < 4; ++k) U8(static_cast<uint8_t>(u >> (8 * k)));
  }
  void F32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    I32(static_cast<int32_t>(u));
  }
  void Text(const std::string& s) {
    uint64_t n = s.size();
    do {
      uint8_t b = n & 0x7f;
      n >>= 7;
      if (n) b |= 0x80;
      U8(b);
    } while (n);
    bytes.insert(bytes.end(), s.begin(), s.end());
  }
};

struct PendingArray {
  int32_t id;
  const Value* value;
};

class Writer {
 public:
  std::vector<uint8_t> Run(const ClassObject& object) {
    out_.Record(RecordType::SerializedStreamHeader);
    out_.I32(1);   // root id
    out_.I32(-1);  // header id
    out_.I32(1);   // major version
    out_.I32(0);   // minor version

    out_.Record(RecordType::BinaryLibrary);
    out_.I32(kLibraryId);
    out_.Text(object.libraryName);

    out_.Record(RecordType::ClassWithMembersAndTypes);
    out_.I32(1);
    out_.Text(object.className);
    out_.I32(static_cast<int32_t>(object.members.size()));
    for (const Member& m : object.members) out_.Text(m.name);
    for (const Member& m : object.members) out_.U8(static_cast<uint8_t>(BinaryTypeOf(m.value.type)));
    for (const Member& m : object.members) {
      switch (m.value.type) {
        case ValueType::Int32: out_.U8(static_cast<uint8_t>(PrimitiveType::Int32)); break;
        case ValueType::Boolean: out_.U8(static_cast<uint8_t>(PrimitiveType::Boolean)); break;
        case ValueType::Single: out_.U8(static_cast<uint8_t>(PrimitiveType::Single)); break;
        case ValueType::Int32Array: out_.U8(static_cast<uint8_t>(PrimitiveType::Int32)); break;
        case ValueType::BooleanArray: out_.U8(static_cast<uint8_t>(PrimitiveType::Boolean)); break;
        case ValueType::String:
        case ValueType::StringArray: break;  // no additional information
      }
    }
    out_.I32(kLibraryId);

    for (const Member& m : object.members) WriteMember(m.value);
    for (const PendingArray& a : pending_) WriteArray(a);

    out_.Record(RecordType::MessageEnd);
    return std::move(out_.bytes);
  }

 private:
  static constexpr int32_t kLibraryId = 2;

  static BinaryType BinaryTypeOf(ValueType t) {
    switch (t) {
      case ValueType::Int32:
      case ValueType::Boolean:
      case ValueType::Single: return BinaryType::Primitive;
      case ValueType::String: return BinaryType::String;
      case ValueType::Int32Array:
      case ValueType::BooleanArray: return BinaryType::PrimitiveArray;
      case ValueType::StringArray: return BinaryType::StringArray;
    }
    return BinaryType::Primitive;
  }

  // A string where a record is expected: null, a reference to the same text
  // written earlier, or a new string record.
  void WriteString(const NullableString& s) {
    if (!s) {
      out_.Record(RecordType::ObjectNull);
      return;
    }
    auto it = strings_.find(*s);
    if (it != strings_.end()) {
      out_.Record(RecordType::MemberReference);
      out_.I32(it->second);
      return;
    }
    int32_t id = nextId_++;
    strings_.emplace(*s, id);
    out_.Record(RecordType::BinaryObjectString);
    out_.I32(id);
    out_.Text(*s);
  }

  void WriteMember(const Value& v) {
    switch (v.type) {
      case ValueType::Int32: out_.I32(v.i); return;
      case ValueType::Boolean: out_.U8(v.b ? 1 : 0); return;
      case ValueType::Single: out_.F32(v.f); return;
      case ValueType::String: WriteString(v.s); return;
      case ValueType::Int32Array:
      case ValueType::BooleanArray:
      case ValueType::StringArray:
        if (v.isNull()) {
          out_.Record(RecordType::ObjectNull);
          return;
        }
        pending_.push_back({nextId_, &v});
        out_.Record(RecordType::MemberReference);
        out_.I32(nextId_++);
        return;
    }
  }

  void WriteNullRun(std::size_t run) {
    if (run == 1) {
      out_.Record(RecordType::ObjectNull);
    } else if (run < 256) {
      out_.Record(RecordType::ObjectNullMultiple256);
      out_.U8(static_cast<uint8_t>(run));
    } else {
      out_.Record(RecordType::ObjectNullMultiple);
      out_.I32(static_cast<int32_t>(run));
    }
  }

  void WriteArray(const PendingArray& a) {
    const Value& v = *a.value;
    if (v.type == ValueType::Int32Array) {
      out_.Record(RecordType::ArraySinglePrimitive);
      out_.I32(a.id);
      out_.I32(static_cast<int32_t>(v.ints->size()));
      out_.U8(static_cast<uint8_t>(PrimitiveType::Int32));
      for (int32_t x : *v.ints) out_.I32(x);
    } else if (v.type == ValueType::BooleanArray) {
      out_.Record(RecordType::ArraySinglePrimitive);
      out_.I32(a.id);
      out_.I32(static_cast<int32_t>(v.bools->size()));
      out_.U8(static_cast<uint8_t>(PrimitiveType::Boolean));
      for (bool x : *v.bools) out_.U8(x ? 1 : 0);
    } else {
      out_.Record(RecordType::ArraySingleString);
      out_.I32(a.id);
      out_.I32(static_cast<int32_t>(v.strings->size()));
      std::size_t run = 0;
      for (const NullableString& s : *v.strings) {
        if (!s) {
          ++run;
          continue;
        }
        if (run) WriteNullRun(run);
        run = 0;
        WriteString(s);
      }
      if (run) WriteNullRun(run);
    }
  }

  Out out_;
  int32_t nextId_ = 3;
  std::map<std::string, int32_t> strings_;
  std::vector<PendingArray> pending_;
};

}  // namespace

std::vector<uint8_t> StreamWriter::Write(const ClassObject& object) { return Writer().Run(object); }

}  // namespace gb::nrbf
