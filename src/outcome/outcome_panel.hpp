#pragma once
// The level player's outcome widgets, built onto its canvas: the undo and
// redo buttons with their counts and the "Restart level?" question, and on
// the screen's end panels (made here when the screen has none) their
// buttons: undo, restart and quit after a defeat, restart and quit after a
// victory, the name field and its confirm button for a new record. Binds
// them to the board controller and fills its fields.

#include "engine/assets.hpp"
#include "screens/ui_kit.hpp"

namespace gb {

class Scene;
class GameObject;
class MapPlayer;
class OutcomeKeys;

struct OutcomePanel {
  // `keys` (may be null) gets the same undo and redo the buttons use. The
  // undo/redo box and the restart button go on `side` (the canvas when null).
  static void Build(Scene& scene, GameObject* canvas, MapPlayer& player, OutcomeKeys* keys,
                    const PanelStyle& style = {}, GameObject* side = nullptr);
};

}  // namespace gb
