#pragma once
// Small maps built in code and played in-process on the real level-player
// screen the way the replay tool plays them, with the screen left open so
// that a test can look at sounds, laser segments and the rules' own state.

#include <filesystem>
#include <random>
#include <string>
#include <vector>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/map_text.hpp"
#include "data/save_system.hpp"
#include "engine/audio.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "movement/button_input.hpp"
#include "movement/laser_animation.hpp"
#include "movement/tank_animation.hpp"
#include "movement/tank_controller.hpp"
#include "platform/headless/headless.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "session/replay.hpp"
#include "screens/screens.hpp"
#include "level_host.hpp"

namespace gb::testing {

// A map in its text form (see docs/map-format.md); an empty default map,
// with the parser's complaint in `error`, when the text is wrong.
inline MapData FromText(std::string_view text, std::string* error = nullptr) {
  MapData m;
  std::string why;
  if (std::optional<MapFormat> f = MapText::Parse(text, &why)) m.CopyFrom(*f);
  if (error) *error = why;
  return m;
}

inline std::size_t At(const MapData& m, int x, int y) { return static_cast<std::size_t>(x + m.sizeX * y); }
inline void Ground(MapData& m, int x, int y, int code) { m.grounds[At(m, x, y)] = code; }
inline void Wall(MapData& m, int x, int y, int code) { m.walls[At(m, x, y)] = code; }
inline void Put(MapData& m, int x, int y, int blockCode) { m.blocks[At(m, x, y)] = blockCode; }
inline void Tank(MapData& m, int x, int y, int tankCode) { m.tanks[At(m, x, y)] = tankCode; }

// Turrets must be placed in ascending cell index, as the map stores their
// module vectors in that order. Modules: up, right, down, left.
inline void Turret(MapData& m, int x, int y, int tankCode, std::array<int, 4> modules) {
  Tank(m, x, y, tankCode);
  std::size_t k = 0;
  for (std::size_t i = 0; i < At(m, x, y); ++i)
    if (tank::IsTurret(m.tanks[i])) ++k;
  auto insert = [&](std::vector<int>& v, int value) { v.insert(v.begin() + static_cast<std::ptrdiff_t>(k), value); };
  insert(m.turretInfo1, modules[0]);
  insert(m.turretInfo2, modules[1]);
  insert(m.turretInfo3, modules[2]);
  insert(m.turretInfo4, modules[3]);
}

class CombatLevel : public LevelHost {
 public:
  explicit CombatLevel(const MapData& map) : LevelHost(map) { Step(); }

  TankController* player() { return board().playerTank; }

  // Settles, hands the tank one action as its control buttons would and
  // steps a frame.
  void Act(char letter) {
    Settle();
    if (!GiveLetter(letter)) {
      ForgetSettled();
      Step();
    }
  }
  void Play(const std::string& actions) {
    for (char c : actions)
      if (c != ' ') Act(c);
    Settle();
  }
  // A frame with the tank's action taken (no settling first): the shot's own frame.
  void Fire() { Act('F'); }

  int Plays(int slot) {
    const auto& s = rules().sounds;
    return slot >= 0 && static_cast<std::size_t>(slot) < s.size() && s[static_cast<std::size_t>(slot)]
               ? s[static_cast<std::size_t>(slot)]->playCount()
               : 0;
  }
  int wall(int x, int y) { return map().walls[At(map(), x, y)]; }
  int ground(int x, int y) { return map().grounds[At(map(), x, y)]; }

  struct Segment {
    Vec2i cell;
    int angle;
    bool half;
  };
  // Laser pictures shown on the board (they fade after a few frames, then hide).
  std::vector<Segment> Segments() {
    std::vector<Segment> out;
    for (const GameFlow::ShownSegment& s : rules().ShownSegments()) {
      int a = static_cast<int>(std::lround(s.angle)) % 360;
      out.push_back({s.cell, a < 0 ? a + 360 : a, s.half});
    }
    return out;
  }
  int FullSegmentsAt(Vec2i c) {
    int n = 0;
    for (const Segment& s : Segments()) n += !s.half && s.cell == c;
    return n;
  }

  // Active board objects (children of the board controller) in a cell.
  std::vector<GameObject*> ObjectsAt(int x, int y) {
    std::vector<GameObject*> out;
    for (GameObject* o : board().gameObject()->children())
      if (o->activeInHierarchy() && RoundToCell(o->position()) == Vec2i{x, y}) out.push_back(o);
    return out;
  }
  // The block code of the active block in a cell, 0 when there is none.
  int BlockAt(int x, int y) {
    for (GameObject* o : ObjectsAt(x, y))
      if (const Block* b = o->GetComponent<Block>()) return b->blockIndex;
    return 0;
  }
  GameObject* Tagged(int x, int y, const std::string& tag) {
    for (GameObject* o : ObjectsAt(x, y))
      if (o->tag == tag) return o;
    return nullptr;
  }
  bool Lost() { return panel().defeatPanel && panel().defeatPanel->activeSelf(); }
};

}  // namespace gb::testing
