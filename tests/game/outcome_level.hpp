#pragma once
// A level on the real level-player screen, headless, in a folder of its own,
// as the undo and outcome tests want it: custom or campaign maps drawn in
// code, actions given as the replay's letters, and the whole board read
// back for comparisons.

#include <algorithm>
#include <filesystem>
#include <ostream>
#include <random>
#include <string>
#include <vector>

#include "board/map_player.hpp"
#include "data/campaign_data.hpp"
#include "data/codes.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/ui/graphic.hpp"
#include "movement/button_input.hpp"
#include "movement/tank_controller.hpp"
#include "platform/headless/headless.hpp"
#include "rules/beacon.hpp"
#include "rules/game_flow.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "session/replay.hpp"
#include "screens/screens.hpp"
#include "level_host.hpp"

namespace gbtest {

using namespace gb;

using gb::testing::BlankMap;

struct At {
  MapData& m;
  int& ground(int x, int y) { return m.grounds[static_cast<std::size_t>(m.Index(x, y))]; }
  int& wall(int x, int y) { return m.walls[static_cast<std::size_t>(m.Index(x, y))]; }
  int& block(int x, int y) { return m.blocks[static_cast<std::size_t>(m.Index(x, y))]; }
  int& tank(int x, int y) { return m.tanks[static_cast<std::size_t>(m.Index(x, y))]; }
};

// Everything of a board that undo must put back.
struct BoardPicture {
  ReplayResult r;
  std::vector<int> beaconStates;  // -1 not a beacon, else deactivated
  bool operator==(const BoardPicture& o) const {
    auto same = [](const ReplayObject& a, const ReplayObject& b) {
      return a.tag == b.tag && a.code == b.code && a.x == b.x && a.y == b.y && a.active == b.active;
    };
    // Objects made later (wrecks, new bombs, thawed tanks) stay behind as
    // inactive children: they are not on the board.
    const std::size_t common = std::min(r.objects.size(), o.r.objects.size());
    for (std::size_t i = 0; i < common; ++i)
      if (!same(r.objects[i], o.r.objects[i])) return false;
    for (std::size_t i = common; i < r.objects.size(); ++i)
      if (r.objects[i].active) return false;
    for (std::size_t i = common; i < o.r.objects.size(); ++i)
      if (o.r.objects[i].active) return false;
    const std::size_t bc = std::min(beaconStates.size(), o.beaconStates.size());
    if (!std::equal(beaconStates.begin(), beaconStates.begin() + static_cast<std::ptrdiff_t>(bc), o.beaconStates.begin()))
      return false;
    return r.moves == o.r.moves && r.shots == o.r.shots && r.gas == o.r.gas && r.energy == o.r.energy &&
           r.enemies == o.r.enemies && r.beacons == o.r.beacons && r.player.x == o.r.player.x &&
           r.player.y == o.r.player.y && r.player.facing == o.r.player.facing &&
           r.player.active == o.r.player.active && r.grounds == o.r.grounds && r.walls == o.r.walls;
  }
};

inline void PrintTo(const BoardPicture& p, std::ostream* os) {
  const ReplayResult& r = p.r;
  *os << "moves " << r.moves << " shots " << r.shots << " gas " << r.gas << " energy " << r.energy << " enemies "
      << r.enemies << " beacons " << r.beacons << " player " << r.player.x << "," << r.player.y << " f"
      << r.player.facing << (r.player.active ? "+" : "-") << " outcome " << r.outcome << "\n objects:";
  for (std::size_t i = 0; i < r.objects.size(); ++i) {
    const ReplayObject& o = r.objects[i];
    *os << " " << o.tag << o.code << "@" << o.x << "," << o.y << (o.active ? "+" : "-");
    if (i < p.beaconStates.size() && p.beaconStates[i] >= 0) *os << "b" << p.beaconStates[i];
  }
  *os << "\n grounds:";
  for (int g : r.grounds) *os << " " << g;
  *os << "\n walls:";
  for (int w : r.walls) *os << " " << w;
}

// One shot wins: a single enemy bot (which hacks, never shoots) straight
// ahead of the player at (1, 1), who faces up.
inline MapData OneShotWin() {
  MapData m = BlankMap(10, 10);
  At(m).tank(1, 1) = tank::kPlayer;
  At(m).tank(1, 5) = tank::kEnemyBot;
  return m;
}

// The picture of the board on a level screen (or the board without widgets).
inline BoardPicture PictureOf(const Scene& scene) {
  BoardPicture p;
  p.r = ReadBoard(scene);
  if (const MapPlayer* board = scene.FindObjectOfType<MapPlayer>())
    for (const GameObject* o : board->gameObject()->children()) {
      const Beacon* b = o->GetComponent<Beacon>();
      p.beaconStates.push_back(b ? (b->deactivated ? 1 : 0) : -1);
    }
  return p;
}

class OutcomeLevel : public gb::testing::LevelHost {
 public:
  // Plays `map` as custom map 1, or as campaign map `campaignId`.
  explicit OutcomeLevel(MapData map, int campaignId = 0) : LevelHost(std::move(map), campaignId) { Settle(); }

  TankController& tank() { return *board().playerTank; }

  bool Showing(const GameObject* panel) { return panel && panel->activeSelf(); }
  bool Defeated() { return Showing(panel().defeatPanel); }
  bool Won() { return Showing(panel().victoryPanel) || Showing(panel().newRecordPanel); }

  // One replay letter: D U R L F actions, Z undo, Y redo (after a defeat Z
  // also reopens the level), '.' one frame. Settles first.
  void Act(char letter) {
    Settle();
    const bool defeated = Defeated();
    if (LevelEnded(scene()) && !(letter == 'Z' && defeated)) return;
    if (GiveLetter(letter)) return;
    if (letter == 'Z') {
      board().UndoMove(-1);
      if (defeated) board().RestoreDefeat();
    } else if (letter == 'Y') {
      board().UndoMove(1);
    }
    ForgetSettled();
    Step();
  }
  void Play(const std::string& letters) {
    for (char c : letters)
      if (c != ' ') Act(c);
    Settle();
  }

  BoardPicture Picture() { return PictureOf(scene()); }
  const ReplayObject* ObjectAt(int x, int y, const std::string& tag) {
    static ReplayObject found;
    for (const ReplayObject& o : ReadBoard(scene()).objects)
      if (o.x == x && o.y == y && o.tag == tag && o.active) return &(found = o);
    return nullptr;
  }
  std::string UndoText() { return panel().undoAmount ? panel().undoAmount->text : "?"; }
  std::string RedoText() { return panel().redoAmount ? panel().redoAmount->text : "?"; }
};

}  // namespace gbtest
