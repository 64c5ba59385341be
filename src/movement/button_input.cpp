#include "movement/button_input.hpp"

#include "engine/app_services.hpp"
#include "engine/input.hpp"
#include "engine/scene.hpp"
#include "movement/tank_controller.hpp"

namespace gb {

namespace {
constexpr int kFastAfter = 4;  // the wait shortens after the fifth repetition

struct KeyAction {
  Key key;
  int action;
};
// The first key found down in a frame acts; the rest wait for the next press.
constexpr KeyAction kKeys[] = {
    {Key::Space, 4}, {Key::Down, 0}, {Key::S, 0}, {Key::Up, 1},   {Key::W, 1},
    {Key::Right, 2}, {Key::D, 2},    {Key::Left, 3}, {Key::A, 3},
};
}  // namespace

TankController* ButtonInput::FindTank() {
  return FindObjectOfType<TankController>();
}

void ButtonInput::Start() {
  playerTank = FindTank();
  // A player with a keyboard plays with it wherever the game runs, not only
  // on the development host.
  keyboard = keyboard || services().device.keyboard || services().isDevelopmentHost;
}

void ButtonInput::StopHold() {
  StopAllRoutines();
  cr_running = false;
}

void ButtonInput::StartMove(int moveIndex) {
  if (cr_running) StopHold();
  activeButton = moveIndex;
  if (playerTank) playerTank->Action(moveIndex);
  StartRoutine(ButtonHold());
}

Routine ButtonInput::ButtonHold() {
  if (cr_running) co_return;
  cr_running = true;
  timer = static_cast<float>(kFirstWait);
  counter = 0;
  for (;;) {
    co_await SecondsRealtime{timer};
    if (counter++ == kFastAfter) timer = static_cast<float>(kFastWait);
    if (!cr_running) co_return;
    if (playerTank) playerTank->Action(activeButton);
  }
}

void ButtonInput::EndMove() {
  if (cr_running) StopHold();
  activeButton = -1;
}

void ButtonInput::InstantAction(int action) {
  if (!playerTank) playerTank = FindTank();
  if (!playerTank) return;
  if (cr_running) StopHold();
  activeButton = -1;
  playerTank->Action(action);
}

void ButtonInput::Update() {
  if (!keyboard) return;
  const Input& in = input();
  for (const KeyAction& k : kKeys) {
    if (in.GetKeyDown(k.key)) {
      InstantAction(k.action);
      return;
    }
  }
}

}  // namespace gb
