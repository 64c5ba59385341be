#pragma once
// The application's screens, registered with the engine by number:
// 0 the main menu, 1 the map editor, 2 the level player.

namespace gb {

class Engine;

void RegisterScreens(Engine& engine);

}  // namespace gb
