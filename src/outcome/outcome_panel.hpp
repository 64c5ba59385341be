#pragma once
// The level player's outcome widgets, built onto its canvas: the undo and
// redo buttons with their counts, the defeat panel (its reason, undo,
// restart, quit), the victory panel, the new-record panel with the name
// field, and the "Restart level?" question. Binds them to the board
// controller and fills its fields.

namespace gb {

class Scene;
class GameObject;
class MapPlayer;
class OutcomeKeys;

struct OutcomePanel {
  // `keys` (may be null) gets the same undo and redo the buttons use.
  static void Build(Scene& scene, GameObject* canvas, MapPlayer& player, OutcomeKeys* keys);
};

}  // namespace gb
