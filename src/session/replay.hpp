#pragma once
// Plays a level headless on the level player's board: a map, a string of
// actions, and the board as it ends up. The replay tool, the scenario tests,
// the campaign checks and the solver all go through here; the helpers below
// work on the level-player screen with its widgets just the same.
//
// Actions: D U R L F hand the tank the action of its control buttons (0 down,
// 1 up, 2 right, 3 left, 4 fire); Z and Y press undo and redo; P opens or
// closes the pause menu, as Escape does; '.' steps one frame; spaces are
// ignored. Before each letter the board is stepped until it is settled. A
// paused board is settled once nothing moves under the menu; its letters
// are refused as in play (the tank takes no action, undo and redo do
// nothing) until a second P resumes. A map without a player tank is not
// played: nothing could ever act on it.

#include <cstdint>
#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/log.hpp"

namespace gb {

class MapData;
class Scene;
class MapPlayer;
class GameFlow;

struct ReplayObject {
  std::string tag;
  int code = 0;  // block or tank code
  int x = 0, y = 0;
  bool active = false;
};

struct ReplayResult {
  std::string outcome = "playing";  // "victory", "defeat" or "playing"
  int moves = 0, shots = 0, gas = 0, energy = 0;
  bool infiniteGas = false, infiniteEnergy = false;
  int enemies = 0, beacons = 0;
  struct Player {
    int x = 0, y = 0, facing = 0;
    bool active = false;
  } player;
  int64_t frames = 0;
  int sizeX = 0, sizeY = 0;
  std::vector<int> grounds, walls;
  std::vector<ReplayObject> objects;
  std::vector<LogEntry> log;  // warnings and errors
  std::string error;          // empty when the replay went through
};

constexpr int kMaxSettleFrames = 10000;

// A map file: .gsv, or the text form of a map.
ReplayResult RunReplay(const std::string& mapPath, const std::string& actions);
// A map record built in memory (saved as a custom map in the temporary folder first).
ReplayResult RunReplay(const MapData& map, const std::string& actions);

// One action letter handed to the level on screen, as a replay gives it:
// Skipped when the level has ended (only undo goes through on a defeat).
enum class ActionResult { Given, Skipped, Error };
ActionResult GiveAction(Scene& scene, char letter, std::string* error);
// Every letter is one of the action letters above (or a space).
bool ValidActions(const std::string& actions, std::string* error);

// Plays a string of action letters on the running level, one letter each
// time the board has settled, by the replay's rules. The desktop game's
// development option --actions puts one on the level-player screen.
class ActionPlayer : public ComponentBase<ActionPlayer> {
 public:
  std::string actions;
  void Update() override;

 private:
  std::size_t next_ = 0;
  int settledRun_ = 0;
};

// The settled rule, on a level-player screen (or given its board and rules).
bool BoardSettledOnce(const Scene& scene);
bool BoardSettledOnce(const MapPlayer* board, const GameFlow* rules);
// The level has ended: the board's panel shows a victory, new record or defeat.
bool LevelEnded(const Scene& scene);
bool LevelEnded(const MapPlayer* board);
// Reads the board back as the replay reports it.
ReplayResult ReadBoard(const Scene& scene);

}  // namespace gb
