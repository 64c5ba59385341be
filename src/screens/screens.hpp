#pragma once
// The game's screens: 0 the main menu, 1 the map editor, 2 the level player.

namespace gb {

class Engine;
class Scene;

// Registers every screen of the game with the engine (screen 0 only when
// none is registered yet, so that a caller may put its own first).
void RegisterScreens(Engine& engine);

// A screen 0 that ends the game as it opens: a map played on its own from
// the command line leaves the game where a level would go back to the menu.
void BuildQuitScreen(Scene& scene);

}  // namespace gb
