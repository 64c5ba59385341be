#pragma once
// Checks that stay on in every build, for what our own code never lets
// happen: a broken invariant, never a bad file or a refused edit (those are
// values and messages for the player). Each call site picks one:
//
//   GB_ASSERT(condition, message)  going on would corrupt the state (a write
//                                  past an array, a lost object): aborts.
//   GB_CHECK(condition, message)   the call site can step around it: logs
//                                  the message at error level and yields
//                                  false, so the caller goes on its safe way
//                                  (`if (!GB_CHECK(...)) return;`). Under
//                                  the tests (SetStrictChecks) it aborts too,
//                                  so that no broken invariant passes unseen.
//
// Errors go to the log of the engine running (stderr when none is).

#include <string>

namespace gb {

class Log;

// The tests' switch: every failed GB_CHECK aborts.
void SetStrictChecks(bool strict);
bool StrictChecks();

namespace check_detail {
[[noreturn]] void Abort(const char* file, int line, const char* condition, const std::string& message);
bool Failed(const char* file, int line, const char* condition, const std::string& message);
// Engines register their log while they run (the latest one is used).
void AttachLog(Log* log);
void DetachLog(Log* log);
}  // namespace check_detail

}  // namespace gb

#define GB_ASSERT(condition, message)                                                \
  do {                                                                               \
    if (!(condition)) ::gb::check_detail::Abort(__FILE__, __LINE__, #condition, (message)); \
  } while (false)

#define GB_CHECK(condition, message) \
  (static_cast<bool>(condition) || ::gb::check_detail::Failed(__FILE__, __LINE__, #condition, (message)))
