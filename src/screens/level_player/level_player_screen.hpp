#pragma once
// Screen 2, the level player: the board (session/level_board.hpp) with its
// panel, control buttons, pause menu and end panels over it.

#include "data/screen_numbers.hpp"

namespace gb {

class Scene;
enum class PictureSet;

// The pictures the device asks for.
void BuildLevelPlayerScreen(Scene& scene);
// With a chosen set of pictures (tests of the real art run headless).
void BuildLevelPlayerScreen(Scene& scene, PictureSet pictures);

}  // namespace gb
