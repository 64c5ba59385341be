/*
 * Reads a .NET binary stream straight into the caller's fields, provided it follows one fixed
 * layout: header, class record with the expected head bytes, member values, then the arrays the
 * members refer to, and the end record. Texts and arrays enter a table by id as they are met,
 * which resolves later references and counts the arrays still to come. Anything different throws
 * OtherLayout, which the entry point turns into false.
 */
#include "data/nrbf/exact_reader.hpp"

#include <algorithm>
#include <array>
#include <iterator>
#include <cstring>
#include <memory_resource>
#include <new>

#include "data/nrbf/record_type.hpp"
#include "data/nrbf/stream_reader.hpp"
#include "data/nrbf/wire.hpp"

namespace gb::nrbf {

namespace {

// Thrown at the first thing that leaves the exact layout.
struct OtherLayout {};
// Being noreturn, it can end a branch that would otherwise have to produce a value.
[[noreturn]] void Other() { throw OtherLayout{}; }

constexpr uint8_t Byte(RecordType t) { return static_cast<uint8_t>(t); }

// Packed little-endian ints read where they stand, so that an int array is
// built in one pass over the stream (a sized vector is filled with zeros
// first).
class PackedInts {
 public:
  using iterator_category = std::random_access_iterator_tag;
  using value_type = int32_t;
  using difference_type = std::ptrdiff_t;
  using pointer = const int32_t*;
  using reference = int32_t;

  explicit PackedInts(const uint8_t* p) : p_(p) {}
  // Decoded from bytes, because an array in the stream need not start at a multiple of four.
  int32_t operator*() const { return wire::LoadI32(p_); }
  int32_t operator[](difference_type k) const { return wire::LoadI32(p_ + 4 * k); }
  PackedInts& operator++() {
    p_ += 4;
    return *this;
  }
  PackedInts operator++(int) {
    PackedInts old = *this;
    p_ += 4;
    return old;
  }
  PackedInts& operator+=(difference_type k) {
    p_ += 4 * k;
    return *this;
  }
  PackedInts operator+(difference_type k) const { return PackedInts(p_ + 4 * k); }
  // Counted in ints, not bytes. With random access the vector learns its length from this and
  // allocates once.
  difference_type operator-(const PackedInts& o) const { return (p_ - o.p_) / 4; }
  auto operator<=>(const PackedInts&) const = default;

 private:
  const uint8_t* p_;
};

class ExactReader {
 public:
  // Both limits follow from the size of the stream, so a short stream cannot expand into any
  // amount of memory through long runs of nulls or repeated references.
  ExactReader(std::span<const uint8_t> bytes, const ClassLayout& layout, std::span<const FieldPtr> fields)
      : start_(bytes.data()),
        p_(bytes.data()),
        end_(bytes.data() + bytes.size()),
        layout_(layout),
        fields_(fields),
        slotsLeft_(wire::SlotLimit(bytes.size())),
        textBudget_(wire::TextBudget(bytes.size())),
        objects_(&arena_),
        libraries_(&arena_) {
    // Both reservations come out of buffer_, so a file within these counts needs no heap memory
    // for its tables.
    objects_.reserve(kFewObjects);
    libraries_.reserve(kMaxLibraries);
  }

  void Run() {
    // One type byte and four ints. The int at offset 5 is not compared.
    Need(17);
    if (p_[0] != Byte(RecordType::SerializedStreamHeader) || wire::LoadI32(p_ + 1) != kRootId ||
        wire::LoadI32(p_ + 9) != 1 || wire::LoadI32(p_ + 13) != 0)
      Other();
    p_ += 17;
    if (RecordAfterLibraries() != Byte(RecordType::ClassWithMembersAndTypes) || I32() != kRootId) Other();
    std::span<const uint8_t> head = layout_.head();
    Need(head.size());
    if (std::memcmp(p_, head.data(), head.size()) != 0) Other();
    p_ += head.size();
    // Checked only at the end, since library records may also stand between the arrays.
    int32_t classLibrary = I32();
    // All member values come first; each array that is not null raises pending_, and the loop
    // below reads records until every one has arrived.
    for (std::size_t k = 0; k < fields_.size(); ++k) Member(k);
    while (pending_ > 0) Array(RecordAfterLibraries());
    if (U8() != Byte(RecordType::MessageEnd) || left() != 0) Other();
    if (std::find(libraries_.begin(), libraries_.end(), classLibrary) == libraries_.end()) Other();
  }

 private:
  static constexpr int32_t kRootId = 1;
  // Texts and arrays share one numbering without gaps, so id 5 is at index 2 of objects_.
  static constexpr int32_t kFirstId = 3;
  // Cannot be mistaken for a member, whose index is never negative.
  static constexpr int32_t kText = -1;
  // Enough for every record of ours but a progress file full of names.
  static constexpr std::size_t kFewObjects = 48;
  // More are legal, but no writer of ours or .NET's puts them there.
  static constexpr std::size_t kMaxLibraries = 4;

