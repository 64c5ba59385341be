#pragma once
// The game controllers' buttons, as one pad: the platform feeds presses and
// releases between frames (the left stick arrives as the d-pad), the engine
// latches them at the start of each frame like the keys. Several pads
// plugged in at once act as one.

#include <array>
#include <cstdint>
#include <vector>

namespace gb {

enum class PadButton : uint8_t { A, B, X, Y, Back, Start, Up, Down, Left, Right, Count };

class Gamepad {
 public:
  bool Get(PadButton b) const { return held_[Index(b)]; }
  bool GetDown(PadButton b) const { return down_[Index(b)]; }
  bool GetUp(PadButton b) const { return up_[Index(b)]; }
  // Pads plugged in now.
  int connected() const { return connected_; }

  void Feed(PadButton b, bool down) { events_.push_back({b, down}); }
  void SetConnected(int n) { connected_ = n; }
  // Everything held goes up (a pad pulled out mid-press).
  void ReleaseAll();
  void Latch();

  // The d-pad's direction as the board's action index (0 down, 1 up,
  // 2 right, 3 left), or -1 for a button that is none.
  static int Direction(PadButton b);

 private:
  static std::size_t Index(PadButton b) { return static_cast<std::size_t>(b); }
  static constexpr std::size_t kButtons = static_cast<std::size_t>(PadButton::Count);
  struct Event {
    PadButton button;
    bool down;
  };
  std::array<bool, kButtons> held_{}, down_{}, up_{};
  std::vector<Event> events_;
  int connected_ = 0;
};

}  // namespace gb
