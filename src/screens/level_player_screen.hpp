#pragma once
// Screen 2, the level player: the map record, the board controller with its
// tile layers and object templates, the rules controller, the control
// buttons, the panel, the pause menu and the end panels.

namespace gb {

class Scene;

constexpr int kLevelPlayerScreen = 2;

void BuildLevelPlayerScreen(Scene& scene);

}  // namespace gb
