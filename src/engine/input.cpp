/*
 * Queues input events as they arrive and turns them into one frame's state in a single step. The
 * Feed methods only append to events_; Latch clears what belonged to the last frame, replays the
 * queue in arrival order and empties it. Held keys, the held button, the pointer position and
 * unfinished touches carry over between frames.
 */
#include "engine/input.hpp"

#include <algorithm>

namespace gb {

const char* KeyName(Key k) {
  // Indexed by the Key value, so the names must stay in the enum's order.
  static const char* const kNames[] = {
      "Unknown", "A", "B", "C", "D", "E", "F", "G", "H", "I", "J", "K", "L", "M", "N", "O", "P", "Q", "R",
      "S", "T", "U", "V", "W", "X", "Y", "Z", "0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "Space",
      "Enter", "Escape", "Backspace", "Tab", "Delete", "Insert", "Up", "Down", "Left", "Right", "Home",
      "End", "PageUp", "PageDown", "F1", "F2", "F3", "F4", "F5", "F6", "F7", "F8", "F9", "F10", "F11",
      "F12", "LeftShift", "RightShift", "LeftCtrl", "RightCtrl", "LeftAlt", "RightAlt", "Minus", "Equals",
      "Comma", "Period", "Slash"};
  auto i = static_cast<std::size_t>(k);
  return i < sizeof kNames / sizeof kNames[0] ? kNames[i] : "?";
}

void Input::FeedKey(Key k, bool down) {
  Event e;
  e.kind = Event::Kind::Key;
  e.key = k;
  e.down = down;
  events_.push_back(e);
}
void Input::FeedKeyRepeat(Key k) {
  Event e;
  e.kind = Event::Kind::KeyRepeat;
  e.key = k;
  events_.push_back(e);
}
void Input::FeedPointerMove(Vec2 p) {
  Event e;
  e.kind = Event::Kind::PointerMove;
  e.pos = p;
  events_.push_back(e);
}
void Input::FeedPointerButton(bool down) {
  Event e;
  e.kind = Event::Kind::PointerButton;
  e.down = down;
  events_.push_back(e);
}
void Input::FeedWheel(float steps) {
  Event e;
  e.kind = Event::Kind::Wheel;
  e.value = steps;
  events_.push_back(e);
}
void Input::FeedText(const std::string& utf8) {
  Event e;
  e.kind = Event::Kind::Text;
  e.text = utf8;
  events_.push_back(e);
}
void Input::FeedTouch(const Touch& t) {
  Event e;
  e.kind = Event::Kind::Touch;
  e.touch = t;
  events_.push_back(e);
}

void Input::Latch() {
  down_.fill(false);
  up_.fill(false);
  repeat_.fill(false);
  consumed_.fill(false);
  downOrder_.clear();
  pointerDown_ = pointerUp_ = false;
  pointerOverWidget_ = false;
  // Blocking never touches held_, so a key still down reads as held again from this frame on.
  blocked_ = false;
  wheel_ = 0;
  text_.clear();
  // Touches that ended last frame are gone; the others are stationary until moved.
  touches_.erase(std::remove_if(touches_.begin(), touches_.end(),
                                [](const Touch& t) { return t.phase == Touch::Phase::Ended; }),
                 touches_.end());
  for (Touch& t : touches_) t.phase = Touch::Phase::Stationary;

  for (const Event& e : events_) {
    switch (e.kind) {
      case Event::Kind::Key: {
        std::size_t i = Index(e.key);
        if (e.down) {
          // Down, up, down within one frame sets both down_ and up_, lists the key twice in
          // downOrder_ and leaves it held.
          if (!held_[i]) {
            down_[i] = true;
            downOrder_.push_back(e.key);
          }
          held_[i] = true;
        } else {
          if (held_[i]) up_[i] = true;
          held_[i] = false;
        }
        break;
      }
      case Event::Kind::KeyRepeat:
        // A repeat that comes after the key's release in the queue is dropped.
        if (held_[Index(e.key)]) repeat_[Index(e.key)] = true;
        break;
      case Event::Kind::PointerMove:
        pointer_ = e.pos;
        break;
      case Event::Kind::PointerButton:
        if (e.down && !pointerHeld_) pointerDown_ = true;
        if (!e.down && pointerHeld_) pointerUp_ = true;
        pointerHeld_ = e.down;
        break;
      case Event::Kind::Wheel:
        // Steps add up with their signs: 1, 1 and -1 leave 1.
        wheel_ += e.value;
        break;
      case Event::Kind::Text:
        text_ += e.text;
        break;
      case Event::Kind::Touch: {
        auto it = std::find_if(touches_.begin(), touches_.end(), [&](const Touch& t) { return t.id == e.touch.id; });
        // A known id is overwritten whole, so the frame's last event for a touch decides its phase
        // and position.
        if (it == touches_.end())
          touches_.push_back(e.touch);
        else
          *it = e.touch;
        break;
      }
    }
  }
  events_.clear();
}

}  // namespace gb
