/*
 * Turns SDL controller events into presses and releases on one shared Gamepad. Buttons map
 * directly, while the left stick is turned into direction buttons, with the direction held on each
 * axis remembered per controller. Controllers are opened when they are added and closed on removal
 * or by CloseAll.
 */
#include "platform/sdl/sdl_gamepads.hpp"

namespace gb {

namespace {

// When it returns false, *out is left unset, so callers must test the result first.
bool PadOf(Uint8 sdlButton, PadButton* out) {
  switch (sdlButton) {
    case SDL_CONTROLLER_BUTTON_A: *out = PadButton::A; return true;
    case SDL_CONTROLLER_BUTTON_B: *out = PadButton::B; return true;
    case SDL_CONTROLLER_BUTTON_X: *out = PadButton::X; return true;
    case SDL_CONTROLLER_BUTTON_Y: *out = PadButton::Y; return true;
    case SDL_CONTROLLER_BUTTON_BACK: *out = PadButton::Back; return true;
    case SDL_CONTROLLER_BUTTON_START: *out = PadButton::Start; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_UP: *out = PadButton::Up; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_DOWN: *out = PadButton::Down; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_LEFT: *out = PadButton::Left; return true;
    case SDL_CONTROLLER_BUTTON_DPAD_RIGHT: *out = PadButton::Right; return true;
    default: return false;
  }
}

}  // namespace

void SdlGamepads::Axis(Stick& s, bool horizontal, int value, Gamepad& pad) {
  int& held = horizontal ? s.x : s.y;
  const int pressed = value >= kPress ? 1 : value <= -kPress ? -1 : 0;
  // held * value is how far the stick still leans the held way: held -1 with value -20000 gives
  // 20000. Below kRelease the direction is decided afresh, and a stick pushed across gives a
  // negative product, so it switches in one event.
  int now = held;
  // Back toward the middle lets go; across it presses the other way at once.
  if (held == 0 || held * value < kRelease) now = pressed;
  if (now == held) return;
  // SDL's y axis grows downward.
  const PadButton minus = horizontal ? PadButton::Left : PadButton::Up;
  const PadButton plus = horizontal ? PadButton::Right : PadButton::Down;
  // The old direction is released before the new one is pressed, so one stick never holds both
  // ends of an axis.
  if (held != 0) pad.Feed(held < 0 ? minus : plus, false);
  if (now != 0) pad.Feed(now < 0 ? minus : plus, true);
  held = now;
}

bool SdlGamepads::Handle(const SDL_Event& e, Gamepad& pad) {
  switch (e.type) {
    case SDL_CONTROLLERDEVICEADDED: {
      // e.cdevice.which is a device index here.
      if (SDL_GameController* c = SDL_GameControllerOpen(e.cdevice.which)) {
        // Keyed by instance id, since the removal and axis events carry that and not the device
        // index.
        open_[SDL_JoystickInstanceID(SDL_GameControllerGetJoystick(c))] = c;
        pad.SetConnected(open());
      }
      return true;
    }
    case SDL_CONTROLLERDEVICEREMOVED: {
      // ... and an instance id here.
      auto it = open_.find(e.cdevice.which);
      if (it != open_.end()) {
        SDL_GameControllerClose(it->second);
        open_.erase(it);
      }
      sticks_.erase(e.cdevice.which);
      // A controller that has gone sends no more button releases, so whatever is held is let go
      // here.
      pad.ReleaseAll();
      pad.SetConnected(open());
      return true;
    }
    case SDL_CONTROLLERBUTTONDOWN:
    case SDL_CONTROLLERBUTTONUP: {
      PadButton b;
      if (PadOf(e.cbutton.button, &b)) pad.Feed(b, e.type == SDL_CONTROLLERBUTTONDOWN);
      return true;
    }
    case SDL_CONTROLLERAXISMOTION:
      if (e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX || e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTY)
        Axis(sticks_[e.caxis.which], e.caxis.axis == SDL_CONTROLLER_AXIS_LEFTX, e.caxis.value, pad);
      // Motion on other axes is ignored but still counts as handled.
      return true;
    default:
      return false;
  }
}

void SdlGamepads::CloseAll() {
  for (auto& [id, c] : open_) SDL_GameControllerClose(c);
  open_.clear();
  // Forgotten along with the controllers, so no held direction carries over to one opened later.
  sticks_.clear();
}

}  // namespace gb
