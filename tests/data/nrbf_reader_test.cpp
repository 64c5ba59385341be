// The reader: record forms a .NET writer may use, and damaged or hostile
// streams, which must fail cleanly with a reason.

#include <gtest/gtest.h>

#include "data/nrbf/stream_reader.hpp"
#include "data/nrbf/stream_writer.hpp"
#include "stream_bytes.hpp"

namespace gb::nrbf {
namespace {

using gb::testing::Bytes;

// class T (id 1) with members i:int, s:string, a:string array
Bytes ClassHead(int32_t id = 1) {
  // Record 5 is a class: id, name, member count and names, then one type byte per member (0
  // primitive, 1 string, 6 string array). Only the primitive needs the extra byte 8, for int32.
  // The closing 2 must be the id of a library record already in the stream.
  Bytes x;
  x.u8(5).i32(id).str("T").i32(3).str("i").str("s").str("a").raw({0, 1, 6}).u8(8).i32(2);
  return x;
}

// The first argument is taken by value, so joining leaves the caller's bytes as they were.
Bytes Cat(Bytes a, const Bytes& b) {
  a.b.insert(a.b.end(), b.b.begin(), b.b.end());
  return a;
}

TEST(NrbfReader, AcceptsTheFormsAForeignWriterMayUse) {
  struct Case {
    const char* what;
    Bytes bytes;
    NullableString s;
    std::vector<NullableString> a;
  };
  std::vector<Case> cases;
  {  // our own layout, ids with gaps and not starting at 3
    Bytes x;
    x.header().library();
    x = Cat(x, ClassHead());
    // The values follow in member order: i is 5, s defines string 40, and a points ahead to array
    // 77.
    x.i32(5).u8(6).i32(40).str("p").u8(9).i32(77);
    // Three elements from two records: a reference to string 40, then record 13, a run of two
    // nulls.
    x.u8(17).i32(77).i32(3).u8(9).i32(40).u8(13).u8(2);
    x.end();
    cases.push_back({"gaps in ids", x, "p", {"p", std::nullopt, std::nullopt}});
  }
  {  // the array written inline in its member slot
    Bytes x;
    x.header().library();
    x = Cat(x, ClassHead());
    // Here s is null (10) and the whole array record stands where a reference would.
    x.i32(5).u8(10).u8(17).i32(3).i32(1).u8(6).i32(4).str("q");
    x.end();
    cases.push_back({"inline array", x, std::nullopt, {"q"}});
  }
  {  // a reference to a string defined later; library record late; other root id
    Bytes x;
    x.header(9);
    x.library(7);
    // Spelled out because ClassHead fixes the library id at 2, and this stream uses 7.
    x.u8(5).i32(9).str("T").i32(3).str("i").str("s").str("a").raw({0, 1, 6}).u8(8).i32(7);
    // Both ids, 12 and 11, are used before the records that define them, so they can be resolved
    // only later.
    x.i32(5).u8(9).i32(12).u8(9).i32(11);
    x.library(8, "other");
    // Record 14 is a null run with a four-byte count, valid even for a single null.
    x.u8(17).i32(11).i32(2).u8(6).i32(12).str("late").u8(14).i32(1);
    x.end();
    cases.push_back({"forward reference", x, "late", {"late", std::nullopt}});
  }
  for (const Case& c : cases) {
    auto r = StreamReader::Read(c.bytes.b);
    ASSERT_TRUE(r.object) << c.what << ": " << r.error;
    EXPECT_EQ(r.object->className, "T") << c.what;
    EXPECT_EQ(r.object->Find("i")->i, 5) << c.what;
    EXPECT_EQ(r.object->Find("s")->s, c.s) << c.what;
    EXPECT_EQ(r.object->Find("a")->strings, c.a) << c.what;
  }
}

// A valid stream of the layout above with one piece swapped for `bad`.
struct Hostile {
  const char* what;
  Bytes bytes;
};

std::vector<Hostile> HostileCases() {
  std::vector<Hostile> out;
  // Wraps the given pieces in a correct header, library, class and end, so that a case is refused
  // for its own fault alone.
  auto good = [](const Bytes& members, const Bytes& tail) {
    Bytes x;
    x.header().library();
    x = Cat(x, ClassHead());
    x = Cat(x, members);
    x = Cat(x, tail);
    x.end();
    return x;
  };
  // i is 5, s is null and a refers to id 3, so the tail has to define an array with that id.
  Bytes m;
  m.i32(5).u8(10).u8(9).i32(3);
  // The length is given apart from the body so that the two can disagree.
  auto arr = [](std::initializer_list<uint8_t> body, int32_t length) {
    Bytes t;
    t.u8(17).i32(3).i32(length).raw(body);
    return t;
  };
  out.push_back({"empty", Bytes{}});
  out.push_back({"not a header", Bytes{}.u8(1).i32(1)});
  out.push_back({"header only", Bytes{}.header()});
  out.push_back({"no message end", [&] { Bytes x = good(m, arr({10}, 1)); x.b.pop_back(); return x; }()});
  out.push_back({"negative array length", good(m, arr({}, -1))});
  out.push_back({"array length past the end", good(m, arr({10}, 0x7fffffff))});
  out.push_back({"null run past the array", good(m, arr({13, 5}, 2))});
  // The null after the empty run would fill the array, which leaves the zero count as the only
  // fault.
  out.push_back({"empty null run", good(m, arr({13, 0, 10}, 1))});
  out.push_back({"negative null run", good(m, Bytes{}.u8(17).i32(3).i32(2).u8(14).i32(-1))});
  // Run and length agree here, so comparing them is not enough: a few bytes would ask for over two
  // thousand million entries.
  out.push_back({"huge null run", good(m, Bytes{}.u8(17).i32(3).i32(0x7fffffff).u8(14).i32(0x7fffffff))});
  // Four groups of seven set bits and a last 7 make the length 0x7fffffff.
  out.push_back({"text length past the end", good(m, Bytes{}.u8(17).i32(3).i32(1).u8(6).i32(4).raw({0xff, 0xff, 0xff, 0xff, 0x07}))});
  // Five groups of seven bits already cover a 32-bit length, so a sixth byte is refused.
  out.push_back({"text length of six bytes", good(m, Bytes{}.u8(17).i32(3).i32(1).u8(6).i32(4).raw({0xff, 0xff, 0xff, 0xff, 0xff, 0x01}))});
  out.push_back({"invalid UTF-8", good(m, Bytes{}.u8(17).i32(3).i32(1).u8(6).i32(4).raw({2, 0xc3, 0x28}))});
  // These two bytes would decode to a slash, which UTF-8 allows only as the single byte 0x2f.
  out.push_back({"overlong UTF-8", good(m, Bytes{}.u8(17).i32(3).i32(1).u8(6).i32(4).raw({2, 0xc0, 0xaf}))});
  out.push_back({"surrogate in UTF-8", good(m, Bytes{}.u8(17).i32(3).i32(1).u8(6).i32(4).raw({3, 0xed, 0xa0, 0x80}))});
  // Id 3 already belongs to the array that holds this string.
  out.push_back({"duplicate object id", good(m, Bytes{}.u8(17).i32(3).i32(1).u8(6).i32(3).str("x"))});
  out.push_back({"reference to nothing", good(Bytes{}.i32(5).u8(9).i32(50).u8(9).i32(3), arr({10}, 1))});
  out.push_back({"string member refers to an array", good(Bytes{}.i32(5).u8(9).i32(3).u8(9).i32(3), arr({10}, 1))});
  out.push_back({"array member refers to a string", good(Bytes{}.i32(5).u8(6).i32(3).str("x").u8(9).i32(3), Bytes{})});
  out.push_back({"unknown record type", good(m, Bytes{}.u8(99))});
  out.push_back({"null outside an object", good(m, Bytes{}.u8(10))});
  // The one element of this string array is an int array record (15) with id 4 and no entries.
  out.push_back({"array of objects", good(m, Bytes{}.u8(17).i32(3).i32(1).u8(15).i32(4).i32(0).u8(8))});
  {
    Bytes x;
    x.header().library();
    x.u8(5).i32(1).str("T").i32(2).str("i").str("i").raw({0, 0}).raw({8, 8}).i32(2).i32(1).i32(2).end();
    out.push_back({"member twice", x});
  }
  {
    Bytes x;
    x.header().library();
    x.u8(5).i32(1).str("T").i32(1).str("o").u8(4).str("Other").i32(2).i32(2).end();
    out.push_back({"member of a class type", x});
  }
  {
    Bytes x;
    x.header().library();
    // All eight bytes of the double are present, so it is the type that is refused, not a short
    // stream.
    x.u8(5).i32(1).str("T").i32(1).str("d").u8(0).u8(6).i32(2).raw({0, 0, 0, 0, 0, 0, 0, 0}).end();
    out.push_back({"a double member", x});
  }
  {
    Bytes x;
    x.header().library();
    x.u8(5).i32(1).str("T").i32(0x7fffffff).end();
    out.push_back({"absurd member count", x});
  }
  {
    Bytes x;
    x.header().library();
    x.u8(5).i32(1).str("T").i32(1).str("b").u8(0).u8(1).i32(2).u8(2).end();
    out.push_back({"a bool holding 2", x});
  }
  {
    Bytes x;
    x.header().library();
    x.u8(5).i32(1).str("T").i32(1).str("i").u8(0).u8(8).i32(3).i32(1).end();
    out.push_back({"class names an unknown library", x});
  }
  {
    Bytes x;
    // The header names 4 as the root, but the records define only the ids 1, 2 and 3.
    x.header(4).library();
    x = Cat(x, ClassHead());
    x = Cat(x, m);
    x = Cat(x, arr({10}, 1));
    x.end();
    out.push_back({"root id names nothing", x});
  }
  {
    // Classes nested in string slots, deeper than any record of ours.
    Bytes x;
    x.header().library();
    // Each class has one string member, and the next class record sits in that member's slot. A
    // reader that recurses without a limit would use stack for all 1000 levels.
    for (int k = 0; k < 1000; ++k) x.u8(5).i32(k + 10).str("T").i32(1).str("s").u8(1).i32(2);
    x.u8(10).end();
    out.push_back({"deep nesting", x});
  }
  {
    // One long text shared by thousands of references: the texts handed out
    // would dwarf the stream.
    Bytes x;
    x.header().library();
    x = Cat(x, ClassHead());
    x.i32(0).u8(6).i32(3).str(std::string(100000, 'x')).u8(9).i32(4);
    x.u8(17).i32(4).i32(20000);
    // 20000 references to a text of 100000 bytes stand for 2000000000 bytes, from a stream of
    // about 200 KB.
    for (int k = 0; k < 20000; ++k) x.u8(9).i32(3);
    x.end();
    out.push_back({"one text referenced everywhere", x});
  }
  return out;
}

TEST(NrbfReader, DamagedAndHostileStreamsReadAsNone) {
  for (const Hostile& h : HostileCases()) {
    auto r = StreamReader::Read(h.bytes.b);
    EXPECT_FALSE(r.object) << h.what;
    EXPECT_FALSE(r.error.empty()) << h.what;
  }
}

TEST(NrbfReader, EveryTruncationOfAValidStreamReadsAsNone) {
  ClassObject o;
  o.className = "T";
  o.Add("i", Value::Int(1));
  o.Add("s", Value::Str("text"));
  // The repeated text, the single null and the pair of nulls bring in a reference and both ways of
  // writing nulls, so the cuts fall inside those records too.
  o.Add("a", Value::Strings(std::vector<NullableString>{"text", std::nullopt, "more", std::nullopt, std::nullopt}));
  o.Add("v", Value::Ints(std::vector<int32_t>{1, 2, 3}));
  o.Add("b", Value::Bools(std::vector<bool>{true}));
  o.Add("f", Value::Float(0.25f));
  auto bytes = StreamWriter::Write(o);
  // Without this check the loop below would also pass for a stream that never reads at all.
  ASSERT_TRUE(StreamReader::Read(bytes).object);
  // The longest cut lacks just the last byte, so even a missing end record has to be noticed.
  for (std::size_t n = 0; n < bytes.size(); ++n) {
    std::span<const uint8_t> cut(bytes.data(), n);
    EXPECT_FALSE(StreamReader::Read(cut).object) << "cut at " << n;
  }
}

TEST(NrbfReader, Utf8Check) {
  EXPECT_TRUE(IsValidUtf8("Português \xf0\x9f\x99\x82"));
  EXPECT_FALSE(IsValidUtf8("\xf4\x90\x80\x80"));  // above U+10FFFF
  EXPECT_FALSE(IsValidUtf8("\xe2\x82"));          // cut short
  EXPECT_FALSE(IsValidUtf8("\x80"));
}

}  // namespace
}  // namespace gb::nrbf
