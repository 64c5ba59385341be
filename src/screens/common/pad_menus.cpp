/*
 * Turns the controller presses of the current frame into keyboard taps, so that menus need to
 * handle only keys.
 */
#include "screens/common/pad_menus.hpp"

#include "engine/engine.hpp"
#include "engine/gamepad.hpp"
#include "engine/input.hpp"

namespace gb {

void PadMenus::FeedKeys(Engine& engine, bool back) {
  const Gamepad& pad = engine.gamepad();
  Input& in = engine.input();
  // Press and release are fed together, so no key stays held down.
  auto tap = [&in](Key k) {
    in.FeedKey(k, true);
    in.FeedKey(k, false);
  };
  const struct {
    PadButton button;
    Key key;
  } kMap[] = {{PadButton::Up, Key::Up}, {PadButton::Down, Key::Down}, {PadButton::Left, Key::Left},
              {PadButton::Right, Key::Right}, {PadButton::A, Key::Enter}};
  for (const auto& m : kMap)
    if (pad.GetDown(m.button)) tap(m.key);
  if (back && pad.GetDown(PadButton::B)) tap(Key::Escape);
}

// With no mayGoBack set, B counts as allowed.
void PadMenus::Update() { FeedKeys(engine(), !mayGoBack || mayGoBack()); }

}  // namespace gb
