#pragma once
// The input state of one frame: keys that went down or up this frame, keys
// held, the pointer (mouse or first touch) and its primary button, the wheel,
// touches and typed text. The platform feeds events between frames; the
// engine latches them at the start of each frame.

#include <algorithm>
#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/math.hpp"

namespace gb {

enum class Key : uint16_t {
  Unknown,
  A, B, C, D, E, F, G, H, I, J, K, L, M, N, O, P, Q, R, S, T, U, V, W, X, Y, Z,
  Num0, Num1, Num2, Num3, Num4, Num5, Num6, Num7, Num8, Num9,
  Space, Enter, Escape, Backspace, Tab, Delete, Insert,
  Up, Down, Left, Right, Home, End, PageUp, PageDown,
  F1, F2, F3, F4, F5, F6, F7, F8, F9, F10, F11, F12,
  LeftShift, RightShift, LeftCtrl, RightCtrl, LeftAlt, RightAlt,
  Minus, Equals, Comma, Period, Slash,
  Count
};

const char* KeyName(Key k);

struct Touch {
  int64_t id = 0;
  enum class Phase { Began, Moved, Stationary, Ended } phase = Phase::Began;
  Vec2 position;  // screen pixels, y down
  // This touch also drives the pointer (the platform mirrors the first
  // finger there), so the widgets see it once, as the pointer.
  bool primary = false;
};

class Input {
 public:
  // Queries for the current frame.
  bool GetKey(Key k) const { return held_[Index(k)] && !blocked_; }
  bool GetKeyDown(Key k) const { return down_[Index(k)] && !consumed_[Index(k)] && !blocked_; }
  bool GetKeyUp(Key k) const { return up_[Index(k)] && !blocked_; }
  // Went down this frame or was repeated by the keyboard while held (text
  // editing wants the repeats; the board does not).
  bool GetKeyDownOrRepeat(Key k) const {
    return (down_[Index(k)] || repeat_[Index(k)]) && !consumed_[Index(k)] && !blocked_;
  }
  bool shift() const { return GetKey(Key::LeftShift) || GetKey(Key::RightShift); }
  bool ctrl() const { return GetKey(Key::LeftCtrl) || GetKey(Key::RightCtrl); }
  // Keys that went down this frame and no widget took, in the order they
  // were pressed.
  const std::vector<Key>& keysDown() const { return downOrder_; }
  // A widget that handles a key press takes it, so the board does not see it
  // (neither through GetKeyDown nor in keysDown).
  void ConsumeKeyDown(Key k) {
    consumed_[Index(k)] = true;
    downOrder_.erase(std::remove(downOrder_.begin(), downOrder_.end(), k), downOrder_.end());
  }
  bool KeyDownConsumed(Key k) const { return consumed_[Index(k)] && !blocked_; }
  // For the rest of this frame nothing sees a key, held, pressed or taken,
  // nor typed text or the wheel: a modal layer (an ad card) has had them.
  void BlockKeys() {
    blocked_ = true;
    downOrder_.clear();
    text_.clear();
    wheel_ = 0;
  }
  bool keysBlocked() const { return blocked_; }

  // Pointer in screen pixels (origin top-left, y down), as the window sees it.
  Vec2 pointerPosition() const { return pointer_; }
  bool pointerHeld() const { return pointerHeld_; }
  bool pointerDown() const { return pointerDown_; }
  bool pointerUp() const { return pointerUp_; }
  // Whether a widget took the pointer this frame.
  bool pointerOverWidget() const { return pointerOverWidget_; }
  void SetPointerOverWidget(bool v) { pointerOverWidget_ = v; }
  // Wheel steps this frame, positive away from the user.
  float wheel() const { return wheel_; }
  void ConsumeWheel() { wheel_ = 0; }
  const std::vector<Touch>& touches() const { return touches_; }
  // UTF-8 text typed this frame.
  const std::string& typedText() const { return text_; }
  void ConsumeText() { text_.clear(); }
  // Text on the clipboard, when the platform offers one.
  std::string clipboard;

  // Feeding, between frames (platform and tests).
  void FeedKey(Key k, bool down);
  // The keyboard's auto-repeat of a held key.
  void FeedKeyRepeat(Key k);
  void FeedPointerMove(Vec2 screenPos);
  void FeedPointerButton(bool down);
  void FeedWheel(float steps);
  void FeedText(const std::string& utf8);
  void FeedTouch(const Touch& t);

  // Start of frame: this frame's events become the state above.
  void Latch();

 private:
  static std::size_t Index(Key k) { return static_cast<std::size_t>(k); }
  static constexpr std::size_t kKeys = static_cast<std::size_t>(Key::Count);

  std::array<bool, kKeys> held_{}, down_{}, up_{}, repeat_{}, consumed_{};
  std::vector<Key> downOrder_;
  Vec2 pointer_{};
  bool pointerHeld_ = false, pointerDown_ = false, pointerUp_ = false;
  bool pointerOverWidget_ = false;
  bool blocked_ = false;
  float wheel_ = 0;
  std::vector<Touch> touches_;
  std::string text_;

  // Accumulated since the last latch.
  struct Event {
    enum class Kind { Key, KeyRepeat, PointerMove, PointerButton, Wheel, Text, Touch } kind = Kind::Key;
    Key key = Key::Unknown;
    bool down = false;
    Vec2 pos{};
    float value = 0;
    std::string text;
    Touch touch;
  };
  std::vector<Event> events_;
};

}  // namespace gb
