/*
 * Passes callbacks between threads: posting appends under the lock, and delivering swaps the
 * waiting list out so that handlers run unlocked.
 */
#include "engine/notice_queue.hpp"

#include <utility>

namespace gb {

void NoticeQueue::Post(Notice notice) {
  if (!notice) return;
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.push_back(std::move(notice));
}

void NoticeQueue::Deliver() {
  {
    std::lock_guard<std::mutex> lock(mutex_);
    if (waiting_.empty()) return;
    delivering_.swap(waiting_);
  }
  // Run outside the lock: a handler may post again.
  for (Notice& n : delivering_) n();
  // Keeps its capacity, which the next swap hands to waiting_.
  delivering_.clear();
}

std::size_t NoticeQueue::pending() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return waiting_.size();
}

void NoticeQueue::Clear() {
  std::lock_guard<std::mutex> lock(mutex_);
  waiting_.clear();
}

}  // namespace gb
