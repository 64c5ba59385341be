/*
 * Turns a serialization stream into a ClassObject in two phases. Parser first walks the records
 * once, filing each string, array and class under its id and keeping the links between them as
 * unresolved ids. After the message end, Resolve starts at the root id, follows the root's links
 * and copies names, texts and arrays into the result. Any fault throws ReadError, which Read turns
 * into an error text, so no caller sees a partly built object. A Parser serves a single run, since
 * its position, tables and counters are not reset.
 */
#include "data/nrbf/stream_reader.hpp"

#include <algorithm>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <variant>

#include "data/nrbf/record_type.hpp"
#include "data/nrbf/wire.hpp"

namespace gb::nrbf {

// Decodes each sequence to its code point and then checks the range. For E2 82 AC, `cp` goes from
// 0x02 to 0x82 to 0x20AC, which passes.
bool IsValidUtf8(std::string_view text) {
  const auto* p = reinterpret_cast<const unsigned char*>(text.data());
  const auto* end = p + text.size();
  while (p < end) {
    // Plain ASCII, eight bytes at a time.
    while (end - p >= 8) {
      uint64_t word;
      std::memcpy(&word, p, sizeof word);
      // The mask tests the top bit of all eight bytes at once, so byte order does not matter. On a
      // hit the outer loop takes one character and then tries whole words again.
      if (word & 0x8080808080808080u) break;
      p += 8;
    }
    if (p == end) break;
    unsigned c = *p++;
    if (c < 0x80) continue;
    int extra;
    unsigned cp;
    // C0 and C1 could only begin overlong two-byte forms, so they are turned down here and the
    // overlong test below needs only the longer forms.
    if (c >= 0xc2 && c <= 0xdf) {
      extra = 1;
      cp = c & 0x1f;
    } else if (c >= 0xe0 && c <= 0xef) {
      extra = 2;
      cp = c & 0x0f;
    } else if (c >= 0xf0 && c <= 0xf4) {
      extra = 3;
      cp = c & 0x07;
    } else {
      return false;
    }
    if (end - p < extra) return false;
    for (int k = 0; k < extra; ++k) {
      unsigned cc = *p++;
      if ((cc & 0xc0) != 0x80) return false;
      cp = (cp << 6) | (cc & 0x3f);
    }
    // E0 80 80 decodes to 0 and fails as overlong; ED A0 80 gives 0xD800, a surrogate; F4 90 80 80
    // gives 0x110000, just past the last code point.
    if ((extra == 2 && cp < 0x800) || (extra == 3 && cp < 0x10000)) return false;
    if (cp >= 0xd800 && cp <= 0xdfff) return false;
    if (cp > 0x10ffff) return false;
  }
  return true;
}

namespace {

struct ReadError {
  std::string why;
};

[[noreturn]] void Fail(std::string why) { throw ReadError{std::move(why)}; }

// A slot that may name an object: null, or an id to look up once the whole
// stream is read (a reference may point forward).
struct Ref {
  // True by default, so growing a list of refs adds nulls. Null runs in string arrays rely on
  // this.
  bool null = true;
  int32_t id = 0;
};

struct StringArray {
  std::vector<Ref> items;
};

struct MemberInfo {
  std::string name;
  BinaryType binaryType;
  PrimitiveType primitive = PrimitiveType::Int32;
};

// Both value lists get one slot per member, so a member's index fits either; the slot in the list
// that does not apply keeps its default.
struct RawClass {
  std::string name;
  int32_t libraryId = 0;
  std::vector<MemberInfo> members;
  std::vector<Value> primitives;  // for primitive members, by member index
  std::vector<Ref> refs;          // for the others, by member index
};

using RawObject =
    std::variant<std::string, std::vector<int32_t>, std::vector<bool>, StringArray, RawClass>;

class Parser {
 public:
  explicit Parser(std::span<const uint8_t> bytes) : data_(bytes) {}

  ClassObject Run() {
    if (U8() != static_cast<uint8_t>(RecordType::SerializedStreamHeader))
      Fail("the stream does not start with a header record");
    int32_t rootId = I32();
    I32();  // header id
    int32_t major = I32();
    int32_t minor = I32();
    if (major != 1 || minor != 0) Fail("unknown stream version");

    for (;;) {
      uint8_t type = U8();
      if (type == static_cast<uint8_t>(RecordType::MessageEnd)) break;
      Ref r = ObjectRecord(type, /*inArray=*/false);
      if (r.null) Fail("a null record stands outside any object");
      // A bare reference outside any object means nothing; keep going.
    }
    // A file is one stream: anything after its end is not ours to skip.
    if (left() == 1) Fail("1 byte follows the end of the stream");
    if (left() > 1) Fail(std::to_string(left()) + " bytes follow the end of the stream");
    return Resolve(rootId);
  }

