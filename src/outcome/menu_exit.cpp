#include "outcome/menu_exit.hpp"

#include "data/screen_numbers.hpp"
#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"

namespace gb {

void ReturnToMenu(const Component& from) {
  if (MenuExit* exit = from.FindObjectOfType<MenuExit>(true))
    exit->LeaveForMenu();
  else
    from.engine().OpenScreen(kMainMenuScreen);
}

}  // namespace gb
