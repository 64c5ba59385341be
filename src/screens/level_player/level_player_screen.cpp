#include "screens/level_player/level_player_screen.hpp"

#include "board/map_player.hpp"
#include "engine/app_services.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "screens/common/panel_style.hpp"
#include "screens/level_player/level_layout.hpp"
#include "screens/level_player/level_panel_widgets.hpp"
#include "screens/level_player/no_player_tank.hpp"
#include "session/level_board.hpp"

namespace gb {

void BuildLevelPlayerScreen(Scene& s) { BuildLevelPlayerScreen(s, s.engine().services().device.pictures); }

void BuildLevelPlayerScreen(Scene& s, PictureSet pictures) {
  const LevelBoard level = BuildLevelBoard(s, pictures);
  MapPlayer* board = level.board;

  // The panel, the control buttons, the pause menu and the end panels.
  const PanelStyle st = GamePanelStyle(s.engine().assets());
  GameObject* canvasObject = s.CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>()->SetStretch();
  const Canvas* canvas = canvasObject->AddComponent<Canvas>();
  const LevelPanelParts panel = BuildLevelPanel(s, canvasObject, *board, *level.controls, st);

  LevelLayout* layout = canvasObject->AddComponent<LevelLayout>();
  layout->camera = board->maincamera;
  layout->canvas = canvas;
  layout->side = panel.side;
  layout->controls = panel.controlArea;
  const LevelPanelWidgets& w = *panel.widgets;
  layout->counters = {{w.enemiesAmount, w.enemiesAmount->text}, {w.beaconsAmount, w.beaconsAmount->text}};

  // A map without the player's tank says so, over everything else.
  BuildNoPlayerTankNotice(s, canvasObject, *board, st);
}

}  // namespace gb