 private:
  // Primitive reads; each checks the bytes left first.
  std::size_t left() const { return data_.size() - pos_; }
  // Every advance of `pos_` is checked first, so it never passes the end and `left()` cannot wrap
  // around.
  void Need(std::size_t n) const {
    if (left() < n) Fail("the stream ends too early");
  }
  uint8_t U8() {
    Need(1);
    return data_[pos_++];
  }
  int32_t I32() {
    Need(4);
    int32_t v = wire::LoadI32(data_.data() + pos_);
    pos_ += 4;
    return v;
  }
  float F32() {
    Need(4);
    float f = wire::LoadF32(data_.data() + pos_);
    pos_ += 4;
    return f;
  }
  bool Bool() {
    uint8_t b = U8();
    if (b > 1) Fail("a bool holds " + std::to_string(b));
    return b == 1;
  }
  std::string Text() {
    const uint8_t* p = data_.data() + pos_;
    uint32_t length = 0;
    switch (wire::ReadTextLength(p, data_.data() + data_.size(), length)) {
      case wire::LengthRead::Ok: break;
      case wire::LengthRead::StreamEnds: Fail("the stream ends too early");
      case wire::LengthRead::OverFiveBytes: Fail("a text length runs over five bytes");
      case wire::LengthRead::OutOfRange: Fail("a text length is out of range");
    }
    pos_ = static_cast<std::size_t>(p - data_.data());
    // Checked before the string is built, so a false length cannot cause a large allocation.
    if (length > left()) Fail("a text is longer than the rest of the stream");
    std::string s(reinterpret_cast<const char*>(data_.data() + pos_), length);
    pos_ += length;
    if (!IsValidUtf8(s)) Fail("a text is not valid UTF-8");
    return s;
  }
  // An element count, checked against the bytes that must follow.
  std::size_t Count(std::size_t minBytesEach) {
    int32_t n = I32();
    if (n < 0) Fail("a negative length");
    auto count = static_cast<std::size_t>(n);
    // Dividing instead of multiplying rules out overflow. With 11 bytes left and 2 per element, 5
    // elements pass and 6 fail.
    if (minBytesEach && count > left() / minBytesEach) Fail("a length is larger than the stream");
    return count;
  }

  // Objects are filed once read in full, so a nested one enters the table before the class around
  // it. A repeated id fails instead of replacing the first object.
  void Store(int32_t id, RawObject object) {
    if (!objects_.emplace(id, std::move(object)).second)
      Fail("object id " + std::to_string(id) + " is used twice");
  }

  void Library() {
    int32_t id = I32();
    std::string name = Text();
    if (!libraries_.emplace(id, std::move(name)).second)
      Fail("library id " + std::to_string(id) + " is used twice");
  }

  // Reads the record of type `type` (its type byte already read). Returns
  // what a member or array slot holding it refers to. Library records in
  // front of it are taken in passing.
  Ref ObjectRecord(uint8_t type, bool inArray) {
    // The record after the libraries is the one returned, so a library directly before the message
    // end fails below.
    while (type == static_cast<uint8_t>(RecordType::BinaryLibrary)) {
      Library();
      type = U8();
    }
    switch (static_cast<RecordType>(type)) {
      case RecordType::ObjectNull: return Ref{};
      // The id is not looked up yet because its object may come later in the stream; Lookup checks
      // it during Resolve.
      case RecordType::MemberReference: {
        int32_t id = I32();
        return Ref{false, id};
      }
      // An inline string is filed like any other and its slot gets a plain id, so Resolve need not
      // tell inline strings from references.
      case RecordType::BinaryObjectString: {
        int32_t id = I32();
        Store(id, Text());
        return Ref{false, id};
      }
      case RecordType::ArraySinglePrimitive:
      case RecordType::ArraySingleString:
      case RecordType::ClassWithMembersAndTypes: {
        if (inArray) Fail("an array holds something other than strings");
        if (type == static_cast<uint8_t>(RecordType::ClassWithMembersAndTypes)) return Class();
        if (type == static_cast<uint8_t>(RecordType::ArraySinglePrimitive)) return PrimitiveArray();
        return StringArrayRecord();
      }
      case RecordType::MessageEnd: Fail("the stream ends inside an object");
      // Null runs end up here too when they stand outside a string array; StringArrayRecord reads
      // them itself.
      default: Fail("record type " + std::to_string(type) + " is not supported");
    }
  }

