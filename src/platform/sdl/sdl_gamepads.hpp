#pragma once
// SDL's game controllers into the engine's Gamepad: controllers are opened
// as they are plugged in and closed as they go (hot-plugging), their
// buttons fed as the engine's, and the left stick fed as the d-pad (past
// half way it presses, back under a third it lets go).

#include <map>

#include <SDL.h>

#include "engine/gamepad.hpp"

namespace gb {

class SdlGamepads {
 public:
  SdlGamepads() = default;
  ~SdlGamepads() { CloseAll(); }
  SdlGamepads(const SdlGamepads&) = delete;
  SdlGamepads& operator=(const SdlGamepads&) = delete;

  // True when the event was a controller's (and is handled).
  bool Handle(const SDL_Event& e, Gamepad& pad);
  void CloseAll();
  int open() const { return static_cast<int>(open_.size()); }

  static constexpr int kPress = SDL_JOYSTICK_AXIS_MAX / 2;
  static constexpr int kRelease = SDL_JOYSTICK_AXIS_MAX / 3;

 private:
  struct Stick {
    int x = 0, y = 0;  // -1, 0, 1: the d-pad direction the stick holds
  };
  void Axis(Stick& s, bool horizontal, int value, Gamepad& pad);
  std::map<SDL_JoystickID, SDL_GameController*> open_;
  std::map<SDL_JoystickID, Stick> sticks_;
};

}  // namespace gb
