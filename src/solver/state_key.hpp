#pragma once
// What the solver calls one state: the settled board after an action, read
// back from the level-player screen as bytes. Two boards with equal keys play
// on alike whatever comes next; docs/solver.md says what goes into the key
// and why each part is there.
//
// The key comes in two parts. `terrain` (the ground and wall codes) changes
// rarely, so a search stores each terrain once and lets states share it;
// `objects` holds everything else.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace gb {

class Scene;
class GameObject;
class MapPlayer;
class MapData;
class GameFlow;
class Block;
class Beacon;
class BlockMover;
class TankAI;
class TurretModuleSet;
class TankController;

struct StateKey {
  std::string terrain;
  std::string objects;
  // Which terrain reading of the reader this is: equal numbers from one
  // reader mean equal terrain (not part of the key itself).
  uint64_t terrainReading = 0;
  bool operator==(const StateKey& o) const { return terrain == o.terrain && objects == o.objects; }
};

// Reads keys off one level-player screen. It remembers which components
// each board object carries (board objects are only ever appended, and a
// restored screen brings back the very same objects), so reading a key
// does not search the screen again.
class StateKeyReader {
 public:
  explicit StateKeyReader(const Scene& scene);
  // False when the screen is not a level player.
  bool valid() const { return board_ && map_ && rules_; }
  StateKey Read();
  void Read(StateKey& out);

 private:
  struct Kinds {
    const GameObject* object = nullptr;
    int kind = 0;  // tag and code, see Read
    const Block* block = nullptr;
    const Beacon* beacon = nullptr;
    const BlockMover* mover = nullptr;
    const TankAI* tank = nullptr;
    const TurretModuleSet* turret = nullptr;
    const TankController* controller = nullptr;
  };
  const MapPlayer* board_ = nullptr;
  const MapData* map_ = nullptr;
  const GameFlow* rules_ = nullptr;
  std::vector<Kinds> kinds_;
  // The terrain last read, and the codes it was read from.
  bool terrainValid_ = false;
  std::vector<int> lastGrounds_, lastWalls_;
  std::string lastTerrain_;
  uint64_t terrainReading_ = 0;
};

}  // namespace gb
