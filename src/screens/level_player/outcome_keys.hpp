#pragma once
// The keys players with a keyboard expect on the level player: U, Backspace or
// Ctrl+Z undo; Ctrl+Y or Shift+U redo; R restarts (asking first). On the
// defeat panel undo also reopens the level, as the panel's own undo does.

#include "engine/component.hpp"

namespace gb {

class MapPlayer;
class LevelPanelWidgets;

class OutcomeKeys : public ComponentBase<OutcomeKeys> {
 public:
  // Set on the screen, or at start when the device has keys (and on the development host).
  bool keyboard = false;
  MapPlayer* mapPlayer = nullptr;
  const LevelPanelWidgets* panel = nullptr;

  void Start() override;
  void Update() override;

  // What the keys do, also for the panel's buttons.
  void Undo();
  void Redo();

  void RemapReferences(const ReferenceMap& m) override {
    m.Fix(mapPlayer);
    m.Fix(panel);
  }
  bool operator==(const OutcomeKeys&) const = default;
};

}  // namespace gb
