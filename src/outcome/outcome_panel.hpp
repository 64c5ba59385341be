#pragma once
// The level player's outcome widgets, built onto its canvas: the undo and
// redo buttons with their counts and the "Restart level?" question, and on
// the screen's end panels (made here when the screen has none) their
// buttons: undo, restart and quit after a defeat, restart and quit after a
// victory, the name field and its confirm button for a new record. Binds
// them to the board controller and fills its fields.

#include "engine/assets.hpp"

namespace gb {

class Scene;
class GameObject;
class MapPlayer;
class OutcomeKeys;

// The look of the level player's widgets, shared by the screen's own panel
// and the widgets made here. Sprites, when given, are nine-sliced and tinted.
struct PanelStyle {
  Color panel{0.102f, 0.086f, 0.149f, 0.94f};
  Color button{0.3f, 0.35f, 0.45f, 1};
  Color text{0.94f, 0.95f, 0.98f, 1};
  Color dim{0.66f, 0.7f, 0.78f, 1};
  Color accent{0.949f, 0.757f, 0.306f, 1};
  Color victory{0.31f, 0.75f, 0.35f, 1};
  Color defeat{0.85f, 0.27f, 0.24f, 1};
  Color field{0.95f, 0.96f, 0.98f, 1};
  SpriteId panelSprite = 0, buttonSprite = 0;
};

struct OutcomePanel {
  // `keys` (may be null) gets the same undo and redo the buttons use. The
  // undo/redo box and the restart button go on `side` (the canvas when null).
  static void Build(Scene& scene, GameObject* canvas, MapPlayer& player, OutcomeKeys* keys,
                    const PanelStyle& style = {}, GameObject* side = nullptr);
};

}  // namespace gb
