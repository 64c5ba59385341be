#pragma once
// The panel's small decisions, kept apart from the board so they read (and
// test) on their own: the resource labels' texts, when a change of the goal
// counters wins the level, and what counts as a new best record.

#include <string>

namespace gb {

struct GoalState {
  int beacons = 0;
  int enemies = 0;
  bool onlyPlayerBeacon = false;
  bool playerIsBot = false;
};

class OutcomeRules {
 public:
  // Energy or gas: prefix + "-" when unlimited, prefix + amount + "/" + max
  // when the map shows a maximum, else prefix + amount.
  static std::string ResourceText(const std::string& prefix, bool infinite, int amount, int max);
  // moves + " / " + shots.
  static std::string RecordText(int moves, int shots);

  // After the beacon count changed: the last beacon is switched and no enemy
  // is left, or the player is the bot, which needs the beacons only.
  static bool BeaconsWin(const GoalState& g);
  // After the enemy count changed: nothing left to destroy or switch. Not
  // while an undo is being shown, nor while the board is disabled.
  static bool EnemiesWin(const GoalState& g, bool boardEnabled, bool dontValidate);

  // Fewer moves win; shots only break a tie; an equal result is no record.
  static bool IsNewRecord(bool noRecord, int moves, int shots, int rmoves, int rshots);

  // Campaign maps numbered below this count towards the tutorial's stars.
  static constexpr int kTutorialMaps = 100;
};

}  // namespace gb
