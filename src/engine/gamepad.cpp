/*
 * Turns button events queued between frames into held, pressed and released flags, which change
 * only in Latch.
 */
#include "engine/gamepad.hpp"

namespace gb {

void Gamepad::ReleaseAll() {
  for (std::size_t i = 0; i < kButtons; ++i) Feed(static_cast<PadButton>(i), false);
}

void Gamepad::Latch() {
  down_.fill(false);
  up_.fill(false);
  for (const Event& e : events_) {
    const std::size_t i = Index(e.button);
    // held_ follows each event, so a press and release within one frame sets both flags.
    if (e.down && !held_[i]) down_[i] = true;
    if (!e.down && held_[i]) up_[i] = true;
    held_[i] = e.down;
  }
  events_.clear();
}

int Gamepad::Direction(PadButton b) {
  switch (b) {
    case PadButton::Down: return 0;
    case PadButton::Up: return 1;
    case PadButton::Right: return 2;
    case PadButton::Left: return 3;
    default: return -1;
  }
}

}  // namespace gb
