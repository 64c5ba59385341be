#pragma once
// The editor's check found a way to win its map; its test play plays that
// line out on the board, one action at a time at a pace a person can follow,
// by the replay's rule (each action once the board has settled). It waits
// while the pause menu is open and stops when the level ends; the way back
// to the editor is the test play's. Once the player acts on the board
// (a move, a shot, a turn, undo), the rest of the line no longer fits it:
// the show stops and the board is the player's.

#include <string>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class MapPlayer;

class SolutionShow : public ComponentBase<SolutionShow> {
 public:
  // Frames before the first action, and at least between two.
  static constexpr int kFirstWait = 45;
  static constexpr int kBetween = 20;

  std::string actions;  // the replay's letters

  void Update() override;
  // Every action has been given, or the player took over.
  bool finished() const { return next_ >= actions.size(); }

 private:
  // What the player's acting would change.
  struct Seen {
    int moves = 0, shots = 0, facing = -1;
    Vec2i cell{};
    bool operator==(const Seen&) const = default;
  };
  static Seen Look(const MapPlayer& board);

  std::size_t next_ = 0;
  int waited_ = 0;
  int settledRun_ = 0;
  bool started_ = false;
  bool looked_ = false;  // `seen_` holds the board as the last action left it
  Seen seen_;
};

}  // namespace gb