  Ref PrimitiveArray() {
    int32_t id = I32();
    int32_t rawLength = I32();
    if (rawLength < 0) Fail("a negative length");
    auto length = static_cast<std::size_t>(rawLength);
    uint8_t prim = U8();
    if (prim == static_cast<uint8_t>(PrimitiveType::Int32)) {
      // The length comes before the element type, so it can be checked against the bytes left only
      // now: 3 ints need 12 bytes, 3 bools need 3.
      if (length > left() / 4) Fail("a length is larger than the stream");
      std::vector<int32_t> v(length);
      for (auto& x : v) x = I32();
      Store(id, std::move(v));
    } else if (prim == static_cast<uint8_t>(PrimitiveType::Boolean)) {
      if (length > left()) Fail("a length is larger than the stream");
      std::vector<bool> v(length);
      for (std::size_t k = 0; k < length; ++k) v[k] = Bool();
      Store(id, std::move(v));
    } else {
      Fail("arrays of primitive type " + std::to_string(prim) + " are not supported");
    }
    return Ref{false, id};
  }

  Ref StringArrayRecord() {
    int32_t id = I32();
    int32_t rawLength = I32();
    if (rawLength < 0) Fail("a negative length");
    auto length = static_cast<std::size_t>(rawLength);
    // A null run of five bytes can stand for millions of entries, so the bytes left cannot bound
    // the length. The limit covers all string arrays of the stream together; `slotsUsed_` grows
    // only after this test and so never exceeds it.
    if (length > wire::SlotLimit(data_.size()) - slotsUsed_)
      Fail("a string array is larger than the stream can justify");
    slotsUsed_ += length;
    StringArray a;
    // An entry outside a null run takes at least one byte, so reserving more than the bytes left
    // would trust the length before any run has backed it.
    a.items.reserve(std::min(length, left()));
    while (a.items.size() < length) {
      uint8_t type = U8();
      std::size_t nulls = 0;
      if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple256)) {
        nulls = U8();
      } else if (type == static_cast<uint8_t>(RecordType::ObjectNullMultiple)) {
        int32_t n = I32();
        if (n < 0) Fail("a negative null count");
        nulls = static_cast<std::size_t>(n);
      } else {
        a.items.push_back(ObjectRecord(type, /*inArray=*/true));
        continue;
      }
      // A run must add at least one entry and stay inside the array: with 5 slots and 3 filled, a
      // run of 2 fits and a run of 3 fails.
      if (nulls == 0 || nulls > length - a.items.size()) Fail("a null run does not fit its array");
      a.items.resize(a.items.size() + nulls);
    }
    Store(id, std::move(a));
    return Ref{false, id};
  }

  Ref Class() {
    // Only a class in a member slot nests, and our records never do; a
    // deep nest is an attack on the stack.
    if (++depth_ > kMaxDepth) Fail("objects nest too deep");
    RawClass c;
    int32_t id = I32();
    c.name = Text();
    // Each member needs at least a name length byte and a type byte.
    std::size_t count = Count(2);
    c.members.resize(count);
    // The stream holds all names, then all binary types, then the extra type bytes, so these
    // passes cannot be merged.
    for (auto& m : c.members) m.name = Text();
    for (auto& m : c.members) {
      uint8_t t = U8();
      if (t > static_cast<uint8_t>(BinaryType::PrimitiveArray)) Fail("unknown binary type");
      m.binaryType = static_cast<BinaryType>(t);
    }
    for (auto& m : c.members) {
      switch (m.binaryType) {
        case BinaryType::Primitive:
        case BinaryType::PrimitiveArray: {
          uint8_t p = U8();
          // Single is accepted for a plain member but not for an array, matching what
          // PrimitiveArray can read.
          bool ok = p == static_cast<uint8_t>(PrimitiveType::Int32) ||
                    p == static_cast<uint8_t>(PrimitiveType::Boolean) ||
                    (p == static_cast<uint8_t>(PrimitiveType::Single) && m.binaryType == BinaryType::Primitive);
          if (!ok) Fail("member " + m.name + " has an unsupported primitive type");
          m.primitive = static_cast<PrimitiveType>(p);
          break;
        }
        case BinaryType::String:
        case BinaryType::StringArray: break;
        default: Fail("member " + m.name + " has an unsupported type");
      }
    }
    c.libraryId = I32();
    c.primitives.resize(count);
    c.refs.resize(count);
    for (std::size_t k = 0; k < count; ++k) {
      const MemberInfo& m = c.members[k];
      if (m.binaryType == BinaryType::Primitive) {
        switch (m.primitive) {
          case PrimitiveType::Int32: c.primitives[k] = Value::Int(I32()); break;
          case PrimitiveType::Boolean: c.primitives[k] = Value::Bool(Bool()); break;
          case PrimitiveType::Single: c.primitives[k] = Value::Float(F32()); break;
        }
      } else {
        // The record is not compared with the declared member type here. A mismatch shows up in
        // Lookup, and only for members of the root class.
        c.refs[k] = ObjectRecord(U8(), /*inArray=*/false);
      }
    }
    Store(id, std::move(c));
    // A failure skips this, which does not matter because the exception ends the parse.
    --depth_;
    return Ref{false, id};
  }

