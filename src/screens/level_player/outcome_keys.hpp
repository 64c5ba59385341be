#pragma once
// The keys players with a keyboard expect on the level player: U, Backspace or
// Ctrl+Z undo; Ctrl+Y or Shift+U redo; R restarts (asking first). On the
// defeat panel undo also reopens the level, as the panel's own undo does.
// Undo and redo repeat while their key or button is held, with the timing
// of the direction buttons (ButtonInput): after 0.4 s, then every 0.4 s,
// and every 0.2 s after the fifth repetition.

#include <cstdint>

#include "engine/component.hpp"
#include "engine/input.hpp"
#include "engine/routine.hpp"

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
  // A press of undo (-1) or redo (1): acts at once, then repeats until
  // StopHold. The buttons call these on pointer down and up, and Click for
  // a press that comes without them (ClickHistory acts once then).
  void StartHold(int direction);
  void StopHold();
  void ClickHistory(int direction);
  int heldDirection() const { return heldDirection_; }

  void RemapReferences(const ReferenceMap& m) override {
    m.Fix(mapPlayer);
    m.Fix(panel);
  }
  bool operator==(const OutcomeKeys&) const = default;

 private:
  Routine HoldRepeat();
  void Step(int direction);
  int heldDirection_ = 0;
  Key heldKey_ = Key::Unknown;
  uint64_t releasedFrame_ = UINT64_MAX;
};

}  // namespace gb