  // An object met so far, at index id - 3: a text (where its bytes are) or
  // an array (the member that refers to it).
  struct Object {
    std::size_t offset;
    std::size_t length;
    int32_t member;
    // Set once the array's record is read, so that a second record with the same id is refused.
    // Stays false for texts.
    bool filled;
  };

  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
  void Need(std::size_t n) const {
    if (left() < n) Other();
  }
  uint8_t U8() {
    Need(1);
    return *p_++;
  }
  int32_t I32() {
    Need(4);
    int32_t v = wire::LoadI32(p_);
    p_ += 4;
    return v;
  }
  float F32() {
    Need(4);
    float v = wire::LoadF32(p_);
    p_ += 4;
    return v;
  }
  bool Bool() {
    uint8_t b = U8();
    // Another byte would be lost in a bool, so it counts as a different layout.
    if (b > 1) Other();
    return b == 1;
  }
  bool IsNextId(int32_t id) const {
    // Widened to 64 bits so that the sum cannot overflow.
    return static_cast<int64_t>(id) == kFirstId + static_cast<int64_t>(objects_.size());
  }
  // The object a reference names, which must have been met already.
  Object& Known(int32_t id) {
    if (id < kFirstId || static_cast<int64_t>(id) - kFirstId >= static_cast<int64_t>(objects_.size())) Other();
    return objects_[static_cast<std::size_t>(id - kFirstId)];
  }

  // A text's length and bytes, checked.
  std::string_view NewText() {
    uint32_t length;
    // The length is compared with the bytes left before a view is made. The view points into the
    // stream and copies nothing.
    if (wire::ReadTextLength(p_, end_, length) != wire::LengthRead::Ok || length > left()) Other();
    std::string_view s(reinterpret_cast<const char*>(p_), length);
    p_ += length;
    if (!IsValidUtf8(s)) Other();
    return s;
  }

  // The next record's type, library records before it taken in passing.
  uint8_t RecordAfterLibraries() {
    uint8_t type = U8();
    while (type == Byte(RecordType::BinaryLibrary)) {
      int32_t id = I32();
      NewText();
      // Refuses a fifth library and an id used twice.
      if (libraries_.size() == kMaxLibraries || std::find(libraries_.begin(), libraries_.end(), id) != libraries_.end())
        Other();
      libraries_.push_back(id);
      type = U8();
    }
    return type;
  }

  // A string record (its type byte read): a new string or a reference to
  // one met before. What it hands out counts against the text budget.
  std::string_view Text(uint8_t type) {
    std::string_view s;
    if (type == Byte(RecordType::BinaryObjectString)) {
      if (!IsNextId(I32())) Other();
      s = NewText();
      // Stored as an offset, so that later references find the same bytes without a copy.
      objects_.push_back({static_cast<std::size_t>(reinterpret_cast<const uint8_t*>(s.data()) - start_), s.size(),
                          kText, false});
    } else if (type == Byte(RecordType::MemberReference)) {
      const Object& o = Known(I32());
      // An id that belongs to an array cannot stand for a text.
      if (o.member != kText) Other();
      s = std::string_view(reinterpret_cast<const char*>(start_ + o.offset), o.length);
    } else {
      Other();
    }
    // References count again, because each use makes a new copy in a field. The subtraction stops
    // at 0, and a text that uses up the budget is refused: with 10 left, 9 bytes pass and 10 do
    // not.
    textBudget_ -= std::min(textBudget_, s.size());
    if (textBudget_ == 0 && !s.empty()) Other();
    return s;
  }

  void Member(std::size_t k) {
    const FieldPtr& f = fields_[k];
    switch (TypeOf(f)) {
      case ValueType::Int32: *std::get<int32_t*>(f) = I32(); return;
      case ValueType::Boolean: *std::get<bool*>(f) = Bool(); return;
      case ValueType::Single: *std::get<float*>(f) = F32(); return;
      case ValueType::String: {
        NullableString& s = *std::get<NullableString*>(f);
        uint8_t type = U8();
        if (type == Byte(RecordType::ObjectNull)) {
          s.reset();
        } else {
          std::string_view text = Text(type);
          s.emplace(text.data(), text.size());
        }
        return;
      }
      // Cleared first, so that a null in the stream replaces whatever the field held before.
      case ValueType::Int32Array: std::get<IntArray*>(f)->reset(); break;
      case ValueType::BooleanArray: std::get<BoolArray*>(f)->reset(); break;
      case ValueType::StringArray: std::get<TextArray*>(f)->reset(); break;
    }
    // An array: null, or a reference to a new id, the array coming later.
    uint8_t type = U8();
    if (type == Byte(RecordType::ObjectNull)) return;
    // The id is read only when the type is right. As it has to be a new one, two members cannot
    // share an array.
    if (type != Byte(RecordType::MemberReference) || !IsNextId(I32())) Other();
    objects_.push_back({0, 0, static_cast<int32_t>(k), false});
    ++pending_;
  }

