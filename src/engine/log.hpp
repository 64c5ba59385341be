#pragma once
// The engine log: information, warning and error lines. Tests read it back;
// the desktop build echoes it to standard error.

#include <cstddef>
#include <deque>
#include <functional>
#include <string>

namespace gb {

enum class LogLevel { Information = 0, Warning = 1, Error = 2 };

const char* LogLevelName(LogLevel level);

struct LogEntry {
  LogLevel level;
  std::string text;
};

class Log {
 public:
  void Info(std::string text) { Write(LogLevel::Information, std::move(text)); }
  // A fixed line costs nothing below the minimum level (no string is made).
  void Info(const char* text) {
    if (Keeps(LogLevel::Information)) Write(LogLevel::Information, text);
  }
  void Warning(std::string text) { Write(LogLevel::Warning, std::move(text)); }
  void Error(std::string text) { Write(LogLevel::Error, std::move(text)); }
  void Write(LogLevel level, std::string text);

  // Entries kept for reading back, oldest first. Only the latest `capacity`
  // entries are kept so that a long session cannot grow the log without end.
  const std::deque<LogEntry>& entries() const { return entries_; }
  void Clear() { entries_.clear(); }
  bool Contains(LogLevel level, const std::string& text) const;
  std::size_t Count(LogLevel level) const;

  // Lines below this level are neither kept nor echoed (a search that plays
  // thousands of moves does not want every information line).
  void SetMinimumLevel(LogLevel level) { minimum_ = level; }
  LogLevel minimumLevel() const { return minimum_; }
  // Whether a line of this level is kept: a caller that formats its line
  // asks first, so that a search pays nothing for lines nobody keeps.
  bool Keeps(LogLevel level) const { return level >= minimum_; }
  void SetCapacity(std::size_t capacity);
  // Called for every kept line (the desktop build prints them).
  void SetSink(std::function<void(const LogEntry&)> sink) { sink_ = std::move(sink); }

 private:
  std::deque<LogEntry> entries_;
  std::size_t capacity_ = 10000;
  LogLevel minimum_ = LogLevel::Information;
  std::function<void(const LogEntry&)> sink_;
};

}  // namespace gb
