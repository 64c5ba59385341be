// The exact bytes our writer emits, checked by hand against the record
// layout, plus the id order, shared strings and null runs.

#include <gtest/gtest.h>

#include "data/nrbf/stream_reader.hpp"
#include "data/nrbf/stream_writer.hpp"

namespace gb::nrbf {
namespace {

// Checks the writer byte by byte: the tests join small vectors with this operator into the stream
// they expect and compare it with what StreamWriter::Write returns. One test covers a whole
// object, the others only the bytes that matter to them, the end of a null-filled array and the
// start of a long text. Those two also read the stream back, so that writer and reader are shown
// to agree.
std::vector<uint8_t> operator+(std::vector<uint8_t> a, const std::vector<uint8_t>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}
// Lowest byte first, so -2 becomes FE FF FF FF.
std::vector<uint8_t> I32(int32_t v) {
  auto u = static_cast<uint32_t>(v);
  return {uint8_t(u), uint8_t(u >> 8), uint8_t(u >> 16), uint8_t(u >> 24)};
}
// The single length byte holds up to 127, because from 128 on its high bit means that another byte
// follows.
std::vector<uint8_t> Str(const std::string& s) {
  std::vector<uint8_t> out{uint8_t(s.size())};  // short texts: one length byte
  out.insert(out.end(), s.begin(), s.end());
  return out;
}

TEST(NrbfWriter, SmallObjectHasTheDocumentedLayout) {
  ClassObject o;
  o.className = "T";
  o.libraryName = "L";
  o.Add("a", Value::Int(-2));
  o.Add("b", Value::Bool(true));
  o.Add("c", Value::Float(1.5f));
  // The same text returns inside the string array below, where it must become a reference to this
  // one.
  o.Add("s", Value::Str("hi"));
  o.Add("n", Value::Str(std::nullopt));
  o.Add("ia", Value::Ints(std::vector<int32_t>{7}));
  o.Add("ba", Value::Bools(std::vector<bool>{false, true}));
  o.Add("sa", Value::Strings(std::vector<NullableString>{"hi", std::nullopt, "yo"}));
  o.Add("na", Value::Ints(std::nullopt));

  // Ids are given in the order things are met: class 1, library 2, the string hi 3, the arrays 4
  // to 6 as their references are written, and yo 7 once the last array body is reached. Array
  // bodies follow the class in that same order. Only primitives and primitive arrays have an
  // additional info byte, hence six bytes for nine members.
  std::vector<uint8_t> expect =
      std::vector<uint8_t>{0x00} + I32(1) + I32(-1) + I32(1) + I32(0) +      // header
      std::vector<uint8_t>{0x0C} + I32(2) + Str("L") +                       // library
      std::vector<uint8_t>{0x05} + I32(1) + Str("T") + I32(9) +              // class
      Str("a") + Str("b") + Str("c") + Str("s") + Str("n") + Str("ia") + Str("ba") + Str("sa") + Str("na") +
      std::vector<uint8_t>{0, 0, 0, 1, 1, 7, 7, 6, 7} +                      // binary types
      std::vector<uint8_t>{8, 1, 11, 8, 1, 8} +                              // additional info
      I32(2) +                                                               // library id
      I32(-2) + std::vector<uint8_t>{1} + std::vector<uint8_t>{0, 0, 0xC0, 0x3F} +  // a, b, c
      std::vector<uint8_t>{0x06} + I32(3) + Str("hi") +                      // s: new string id 3
      std::vector<uint8_t>{0x0A} +                                           // n: null
      std::vector<uint8_t>{0x09} + I32(4) +                                  // ia -> 4
      std::vector<uint8_t>{0x09} + I32(5) +                                  // ba -> 5
      std::vector<uint8_t>{0x09} + I32(6) +                                  // sa -> 6
      std::vector<uint8_t>{0x0A} +                                           // na: null
      std::vector<uint8_t>{0x0F} + I32(4) + I32(1) + std::vector<uint8_t>{8} + I32(7) +
      std::vector<uint8_t>{0x0F} + I32(5) + I32(2) + std::vector<uint8_t>{1, 0, 1} +
      std::vector<uint8_t>{0x11} + I32(6) + I32(3) +
      std::vector<uint8_t>{0x09} + I32(3) +                                  // "hi" again: reference
      std::vector<uint8_t>{0x0A} +                                           // one null
      std::vector<uint8_t>{0x06} + I32(7) + Str("yo") +                      // new string id 7
      std::vector<uint8_t>{0x0B};                                            // end
  auto got = StreamWriter::Write(o);
  // Names the first wrong byte, which is easier to use than two full dumps. The loop stops at the
  // shorter stream, and the comparison after it catches a difference in length.
  for (std::size_t k = 0; k < std::min(got.size(), expect.size()); ++k)
    if (got[k] != expect[k]) { ADD_FAILURE() << "first difference at byte " << k; break; }
  EXPECT_EQ(got, expect);
}

// One null has a record of its own, a run of up to 255 fits a one-byte count, and from 256 on the
// count takes four bytes.
TEST(NrbfWriter, NullRunsUseTheShortestRecord) {
  struct Case {
    std::size_t nulls;
    std::vector<uint8_t> body;
  };
  const Case cases[] = {
      {1, {0x0A}},
      {2, {0x0D, 2}},
      {255, {0x0D, 255}},
      {256, std::vector<uint8_t>{0x0E} + I32(256)},
      {1000, std::vector<uint8_t>{0x0E} + I32(1000)},
  };
  for (const Case& c : cases) {
    ClassObject o;
    o.className = "T";
    // A vector built from a count alone holds that many empty optionals, so every entry is null.
    o.Add("sa", Value::Strings(std::vector<NullableString>(c.nulls)));
    auto bytes = StreamWriter::Write(o);
    // The array is the first thing to need an id after class 1 and library 2, so it gets 3.
    std::vector<uint8_t> tail = std::vector<uint8_t>{0x11} + I32(3) + I32(int32_t(c.nulls)) + c.body +
                                std::vector<uint8_t>{0x0B};
    // Stepping back from the end by more than the stream holds would be undefined, so the size is
    // checked first.
    ASSERT_GE(bytes.size(), tail.size());
    EXPECT_TRUE(std::equal(tail.begin(), tail.end(), bytes.end() - std::ptrdiff_t(tail.size())))
        << c.nulls << " nulls";
    auto back = StreamReader::Read(bytes);
    ASSERT_TRUE(back.object) << back.error;
    EXPECT_EQ(*back.object->Find("sa"), o.members[0].value);
  }
}

TEST(NrbfWriter, LongTextsUseAMultiByteLength) {
  ClassObject o;
  o.className = "T";
  std::string text(300, 'x');
  o.Add("s", Value::Str(text));
  auto bytes = StreamWriter::Write(o);
  // 300 = 0b10_0101100: low seven bits with the high bit set, then 2.
  const std::vector<uint8_t> prefix = std::vector<uint8_t>{0x06} + I32(3) + std::vector<uint8_t>{0xAC, 0x02};
  // Searched for rather than compared at a fixed place, so the test does not depend on the size of
  // the class record before it.
  auto at = std::search(bytes.begin(), bytes.end(), prefix.begin(), prefix.end());
  ASSERT_NE(at, bytes.end());
  auto back = StreamReader::Read(bytes);
  ASSERT_TRUE(back.object) << back.error;
  EXPECT_EQ(back.object->Find("s")->s, text);
}

}  // namespace
}  // namespace gb::nrbf
