#pragma once
// Screen 2, the level player: the map record, the board controller with its
// tile layers and object templates, the rules controller, the control
// buttons, the panel, the pause menu and the end panels.

namespace gb {

class Scene;
enum class PictureSet;

constexpr int kLevelPlayerScreen = 2;

// The art library's pictures in the window, plain stand-ins headless.
void BuildLevelPlayerScreen(Scene& scene);
// With a chosen set of pictures (tests of the real art run headless).
void BuildLevelPlayerScreen(Scene& scene, PictureSet pictures);

}  // namespace gb