  template <class T>
  const T& Lookup(int32_t id, const char* what) const {
    auto it = objects_.find(id);
    if (it == objects_.end()) Fail("a reference to object " + std::to_string(id) + " leads nowhere");
    const T* t = std::get_if<T>(&it->second);
    if (!t) Fail(std::string("object ") + std::to_string(id) + " is not " + what);
    return *t;
  }

  // Every text handed out counts against the text budget.
  NullableString ResolveText(const Ref& r) {
    if (r.null) return std::nullopt;
    const std::string& s = Lookup<std::string>(r.id, "a string");
    textBudget_ -= std::min(textBudget_, s.size());
    if (textBudget_ == 0 && !s.empty()) Fail("shared texts add up to more than the stream can justify");
    return s;
  }

  ClassObject Resolve(int32_t rootId) {
    // Must come before the first ResolveText: the budget starts at zero, which would fail any
    // non-empty text.
    textBudget_ = wire::TextBudget(data_.size());
    std::unordered_set<std::string> seen;
    const RawClass& c = Lookup<RawClass>(rootId, "an object of a class");
    ClassObject out;
    out.className = c.name;
    // Looked up here and not in Class, because the library record may follow the class that names
    // it.
    auto lib = libraries_.find(c.libraryId);
    if (lib == libraries_.end()) Fail("the class names a library the stream does not hold");
    out.libraryName = lib->second;
    for (std::size_t k = 0; k < c.members.size(); ++k) {
      const MemberInfo& m = c.members[k];
      const Ref& r = c.refs[k];
      Value v;
      switch (m.binaryType) {
        case BinaryType::Primitive: v = c.primitives[k]; break;
        case BinaryType::String:
          v = Value::Str(ResolveText(r));
          break;
        case BinaryType::PrimitiveArray:
          if (m.primitive == PrimitiveType::Int32) {
            v = Value::Ints(r.null ? std::nullopt
                                   : std::optional{Lookup<std::vector<int32_t>>(r.id, "an int array")});
          } else {
            v = Value::Bools(r.null ? std::nullopt
                                    : std::optional{Lookup<std::vector<bool>>(r.id, "a bool array")});
          }
          break;
        case BinaryType::StringArray:
          // A null array stays distinct from an empty one, which yields a list with no entries.
          if (r.null) {
            v = Value::Strings(std::nullopt);
          } else {
            const StringArray& a = Lookup<StringArray>(r.id, "a string array");
            std::vector<NullableString> items;
            items.reserve(a.items.size());
            for (const Ref& e : a.items)
              items.push_back(ResolveText(e));
            v = Value::Strings(std::move(items));
          }
          break;
        default: Fail("unsupported member");
      }
      if (!seen.insert(m.name).second) Fail("member " + m.name + " appears twice");
      out.Add(m.name, std::move(v));
    }
    return out;
  }

  // Not owned: the caller's bytes must stay alive while the Parser runs.
  std::span<const uint8_t> data_;
  std::size_t pos_ = 0;
  std::size_t slotsUsed_ = 0;
  std::size_t textBudget_ = 0;
  int depth_ = 0;
  static constexpr int kMaxDepth = 8;
  std::unordered_map<int32_t, RawObject> objects_;
  std::unordered_map<int32_t, std::string> libraries_;
};

}  // namespace

StreamReader::Result StreamReader::Read(std::span<const uint8_t> bytes) {
  Result result;
  try {
    // The object is set only if Run returns, so after a failure it stays empty and `error` says
    // why.
    result.object = Parser(bytes).Run();
  } catch (const ReadError& e) {
    result.error = e.why;
  } catch (const std::bad_alloc&) {
    result.error = "out of memory";
  }
  return result;
}

}  // namespace gb::nrbf
