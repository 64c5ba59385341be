#pragma once
// A game controller works the menus as the keyboard does: the d-pad (or the
// left stick) moves the focus as the arrows do, A presses as Enter does, B
// goes back as Escape does. The presses are handed to the keyboard's input
// for the next frame, so every screen that the keys work, the pad works.

#include <functional>

#include "engine/component.hpp"

namespace gb {

class Engine;

class PadMenus : public ComponentBase<PadMenus> {
 public:
  // Whether B may go back now; unset, it always may. The main menu leaves
  // the game on Escape from its bare screen, which a pad's B must not do.
  std::function<bool()> mayGoBack;

  void Update() override;
  // The translation itself, for screens that drive the pad their own way part of the time.
  static void FeedKeys(Engine& engine, bool back);
};

}  // namespace gb
