// The checks that stay on: GB_ASSERT always aborts; GB_CHECK logs to the
// running engine's log and lets the caller go on, except under the tests'
// strict switch, where it aborts as well.

#include <gtest/gtest.h>

#include <string>

#include "engine/check.hpp"
#include "platform/headless/headless.hpp"

using namespace gb;

namespace {

// Release behaviour for one test: failed checks are logged, not fatal.
class Lenient {
 public:
  Lenient() : was_(StrictChecks()) { SetStrictChecks(false); }
  ~Lenient() { SetStrictChecks(was_); }

 private:
  bool was_;
};

int Guarded(const int* value, int& reached) {
  if (!GB_CHECK(value, "a value to read")) return -1;
  ++reached;
  return *value;
}

TEST(Checks, AFailedCheckIsLoggedAndTheCallerStepsAround) {
  Lenient lenient;
  HeadlessHost host;
  int reached = 0, seven = 7;
  EXPECT_EQ(Guarded(&seven, reached), 7);
  EXPECT_EQ(host.services().log().Count(LogLevel::Error), 0u);
  EXPECT_EQ(Guarded(nullptr, reached), -1);
  EXPECT_EQ(reached, 1);
  ASSERT_EQ(host.services().log().Count(LogLevel::Error), 1u);
  const std::string& text = host.services().log().entries().back().text;
  EXPECT_NE(text.find("a value to read"), std::string::npos) << text;
  EXPECT_NE(text.find("check_test.cpp"), std::string::npos) << "says where: " << text;
}

TEST(Checks, APassingCheckBuildsNoMessage) {
  int built = 0;
  auto message = [&built] {
    ++built;
    return std::string("never");
  };
  EXPECT_TRUE(GB_CHECK(built == 0, message()));
  EXPECT_EQ(built, 0);
}

TEST(ChecksDeathTest, AssertAlwaysAbortsAndStrictChecksToo) {
  Lenient lenient;
  EXPECT_DEATH(GB_ASSERT(1 + 1 == 3, "arithmetic holds"), "broken invariant: arithmetic holds");
  SetStrictChecks(true);
  EXPECT_DEATH((void)GB_CHECK(false, "strict under the tests"), "broken invariant: strict under the tests");
}

}  // namespace
