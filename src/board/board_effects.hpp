#pragma once
// What happens on the board that is worth a picture or a sound beyond the
// rules' own: told by the rules, as it happens, to whoever draws the board
// (the level screen). Pictures and sounds only: the rules never wait for
// them and never ask them anything, and a board played without a screen
// (the replay, the solver) has nobody to tell, so it settles frame for frame
// as the board on the screen does.

#include <cstdint>

#include "engine/assets.hpp"
#include "engine/math.hpp"

namespace gb {

// What was destroyed.
enum class Impact : uint8_t { Tank, Turret, Block, Beacon };

class BoardEffects {
 public:
  virtual ~BoardEffects() = default;
  // An object destroyed on `cell`, by a laser or a blast; `code` is its
  // block code (blocks) or tank code (the others), 0 when unknown.
  virtual void Destroyed(Vec2i cell, Impact what, int code) = 0;
  // A bomb's blast over the 3 x 3 cells around `centre` (an ice bomb's
  // burst when `ice`).
  virtual void Blast(Vec2i centre, bool ice) = 0;
  // A wall knocked down on `cell`: the code it had and the tile it showed.
  virtual void WallBroken(Vec2i cell, int wallCode, TileId shown) = 0;
  // The player's tank has stepped onto `cell`.
  virtual void PlayerStepped(Vec2i cell) = 0;

  bool operator==(const BoardEffects&) const = default;

 protected:
  BoardEffects() = default;
  BoardEffects(const BoardEffects&) = default;
  BoardEffects& operator=(const BoardEffects&) = default;
};

}  // namespace gb
