#include "outcome/menu_exit.hpp"

#include "data/screen_numbers.hpp"
#include "engine/component.hpp"
#include "engine/engine.hpp"
#include "engine/scene.hpp"
#include "outcome/map_skip.hpp"

namespace gb {

void ReturnToMenu(const Component& from) {
  if (MenuExit* exit = from.FindObjectOfType<MenuExit>(true))
    exit->LeaveForMenu();
  else
    from.engine().OpenScreen(kMainMenuScreen);
}

MapSkip* FindMapSkip(const Component& from) { return from.FindObjectOfType<MapSkip>(true); }

}  // namespace gb
