#pragma once
// Real time, in microseconds. The platform supplies the wall clock; tests
// inject a clock they step by hand, so seconds of play take microseconds.

#include <chrono>
#include <cstdint>

namespace gb {

class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t NowMicros() const = 0;
};

class SteadyClock final : public Clock {
 public:
  int64_t NowMicros() const override {
    return std::chrono::duration_cast<std::chrono::microseconds>(
               std::chrono::steady_clock::now().time_since_epoch())
        .count();
  }
};

class ManualClock final : public Clock {
 public:
  int64_t NowMicros() const override { return now_; }
  void Set(int64_t micros) { now_ = micros; }
  void Advance(int64_t micros) { now_ += micros; }
  void AdvanceSeconds(double s) { now_ += static_cast<int64_t>(s * 1e6 + (s >= 0 ? 0.5 : -0.5)); }

 private:
  int64_t now_ = 0;
};

}  // namespace gb
