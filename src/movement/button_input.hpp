#pragma once
// Turns the on-screen control buttons (and the keyboard, on a device that
// has one) into actions of the player's tank. A held direction repeats
// after 0.4 s, and every 0.2 s after the fifth repetition, on real time.

#include "engine/component.hpp"
#include "engine/routine.hpp"

namespace gb {

class TankController;

class ButtonInput : public ComponentBase<ButtonInput> {
 public:
  static constexpr double kFirstWait = 0.4;
  static constexpr double kFastWait = 0.2;

  TankController* playerTank = nullptr;
  int activeButton = -1;
  bool cr_running = false;
  float timer = 0;
  int counter = 0;
  // The keyboard drives the same actions (a device with keys, and the development host).
  bool keyboard = false;

  void Start() override;
  void Update() override;

  void StartMove(int moveIndex);
  void EndMove();
  void InstantAction(int action);

  void RemapReferences(const ReferenceMap& m) override { m.Fix(playerTank); }

 private:
  Routine ButtonHold();
  void StopHold();
  TankController* FindTank();

 public:
  bool operator==(const ButtonInput&) const = default;
};

}  // namespace gb