  // Arrays may come in any order; the id leads back to the member that announced it, and that
  // field's type must agree with the record.
  void Array(uint8_t type) {
    if (type != Byte(RecordType::ArraySinglePrimitive) && type != Byte(RecordType::ArraySingleString)) Other();
    Object& o = Known(I32());
    if (o.member == kText || o.filled) Other();
    // What is needed from o is taken before the contents are read, because Texts may add to
    // objects_ and move its entries.
    o.filled = true;
    --pending_;
    const FieldPtr& f = fields_[static_cast<std::size_t>(o.member)];
    int32_t rawLength = I32();
    // Has to come before the cast, which would turn a negative length into a huge one.
    if (rawLength < 0) Other();
    auto length = static_cast<std::size_t>(rawLength);
    if (type == Byte(RecordType::ArraySingleString)) {
      if (TypeOf(f) != ValueType::StringArray) Other();
      Texts(*std::get<TextArray*>(f), length);
      return;
    }
    uint8_t primitive = U8();
    if (TypeOf(f) == ValueType::Int32Array && primitive == static_cast<uint8_t>(PrimitiveType::Int32)) {
      Ints(*std::get<IntArray*>(f), length);
    } else if (TypeOf(f) == ValueType::BooleanArray && primitive == static_cast<uint8_t>(PrimitiveType::Boolean)) {
      Bools(*std::get<BoolArray*>(f), length);
    } else {
      Other();
    }
  }

  void Ints(IntArray& a, std::size_t length) {
    // Dividing avoids an overflow in length * 4. With 10 bytes left, at most 2 ints fit.
    if (length > left() / 4) Other();
    a.emplace(PackedInts(p_), PackedInts(p_ + 4 * length));
    p_ += length * 4;
  }

  void Bools(BoolArray& a, std::size_t length) {
    if (length > left()) Other();
    // Mostly false in our files: check them all at once, then set the few.
    uint8_t any = 0;
    // Bytes of 0 and 1 combine to at most 1, while a larger byte anywhere leaves a higher bit set.
    for (std::size_t k = 0; k < length; ++k) any |= p_[k];
    if (any > 1) Other();
    std::vector<bool>& v = a.emplace(length);
    if (any)
      for (std::size_t k = 0; k < length; ++k)
        if (p_[k]) v[k] = true;
    p_ += length;
  }

  void Texts(TextArray& a, std::size_t length) {
    // A run of nulls fills many slots from a few bytes, so the bytes left do not bound the length.
    // The allowance is shared by all text arrays in the stream.
    if (length > slotsLeft_) Other();
    slotsLeft_ -= length;
    std::vector<NullableString>& v = a.emplace();
    // Each single entry takes at least one byte, so reserving more would pay off only for runs of
    // nulls.
    v.reserve(std::min(length, left()));
    while (v.size() < length) {
      uint8_t type = U8();
      std::size_t nulls;
      if (type == Byte(RecordType::ObjectNull)) {
        v.emplace_back();
        continue;
      } else if (type == Byte(RecordType::ObjectNullMultiple256)) {
        nulls = U8();
      } else if (type == Byte(RecordType::ObjectNullMultiple)) {
        int32_t n = I32();
        if (n < 0) Other();
        nulls = static_cast<std::size_t>(n);
      } else {
        // Text also refuses record types that are neither a string nor a reference.
        std::string_view text = Text(type);
        v.emplace_back(std::in_place, text.data(), text.size());
        continue;
      }
      // An empty run is refused, as is one past the end: with 3 of 5 entries read, a run may cover
      // 2 at most.
      if (nulls == 0 || nulls > length - v.size()) Other();
      v.resize(v.size() + nulls);
    }
  }

  const uint8_t* start_;
  const uint8_t* p_;
  const uint8_t* end_;
  const ClassLayout& layout_;
  std::span<const FieldPtr> fields_;
  std::size_t slotsLeft_;
  std::size_t textBudget_;
  std::size_t pending_ = 0;
  // Room for both reservations and 64 bytes to spare for alignment. It and arena_ are declared
  // before the two vectors so that they are built first and destroyed last.
  std::array<std::byte, kFewObjects * sizeof(Object) + kMaxLibraries * sizeof(int32_t) + 64> buffer_;
  std::pmr::monotonic_buffer_resource arena_{buffer_.data(), buffer_.size()};
  std::pmr::vector<Object> objects_;
  std::pmr::vector<int32_t> libraries_;
};

}  // namespace

bool ReadExactLayout(std::span<const uint8_t> bytes, const ClassLayout& layout, std::span<const FieldPtr> fields) {
  const std::vector<MemberShape>& members = layout.members();
  // The types must agree before reading starts: std::get on the wrong alternative would throw an
  // exception that is not caught below.
  if (fields.size() != members.size()) return false;
  for (std::size_t k = 0; k < fields.size(); ++k)
    if (TypeOf(fields[k]) != members[k].type) return false;
  try {
    ExactReader(bytes, layout, fields).Run();
    return true;
  } catch (const OtherLayout&) {
  } catch (const std::bad_alloc&) {
  }
  // Running out of memory ends here too. Fields may be partly filled by then, so their contents
  // mean nothing after false.
  return false;
}

}  // namespace gb::nrbf
