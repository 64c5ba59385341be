/*
 * Stateless rules and label texts worked out from the arguments alone, so callers must pass
 * counters that are already up to date.
 */
#include "outcome/outcome_rules.hpp"

namespace gb {

std::string OutcomeRules::ResourceText(const std::string& prefix, bool infinite, int amount, int max) {
  // Unlimited is tested first and hides both numbers; a max of 0 means no maximum is shown.
  if (infinite) return prefix + "-";
  if (max != 0) return prefix + std::to_string(amount) + "/" + std::to_string(max);
  return prefix + std::to_string(amount);
}

std::string OutcomeRules::RecordText(int moves, int shots) {
  return std::to_string(moves) + " / " + std::to_string(shots);
}

bool OutcomeRules::BeaconsWin(const GoalState& g) {
  return g.beacons == 0 && !g.onlyPlayerBeacon && (g.enemies == 0 || g.playerIsBot);
}

bool OutcomeRules::EnemiesWin(const GoalState& g, bool boardEnabled, bool dontValidate) {
  return g.enemies == 0 && g.beacons == 0 && !g.onlyPlayerBeacon && boardEnabled && !dontValidate;
}

bool OutcomeRules::IsNewRecord(bool noRecord, int moves, int shots, int rmoves, int rshots) {
  // Against 12 moves and 4 shots, 12 and 3 is a record, 13 and 0 is not.
  return noRecord || moves < rmoves || (moves == rmoves && shots < rshots);
}

}  // namespace gb
