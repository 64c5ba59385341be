/*
 * Plays a button's click sound at the current frame time, and stays silent on templates and
 * detached buttons.
 */
#include "engine/ui/button.hpp"

#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"

namespace gb {

void Button::PlayClick() {
  if (!clickSound || !gameObject() || gameObject()->isTemplate()) return;
  Engine& e = engine();
  e.audio().Play({clickSound, clickVolume, false, 0, e.frameTimeMicros()});
}

}  // namespace gb
