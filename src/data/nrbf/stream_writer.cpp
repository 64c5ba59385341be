#include "data/nrbf/stream_writer.hpp"

#include <algorithm>
#include <array>
#include <bit>
#include <cstring>
#include <memory_resource>
#include <string>
#include <unordered_map>

#include "data/nrbf/record_type.hpp"
#include "data/nrbf/wire.hpp"

namespace gb::nrbf {
namespace {

// Bytes a text takes: its length, then its bytes.
std::size_t TextSize(std::string_view s) { return wire::TextLengthSize(s.size()) + s.size(); }

// A cursor into the output, sized up front by the writer's estimate: exact
// but for long string arrays, where each entry is counted as one byte
// (enough for any null run). A text in such an array asks for the rest.
class Out {
 public:
  explicit Out(std::vector<uint8_t>* bytes = nullptr) : bytes_(bytes), p_(bytes ? bytes->data() : nullptr) {}

  // Makes room for `n` bytes more than the estimate.
  void Exceed(std::size_t n) {
    if (spare_ < n) {
      const std::size_t used = static_cast<std::size_t>(p_ - bytes_->data());
      const std::size_t grow = std::max(n - spare_, bytes_->size());
      bytes_->resize(bytes_->size() + grow);
      p_ = bytes_->data() + used;
      spare_ += grow;
    }
    spare_ -= n;
  }
  // Cuts the output to what was written.
  void Finish() { bytes_->resize(static_cast<std::size_t>(p_ - bytes_->data())); }

  void U8(uint8_t v) { *p_++ = v; }
  void Record(RecordType t) { U8(static_cast<uint8_t>(t)); }
  void I32(int32_t v) {
    wire::StoreU32(p_, static_cast<uint32_t>(v));
    p_ += 4;
  }
  void F32(float v) {
    uint32_t u;
    std::memcpy(&u, &v, sizeof u);
    I32(static_cast<int32_t>(u));
  }
  void Bytes(std::span<const uint8_t> b) {
    if (!b.empty()) std::memcpy(p_, b.data(), b.size());
    p_ += b.size();
  }
  void Text(std::string_view s) {
    p_ += wire::PutTextLength(p_, s.size());
    if (!s.empty()) std::memcpy(p_, s.data(), s.size());
    p_ += s.size();
  }
  void Ints(const std::vector<int32_t>& v) {
    if constexpr (std::endian::native == std::endian::little) {
      if (!v.empty()) std::memcpy(p_, v.data(), v.size() * 4);
      p_ += v.size() * 4;
    } else {
      for (int32_t x : v) I32(x);
    }
  }
  void Bools(const std::vector<bool>& v) {
    // By way of a small local block: a store into the output might alias
    // the vector's words and would force a reload of them for every bit.
    uint8_t block[64];
    auto bit = v.begin();
    for (std::size_t left = v.size(); left > 0;) {
      const std::size_t n = std::min(sizeof block, left);
      for (std::size_t j = 0; j < n; ++j, ++bit) block[j] = *bit ? 1 : 0;
      std::memcpy(p_, block, n);
      p_ += n;
      left -= n;
    }
  }

 private:
  std::vector<uint8_t>* bytes_;
  uint8_t* p_;
  std::size_t spare_ = 0;
};

// The ids of the texts written so far, by text: a short list searched in
// turn while there are few, a hash table once there are many.
class TextIds {
 public:
  explicit TextIds(std::pmr::memory_resource* arena) : few_(arena) { few_.reserve(kFew); }

  // 0 when `text` was not written yet.
  int32_t Find(std::string_view text) const {
    if (many_.empty()) {
      for (const auto& [t, id] : few_)
        if (t == text) return id;
      return 0;
    }
    auto it = many_.find(text);
    return it == many_.end() ? 0 : it->second;
  }
  void Add(std::string_view text, int32_t id) {
    if (many_.empty()) {
      if (few_.size() < kFew) {
        few_.emplace_back(text, id);
        return;
      }
      many_.insert(few_.begin(), few_.end());
    }
    many_.emplace(text, id);
  }

 private:
  static constexpr std::size_t kFew = 16;
  std::pmr::vector<std::pair<std::string_view, int32_t>> few_;
  std::unordered_map<std::string_view, int32_t> many_;
};

constexpr std::size_t kCountedEntries = 16;

std::size_t ValueSize(const FieldView& v) {
  switch (TypeOf(v)) {
    case ValueType::Int32:
    case ValueType::Single: return 4;
    case ValueType::Boolean: return 1;
    case ValueType::String: {
      const NullableString& s = *std::get<const NullableString*>(v);
      return s ? 5 + TextSize(*s) : 1;
    }
    case ValueType::Int32Array: {
      const IntArray& a = *std::get<const IntArray*>(v);
      return a ? 5 + 10 + 4 * a->size() : 1;
    }
    case ValueType::BooleanArray: {
      const BoolArray& a = *std::get<const BoolArray*>(v);
      return a ? 5 + 10 + a->size() : 1;
    }
    case ValueType::StringArray: {
      const TextArray& a = *std::get<const TextArray*>(v);
      if (!a) return 1;
      // A short array is counted in full. In a long one (mostly null in
      // our files) each entry counts one byte, enough for any null run,
      // sparing a pass over all the entries; its texts ask for the rest.
      std::size_t size = 5 + 9;
      if (a->size() > kCountedEntries) return size + a->size();
      for (const NullableString& s : *a) size += s ? 5 + TextSize(*s) : 1;
      return size;
    }
  }
  return 0;
}

class Writer {
 public:
  Writer() : texts_(&arena_), pending_(&arena_) {}

