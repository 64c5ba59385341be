#pragma once
// The game's screens: 0 the main menu, 1 the map editor, 2 the level player.

namespace gb {

class Engine;

// Registers every screen of the game with the engine.
void RegisterScreens(Engine& engine);

}  // namespace gb
