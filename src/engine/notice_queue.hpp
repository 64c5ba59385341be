#pragma once
// Notices from services outside the game's own calls (the advertising
// network): a service posts them whenever it likes, from any thread, and the
// frame loop hands them to the game once per frame, right after the input
// latch and before pending starts. So the game only ever hears of them on
// its own thread, between frames, and never from inside one of its calls to
// the service.

#include <cstddef>
#include <functional>
#include <mutex>
#include <vector>

namespace gb {

class NoticeQueue {
 public:
  using Notice = std::function<void()>;

  void Post(Notice notice);
  // Runs the notices posted before this call, in the order they came. One
  // posted while these run (a handler asking the service again) waits for
  // the next frame, so a service answering at once cannot loop.
  void Deliver();
  std::size_t pending() const;
  // Forgets what is waiting (a test's engine going away).
  void Clear();

 private:
  mutable std::mutex mutex_;
  std::vector<Notice> waiting_;
  std::vector<Notice> delivering_;
};

}  // namespace gb
