#pragma once
// Small maps for scenario tests, written as rows of characters (top row
// first, one base-36 digit per cell: '.' or '0' is 0, '9' is 9, 'a' is 10 ...
// 'w' is 32), and a headless level player to play them on.

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "board/map_player.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "engine/scene.hpp"
#include "movement/block_mover.hpp"
#include "movement/button_input.hpp"
#include "movement/tank_animation.hpp"
#include "movement/tank_controller.hpp"
#include "platform/headless/headless.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "session/replay.hpp"
#include "screens/screens.hpp"
#include "data/map_rows.hpp"
#include "level_host.hpp"

namespace gb::testing {

using Layers = MapRows;
inline MapData MakeMap(const Layers& l) { return MapFromRows(l); }

// A level player on a headless host, with its own user-data folder.
class Level : public LevelHost {
 public:
  explicit Level(MapData map, HeadlessHost::Options options = {}, const std::string& language = "")
      : LevelHost(std::move(map), 0, options, language) {}

  TankController& tank() { return *board().playerTank; }
  // The board object created for a cell (first child standing on it).
  GameObject* At(int x, int y, bool activeOnly = true) {
    for (GameObject* o : board().gameObject()->children()) {
      if (activeOnly && !o->activeInHierarchy()) continue;
      Vec2i c = RoundToCell(o->position());
      if (c.x == x && c.y == y) return o;
    }
    return nullptr;
  }
  int Ground(int x, int y) { return map().grounds[static_cast<std::size_t>(map().Index(x, y))]; }
  // Hands the tank an action as its buttons do and steps until settled.
  void Act(int action, int maxFrames = 600) {
    GiveAction(action);
    Settle(maxFrames);
  }
};

}  // namespace gb::testing
