/*
 * Checks that a headless host can be constructed and destroyed.
 */
#include <gtest/gtest.h>
#include "platform/headless/headless.hpp"
TEST(Smoke, Builds) { gb::HeadlessHost h; SUCCEED(); }
