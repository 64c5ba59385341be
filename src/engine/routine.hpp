#pragma once
// Deferred routines: C++20 coroutines owned by a component.
//
//   Routine FrameWait() {
//     co_await EndOfFrame{};        // after every Update and the draw of this frame
//     co_await Frames{3};           // three rendered frames later
//     co_await SecondsRealtime{0.4};// 0.4 s of real time later (injected clock)
//   }
//   StartRoutine(FrameWait());
//
// A routine runs synchronously up to its first wait when it is started. It
// ends when its body returns, when its component calls StopAllRoutines, or
// when its object is deactivated or destroyed.

#include <coroutine>
#include <cstdint>
#include <exception>
#include <unordered_map>
#include <vector>

namespace gb {

class Component;
class RoutineScheduler;

struct EndOfFrame {};
struct Frames {
  int count = 1;
};
struct SecondsRealtime {
  double seconds = 0;
};

using RoutineId = uint64_t;

struct RoutineWait {
  enum class Kind { None, EndOfFrame, Frames, Seconds };
  Kind kind = Kind::None;
  int64_t value = 0;
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Awaiter {
    RoutineWait wait;
    promise_type* promise;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Handle) const noexcept;
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineScheduler* scheduler = nullptr;
    RoutineId id = 0;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() { std::terminate(); }
    Awaiter await_transform(EndOfFrame) { return {{RoutineWait::Kind::EndOfFrame, 0}, this}; }
    Awaiter await_transform(Frames f) {
      return {{RoutineWait::Kind::Frames, f.count < 1 ? 1 : f.count}, this};
    }
    Awaiter await_transform(SecondsRealtime s) {
      return {{RoutineWait::Kind::Seconds, static_cast<int64_t>(s.seconds * 1e6 + 0.5)}, this};
    }
  };

  Routine(Routine&& o) noexcept : h_(o.h_) { o.h_ = {}; }
  Routine& operator=(Routine&& o) noexcept;
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine();

 private:
  friend class RoutineScheduler;
  explicit Routine(Handle h) : h_(h) {}
  Handle h_;
};

// Owns every running routine of a scene and resumes them at the frame's
// two resume points.
class RoutineScheduler {
 public:
  RoutineScheduler() = default;
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler();

  RoutineId Start(Component* owner, Routine routine);
  void Stop(RoutineId id);
  void StopAll(const Component* owner);
  void Clear();
  bool IsAlive(RoutineId id) const;
  std::size_t size() const { return entries_.size(); }
  std::size_t CountOwnedBy(const Component* owner) const;

  // Called by the engine: the frame number and latched time of the frame now
  // running, used to schedule new waits.
  void BeginFrame(uint64_t frame, int64_t nowMicros);
  // Resumes routines waiting for a frame count or real-time seconds.
  void ResumeTimed();
  // Resumes routines waiting for the end of this frame. Routines that wait
  // for the end of the frame again while this runs resume at the next frame.
  void ResumeEndOfFrame();

  void Suspend(RoutineId id, RoutineWait wait);

 private:
  struct Entry {
    Routine::Handle handle;
    Component* owner = nullptr;
    RoutineWait wait;
    uint64_t endPass = 0;
    bool running = false;
    bool cancelled = false;
  };
  void Resume(RoutineId id);
  void Erase(std::unordered_map<RoutineId, Entry>::iterator it);

  // Resumed in id order (start order); the map is only for lookups.
  std::unordered_map<RoutineId, Entry> entries_;
  RoutineId nextId_ = 1;
  uint64_t frame_ = 0;
  int64_t now_ = 0;
  uint64_t endPass_ = 0;
  bool inEndPass_ = false;
  std::vector<RoutineId> scratch_;
};

}  // namespace gb
