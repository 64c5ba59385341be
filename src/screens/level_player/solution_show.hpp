#pragma once
// The editor's check found a way to win its map; its test play plays that
// line out on the board, one action at a time at a pace a person can follow,
// by the replay's rule (each action once the board has settled). It waits
// while the pause menu is open and stops when the level ends; the way back
// to the editor is the test play's own.

#include <string>

#include "engine/component.hpp"

namespace gb {

class SolutionShow : public ComponentBase<SolutionShow> {
 public:
  // Frames before the first action, and at least between two.
  static constexpr int kFirstWait = 45;
  static constexpr int kBetween = 20;

  std::string actions;  // the replay's letters

  void Update() override;
  // Every action has been given.
  bool finished() const { return next_ >= actions.size(); }

 private:
  std::size_t next_ = 0;
  int waited_ = 0;
  int settledRun_ = 0;
  bool started_ = false;
};

}  // namespace gb
