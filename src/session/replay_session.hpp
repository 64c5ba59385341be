#pragma once
// One headless engine on a manual clock, playing the level player's board
// (without its widgets) on a custom map installed in a user-data folder of
// its own, in files held in memory: the player's own files are never
// touched, and nothing is left behind. The replay and the solver both play
// through this, so they step the very same frames for the same letters.

#include <cstdint>
#include <memory>
#include <string>

#include "engine/app_services.hpp"
#include "engine/clock.hpp"
#include "session/replay.hpp"

namespace gb {

class ButtonInput;
class Engine;
class GameFlow;
class MapData;
class MapPlayer;
class TankController;
class Scene;

class ReplaySession {
 public:
  ReplaySession();
  ~ReplaySession();
  ReplaySession(const ReplaySession&) = delete;
  ReplaySession& operator=(const ReplaySession&) = delete;

  // Installs the map as the custom map the level player opens; false with
  // the reason when it cannot. Open then builds the level-player screen.
  bool Install(const std::string& mapPath, std::string* why);
  bool Install(const MapData& map, std::string* why);
  void Open();

  AppServices& services() { return services_; }
  Engine& engine() { return *engine_; }
  Scene& scene();

  // One frame.
  void Step();
  // Steps until the board has been settled for two frames in a row (or the
  // level has ended); false after `maxFrames` frames without.
  bool Settle(int maxFrames = kMaxSettleFrames);
  // Hands the tank action 0-4 as its control buttons would and steps the
  // one frame that follows every letter.
  void GiveAction(int action);
  // Turns the driven tank to `direction` at once, outside a frame, when
  // the board is settled and the tank would take the action now: the
  // board a played turn leaves, less the frames it waits out (in which a
  // settled board changes only its pictures). False, changing nothing,
  // otherwise.
  bool TurnAtOnce(int direction);
  // Frames settled before an action do not count for the board after it.
  void ActionGiven() { settledRun_ = 0; }
  // The board was put back to a state saved when it was settled.
  void MarkSettled() { settledRun_ = 2; }
  int64_t frames() const { return frames_; }
  // The level has ended (the panel shows a victory, new record or defeat).
  bool Ended();
  // The tank the control buttons drive (on a map with more than one tank of
  // the player's kinds, it need not be the board's player tank).
  const TankController* DrivenTank();

 private:
  std::string folder_;
  AppServices services_;
  ManualClock clock_;
  std::unique_ptr<Engine> engine_;
  int64_t frames_ = 0;
  int settledRun_ = 0;
  // The board and the rules of the screen now open, looked up once per screen.
  void FindBoard();
  const MapPlayer* board_ = nullptr;
  const GameFlow* rules_ = nullptr;
  ButtonInput* controls_ = nullptr;
  uint64_t boardScreen_ = 0;
};

}  // namespace gb
