#include "screens/level_player/outcome_keys.hpp"

#include "board/map_player.hpp"
#include "engine/app_services.hpp"
#include "engine/game_object.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "engine/ui/input_field.hpp"
#include "screens/level_player/level_panel_widgets.hpp"

namespace gb {

void OutcomeKeys::Start() {
  if (!mapPlayer) mapPlayer = FindObjectOfType<MapPlayer>();
  if (!panel) panel = FindObjectOfType<LevelPanelWidgets>();
  // A device with keys has them work the level too.
  keyboard = keyboard || services().device.keyboard || services().isDevelopmentHost;
}

void OutcomeKeys::Undo() {
  if (!mapPlayer) return;
  // After a defeat undo goes together with reopening the level.
  if (mapPlayer->panel.defeat()) {
    mapPlayer->UndoMove(-1);
    mapPlayer->RestoreDefeat();
    return;
  }
  if (mapPlayer->off || mapPlayer->paused) return;
  mapPlayer->UndoMove(-1);
}

void OutcomeKeys::Redo() {
  if (!mapPlayer || mapPlayer->off || mapPlayer->paused) return;
  mapPlayer->UndoMove(1);
}

void OutcomeKeys::Update() {
  if (!keyboard || !mapPlayer) return;
  // Keys typed into the record holder's name are not commands.
  if (mapPlayer->panel.endPanel == EndPanel::NewRecord) return;
  for (InputField* f : scene().FindObjectsOfType<InputField>())
    if (f->editing()) return;

  const Input& in = input();
  const bool ctrl = in.ctrl(), shift = in.shift();
  if ((in.GetKeyDown(Key::U) && shift && !ctrl) || (in.GetKeyDown(Key::Y) && ctrl)) {
    Redo();
  } else if ((in.GetKeyDown(Key::U) && !shift && !ctrl) || (in.GetKeyDown(Key::Backspace) && !ctrl) ||
             (in.GetKeyDown(Key::Z) && ctrl && !shift)) {
    Undo();
  } else if (in.GetKeyDown(Key::R) && !ctrl && !shift) {
    if (!panel || !panel->Showing(panel->restartConfirmPanel)) mapPlayer->AskRestartLevel();
  }
}

}  // namespace gb
