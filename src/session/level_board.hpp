#pragma once
// The level player's board without a single widget: the map record, the
// progress record, the board and rules controllers with their tile layers,
// camera, object templates, effects and sounds, and the control input that
// hands the tank its actions. The level-player screen puts its panel over
// it; the replay and the solver play it just as it is.

namespace gb {

class ButtonInput;
class GameFlow;
class MapPlayer;
class Scene;
enum class PictureSet;

struct LevelBoard {
  MapPlayer* board = nullptr;
  GameFlow* rules = nullptr;
  ButtonInput* controls = nullptr;
};

LevelBoard BuildLevelBoard(Scene& scene, PictureSet pictures);

// The board alone as a screen: its panel counts both goals from the start,
// as the level player's does, with nothing to show them on.
void BuildBoardOnlyScreen(Scene& scene, PictureSet pictures);

}  // namespace gb