  std::vector<uint8_t> Run(const ClassLayout& layout, std::string_view libraryName,
                           std::span<const FieldView> values) {
    std::size_t bound = 17 + 5 + TextSize(libraryName) + 5 + layout.head().size() + 4 + 1;
    for (const FieldView& v : values) bound += ValueSize(v);
    std::vector<uint8_t> bytes(bound);
    out_ = Out(&bytes);

    out_.Record(RecordType::SerializedStreamHeader);
    out_.I32(1);   // root id
    out_.I32(-1);  // header id
    out_.I32(1);   // major version
    out_.I32(0);   // minor version

    out_.Record(RecordType::BinaryLibrary);
    out_.I32(kLibraryId);
    out_.Text(libraryName);

    out_.Record(RecordType::ClassWithMembersAndTypes);
    out_.I32(1);
    out_.Bytes(layout.head());
    out_.I32(kLibraryId);

    pending_.reserve(values.size());
    for (const FieldView& v : values) WriteMember(v);
    for (const PendingArray& a : pending_) WriteArray(a);

    out_.Record(RecordType::MessageEnd);
    out_.Finish();
    return bytes;
  }

 private:
  static constexpr int32_t kLibraryId = 2;

  struct PendingArray {
    int32_t id;
    FieldView value;
  };

  // A string where a record is expected: null, a reference to the same text
  // written earlier, or a new string record.
  void WriteString(const NullableString& s, bool uncounted) {
    if (!s) {
      out_.Record(RecordType::ObjectNull);
      return;
    }
    if (int32_t id = texts_.Find(*s)) {
      if (uncounted) out_.Exceed(4);
      out_.Record(RecordType::MemberReference);
      out_.I32(id);
      return;
    }
    int32_t id = nextId_++;
    texts_.Add(*s, id);
    if (uncounted) out_.Exceed(4 + TextSize(*s));
    out_.Record(RecordType::BinaryObjectString);
    out_.I32(id);
    out_.Text(*s);
  }

  void WriteMember(const FieldView& v) {
    switch (TypeOf(v)) {
      case ValueType::Int32: out_.I32(*std::get<const int32_t*>(v)); return;
      case ValueType::Boolean: out_.U8(*std::get<const bool*>(v) ? 1 : 0); return;
      case ValueType::Single: out_.F32(*std::get<const float*>(v)); return;
      case ValueType::String: WriteString(*std::get<const NullableString*>(v), false); return;
      case ValueType::Int32Array:
      case ValueType::BooleanArray:
      case ValueType::StringArray:
        if (IsNull(v)) {
          out_.Record(RecordType::ObjectNull);
          return;
        }
        pending_.push_back({nextId_, v});
        out_.Record(RecordType::MemberReference);
        out_.I32(nextId_++);
        return;
    }
  }

  static bool IsNull(const FieldView& v) {
    switch (TypeOf(v)) {
      case ValueType::Int32Array: return !*std::get<const IntArray*>(v);
      case ValueType::BooleanArray: return !*std::get<const BoolArray*>(v);
      case ValueType::StringArray: return !*std::get<const TextArray*>(v);
      default: return false;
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

  void ArrayHead(RecordType type, int32_t id, std::size_t length) {
    out_.Record(type);
    out_.I32(id);
    out_.I32(static_cast<int32_t>(length));
  }

  void WriteArray(const PendingArray& a) {
    switch (TypeOf(a.value)) {
      case ValueType::Int32Array: {
        const std::vector<int32_t>& v = **std::get<const IntArray*>(a.value);
        ArrayHead(RecordType::ArraySinglePrimitive, a.id, v.size());
        out_.U8(static_cast<uint8_t>(PrimitiveType::Int32));
        out_.Ints(v);
        return;
      }
      case ValueType::BooleanArray: {
        const std::vector<bool>& v = **std::get<const BoolArray*>(a.value);
        ArrayHead(RecordType::ArraySinglePrimitive, a.id, v.size());
        out_.U8(static_cast<uint8_t>(PrimitiveType::Boolean));
        out_.Bools(v);
        return;
      }
      case ValueType::StringArray: {
        const std::vector<NullableString>& v = **std::get<const TextArray*>(a.value);
        ArrayHead(RecordType::ArraySingleString, a.id, v.size());
        const bool counted = v.size() <= kCountedEntries;
        std::size_t run = 0;
        for (const NullableString& s : v) {
          if (!s) {
            ++run;
            continue;
          }
          if (run) WriteNullRun(run);
          run = 0;
          WriteString(s, !counted);
        }
        if (run) WriteNullRun(run);
        return;
      }
      default: return;
    }
  }

  // Room for the text list and the pending arrays of a record of ours, so
  // that a write allocates nothing but its output.
  std::array<std::byte, 2048> buffer_;
  std::pmr::monotonic_buffer_resource arena_{buffer_.data(), buffer_.size()};
  Out out_;
  int32_t nextId_ = 3;
  TextIds texts_;
  std::pmr::vector<PendingArray> pending_;
};

}  // namespace

std::vector<uint8_t> StreamWriter::Write(const ClassLayout& layout, std::string_view libraryName,
                                         std::span<const FieldView> values) {
  if (values.size() != layout.members().size()) return {};
  return Writer().Run(layout, libraryName, values);
}

std::vector<uint8_t> StreamWriter::Write(const ClassObject& object) {
  std::vector<MemberShape> members;
  std::vector<FieldView> values;
  members.reserve(object.members.size());
  values.reserve(object.members.size());
  for (const Member& m : object.members) {
    members.push_back({m.name, m.value.type});
    values.push_back(ViewOf(m.value));
  }
  return Write(ClassLayout(object.className, std::move(members)), object.libraryName, values);
}

}  // namespace gb::nrbf
