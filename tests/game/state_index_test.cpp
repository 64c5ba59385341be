#include "solver/state_index.hpp"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gb::testing {
namespace {

// Keys that differ only late, only in length, or not at all but for a zero
// byte, over enough of them to make the table grow several times and the
// key blocks fill: each is found under its own node, and none that was
// never added is found.
TEST(StateIndex, FindsEveryKeyItWasGivenAndNoOther) {
  std::vector<std::string> keys = {"", std::string(1, '\0'), std::string(2, '\0'), "a", "ab"};
  for (int i = 0; i < 20000; ++i) {
    std::string k(90, 'x');
    k += std::to_string(i);
    keys.push_back(k);
  }
  keys.push_back(std::string(300 * 1024, 'y'));  // longer than a key block
  StateIndex index;
  std::vector<std::string_view> stored;
  for (std::size_t i = 0; i < keys.size(); ++i) {
    ASSERT_EQ(index.Find(keys[i]), StateIndex::kNone) << i;
    stored.push_back(index.Add(keys[i], static_cast<uint32_t>(i)));
  }
  EXPECT_EQ(index.size(), keys.size());
  for (std::size_t i = 0; i < keys.size(); ++i) {
    EXPECT_EQ(index.Find(keys[i]), i);
    EXPECT_EQ(stored[i], keys[i]);  // the stored copies never moved
  }
  for (const char* absent : {"b", "abc", "xxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxxx20000"})
    EXPECT_EQ(index.Find(absent), StateIndex::kNone) << absent;
  EXPECT_EQ(index.Find(std::string(3, '\0')), StateIndex::kNone);
}

}  // namespace
}  // namespace gb::testing
