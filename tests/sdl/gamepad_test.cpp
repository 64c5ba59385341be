// Game controllers through SDL's virtual joystick, headless: plugging one in
// opens it, its buttons and its left stick reach the engine's pad (the stick
// as the d-pad, with a dead zone and a release point), and pulling it out
// closes it and lets go of everything it held.

#include <gtest/gtest.h>

#include <SDL.h>

#include "engine/gamepad.hpp"
#include "platform/sdl/sdl_gamepads.hpp"

namespace gb {
namespace {

// Plugs a virtual controller into SDL for each test and carries its input through SdlGamepads into
// a Gamepad. Button and Stick set the device's raw state and then call Pump, which delivers the
// resulting events and latches, so one call amounts to one frame. The tests read only the latched
// pad, and an extra Pump stands for a frame without new input.
class VirtualPad : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(SDL_Init(SDL_INIT_GAMECONTROLLER), 0) << SDL_GetError();
    SDL_VirtualJoystickDesc d;
    SDL_zero(d);
    d.version = SDL_VIRTUAL_JOYSTICK_DESC_VERSION;
    d.type = SDL_JOYSTICK_TYPE_GAMECONTROLLER;
    // With the full set of axes and buttons declared, SDL's controller enum values serve directly
    // as the raw indices in Button and Stick.
    d.naxes = SDL_CONTROLLER_AXIS_MAX;
    d.nbuttons = SDL_CONTROLLER_BUTTON_MAX;
    d.name = "Gridbeam test pad";
    device_ = SDL_JoystickAttachVirtualEx(&d);
    ASSERT_GE(device_, 0) << SDL_GetError();
    // Attaching only queues the device's arrival; this first Pump hands it to the pads, which open
    // the controller.
    Pump();
    // SDL finds a joystick by instance id only if it is already open, so a null here means the
    // pads did not open it. The pointer is borrowed and never closed by the fixture.
    joystick_ = SDL_JoystickFromInstanceID(SDL_JoystickGetDeviceInstanceID(device_));
    ASSERT_NE(joystick_, nullptr) << "the pad was not opened when it was plugged in";
  }
  void TearDown() override {
    // The controllers have to be closed while SDL is still running, hence before SDL_Quit.
    pads_.CloseAll();
    SDL_Quit();
  }
  // Events to the pads, then a frame's latch.
  void Pump() {
    // Virtual button and axis values are merely stored when set; this update turns them into
    // events for the loop below.
    SDL_JoystickUpdate();
    SDL_Event e;
    while (SDL_PollEvent(&e)) pads_.Handle(e, pad_);
    pad_.Latch();
  }
  void Button(SDL_GameControllerButton b, bool down) {
    SDL_JoystickSetVirtualButton(joystick_, b, down ? 1 : 0);
    Pump();
  }
  void Stick(SDL_GameControllerAxis a, int value) {
    SDL_JoystickSetVirtualAxis(joystick_, a, static_cast<Sint16>(value));
    Pump();
  }

  SdlGamepads pads_;
  Gamepad pad_;
  int device_ = -1;
  SDL_Joystick* joystick_ = nullptr;
};

TEST_F(VirtualPad, ButtonsReachThePad) {
  EXPECT_EQ(pad_.connected(), 1);
  struct Case {
    SDL_GameControllerButton sdl;
    PadButton pad;
  };
  const Case cases[] = {{SDL_CONTROLLER_BUTTON_A, PadButton::A},         {SDL_CONTROLLER_BUTTON_B, PadButton::B},
                        {SDL_CONTROLLER_BUTTON_Y, PadButton::Y},         {SDL_CONTROLLER_BUTTON_START, PadButton::Start},
                        {SDL_CONTROLLER_BUTTON_DPAD_UP, PadButton::Up},  {SDL_CONTROLLER_BUTTON_DPAD_LEFT, PadButton::Left}};
  for (const Case& c : cases) {
    Button(c.sdl, true);
    EXPECT_TRUE(pad_.GetDown(c.pad)) << static_cast<int>(c.pad);
    EXPECT_TRUE(pad_.Get(c.pad));
    // Nothing changed since the press, so this frame drops the down edge and keeps the button
    // held.
    Pump();
    EXPECT_FALSE(pad_.GetDown(c.pad)) << "down for one frame only";
    EXPECT_TRUE(pad_.Get(c.pad));
    Button(c.sdl, false);
    EXPECT_TRUE(pad_.GetUp(c.pad));
    EXPECT_FALSE(pad_.Get(c.pad));
  }
}

TEST_F(VirtualPad, TheLeftStickIsTheDpadWithADeadZone) {
  Stick(SDL_CONTROLLER_AXIS_LEFTX, SdlGamepads::kPress - 200);
  EXPECT_FALSE(pad_.Get(PadButton::Right)) << "short of half way";
  Stick(SDL_CONTROLLER_AXIS_LEFTX, SdlGamepads::kPress + 200);
  EXPECT_TRUE(pad_.GetDown(PadButton::Right));
  // This value lies below kPress and would not start a press, yet it keeps one going: between the
  // two thresholds the earlier state stands.
  Stick(SDL_CONTROLLER_AXIS_LEFTX, SdlGamepads::kRelease + 200);
  EXPECT_TRUE(pad_.Get(PadButton::Right)) << "held until back under a third";
  // A single axis move has to release Right and press Left, with no centred reading in between.
  Stick(SDL_CONTROLLER_AXIS_LEFTX, -SdlGamepads::kPress - 200);
  EXPECT_FALSE(pad_.Get(PadButton::Right));
  EXPECT_TRUE(pad_.Get(PadButton::Left)) << "across the middle in one move";
  Stick(SDL_CONTROLLER_AXIS_LEFTX, 0);
  EXPECT_TRUE(pad_.GetUp(PadButton::Left));
  Stick(SDL_CONTROLLER_AXIS_LEFTY, -SDL_JOYSTICK_AXIS_MAX);
  EXPECT_TRUE(pad_.GetDown(PadButton::Up)) << "SDL's stick grows downward";
}

TEST_F(VirtualPad, PullingThePadOutLetsGoOfWhatItHeld) {
  // One real button and one stick direction are held, so both kinds of input have to be let go.
  Button(SDL_CONTROLLER_BUTTON_A, true);
  Stick(SDL_CONTROLLER_AXIS_LEFTY, SDL_JOYSTICK_AXIS_MAX);
  ASSERT_TRUE(pad_.Get(PadButton::A) && pad_.Get(PadButton::Down));
  ASSERT_EQ(SDL_JoystickDetachVirtual(device_), 0) << SDL_GetError();
  // The test sends no release of its own; the removal handled in this Pump is what must clear the
  // pad.
  Pump();
  EXPECT_EQ(pad_.connected(), 0);
  EXPECT_EQ(pads_.open(), 0);
  EXPECT_FALSE(pad_.Get(PadButton::A));
  EXPECT_FALSE(pad_.Get(PadButton::Down));
}

}  // namespace
}  // namespace gb
