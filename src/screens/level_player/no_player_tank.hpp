#pragma once
// The notice a map without the player's tank gets on the level screen:
// nothing on such a board could ever act, so the screen says so at once
// ("This map has no player tank") and offers the way back to the menu.

#include "engine/component.hpp"

namespace gb {

class GameObject;
class MapPlayer;
class Scene;
struct PanelStyle;

class NoPlayerTankNotice : public ComponentBase<NoPlayerTankNotice> {
 public:
  NoPlayerTankNotice() { updates_ = false; }

  MapPlayer* board = nullptr;     // set on the screen
  GameObject* panel = nullptr;    // the notice, hidden until the board is set up

  // Runs after the board's own start, which finds (or does not find) the tank.
  void Start() override;

  bool operator==(const NoPlayerTankNotice&) const = default;
};

// Builds the hidden notice onto `canvas` for `board`.
NoPlayerTankNotice* BuildNoPlayerTankNotice(Scene& scene, GameObject* canvas, MapPlayer& board, const PanelStyle& style);

}  // namespace gb
