/*
 * Turns a failed check into one line of text, then aborts or sends it to the most recently
 * attached log. The strict flag and the list of logs are shared by the whole process.
 */
#include "engine/check.hpp"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <vector>

#include "engine/log.hpp"

namespace gb {

namespace {

bool strict = false;
// Being a local static, the list is built on first use, whatever order other files' globals are
// initialized in.
std::vector<Log*>& Logs() {
  static std::vector<Log*> logs;
  return logs;
}

std::string Describe(const char* file, int line, const char* condition, const std::string& message) {
  // The path from the source tree's src/ on, as the includes name files.
  std::string where = file;
  // The 5 skips "/src/" itself: "/work/src/engine/a.cpp" becomes "engine/a.cpp".
  if (auto at = where.rfind("/src/"); at != std::string::npos) where = where.substr(at + 5);
  return message + " (" + where + ":" + std::to_string(line) + ": " + condition + ")";
}

}  // namespace

void SetStrictChecks(bool on) { strict = on; }
bool StrictChecks() { return strict; }

namespace check_detail {

void Abort(const char* file, int line, const char* condition, const std::string& message) {
  std::fprintf(stderr, "gridbeam: broken invariant: %s\n", Describe(file, line, condition, message).c_str());
  std::fflush(stderr);
  std::abort();
}

bool Failed(const char* file, int line, const char* condition, const std::string& message) {
  if (strict) Abort(file, line, condition, message);
  const std::string text = "Broken invariant: " + Describe(file, line, condition, message);
  if (Logs().empty())
    std::fprintf(stderr, "gridbeam: error: %s\n", text.c_str());
  else
    Logs().back()->Error(text);
  return false;
}

void AttachLog(Log* log) { Logs().push_back(log); }

void DetachLog(Log* log) {
  auto& logs = Logs();
  auto it = std::find(logs.rbegin(), logs.rend(), log);
  // A reverse iterator's base() lies one element past it, hence the next; this erases the latest
  // entry for the log.
  if (it != logs.rend()) logs.erase(std::next(it).base());
}

}  // namespace check_detail

}  // namespace gb
