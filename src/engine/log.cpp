/*
 * Keeps a bounded list of log lines, dropping the oldest first, and passes each kept line to an
 * optional sink.
 */
#include "engine/log.hpp"

#include <algorithm>

namespace gb {

const char* LogLevelName(LogLevel level) {
  switch (level) {
    case LogLevel::Information: return "information";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
  }
  return "?";
}

void Log::Write(LogLevel level, std::string text) {
  if (level < minimum_) return;
  entries_.push_back({level, std::move(text)});
  while (entries_.size() > capacity_) entries_.pop_front();
  // The capacity is at least 1, so the line just added survives the trimming and back() is that
  // line.
  if (sink_) sink_(entries_.back());
}

bool Log::Contains(LogLevel level, const std::string& text) const {
  // The whole text must be equal; part of a line does not match.
  return std::any_of(entries_.begin(), entries_.end(),
                     [&](const LogEntry& e) { return e.level == level && e.text == text; });
}

std::size_t Log::Count(LogLevel level) const {
  return static_cast<std::size_t>(
      std::count_if(entries_.begin(), entries_.end(), [&](const LogEntry& e) { return e.level == level; }));
}

void Log::SetCapacity(std::size_t capacity) {
  capacity_ = std::max<std::size_t>(1, capacity);
  while (entries_.size() > capacity_) entries_.pop_front();
}

}  // namespace gb
