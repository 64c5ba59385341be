/*
 * Builds a hidden panel with a message and a menu button, and shows it at start if the board has
 * no player tank.
 */
#include "screens/level_player/no_player_tank.hpp"

#include "board/map_player.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/graphic.hpp"
#include "screens/common/panel_style.hpp"
#include "screens/common/ui_kit.hpp"

namespace gb {

void NoPlayerTankNotice::Start() {
  if (board && !board->playerTank && panel) panel->SetActive(true);
}

NoPlayerTankNotice* BuildNoPlayerTankNotice(Scene& s, GameObject* canvas, MapPlayer& board, const PanelStyle& st) {
  GameObject* panel = ui::StyledPanel(s, st, "No player tank panel", canvas, {520, 220}, false);
  Label* text = ui::Widget(s, "No player tank", panel, {0.5f, 0.5f}, {0, 40}, {480, 50})
                    ->AddComponent<Label>("This map has no player tank", 28);
  text->alignment = TextAlign::Center;
  text->color = st.text;
  // The listener keeps this raw pointer, so the board has to live as long as the button can be
  // clicked.
  MapPlayer* mp = &board;
  ui::StyledButton(s, st, "No player tank menu", panel, {0.5f, 0.5f}, {0, -50}, {240, 56}, "Back to menu", 24)
      ->onClick.AddListener([mp] { mp->QuitMap(); });
  // Sits on the canvas rather than on the panel, so the component that reveals the panel isn't
  // itself on a hidden object.
  NoPlayerTankNotice* notice = canvas->AddComponent<NoPlayerTankNotice>();
  notice->board = &board;
  notice->panel = panel;
  return notice;
}

}  // namespace gb
