// Linked into every test binary: a broken invariant that a release build
// would log and step around fails the test instead.

#include "engine/check.hpp"

namespace {
const bool kStrict = (gb::SetStrictChecks(true), true);
}  // namespace
