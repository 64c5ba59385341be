/*
 * Fills a PanelStyle with the panel and button boxes and the click sound, leaving its colours at
 * their defaults.
 */
#include "screens/common/panel_style.hpp"

#include "art/board_art.hpp"
#include "screens/common/menu_look.hpp"

namespace gb {

PanelStyle GamePanelStyle(Assets& a) {
  PanelStyle st;
  st.panelSprite = RoundedBoxSprite(a, "ui/panel", 12, 2);
  st.buttonSprite = RoundedBoxSprite(a, "ui/button", 10, 1.5f);
  st.clickSound = art::ClickSound(a);
  return st;
}

}  // namespace gb
