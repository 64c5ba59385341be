#pragma once
// A game controller on the level player: the d-pad and the left stick move
// the tank (held, they repeat as a held direction button does), A fires,
// B undoes and Y redoes (held, they repeat too), X asks for a hint, Start
// pauses. While the
// pause menu or an end panel shows, the pad works it as it works every
// menu (screens/common/pad_menus.hpp), Start closing the pause menu again.

#include "engine/component.hpp"

namespace gb {

class ButtonInput;
class LevelHint;
class MapPlayer;
class OutcomeKeys;

class PadPlay : public ComponentBase<PadPlay> {
 public:
  MapPlayer* board = nullptr;
  ButtonInput* controls = nullptr;
  OutcomeKeys* history = nullptr;
  LevelHint* hint = nullptr;

  void Update() override;
  void RemapReferences(const ReferenceMap& m) override;

 private:
  int heldDirection_ = -1;
  bool heldHistory_ = false;
};

}  // namespace gb
