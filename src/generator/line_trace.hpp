#pragma once
// What a line of play touches, measured by playing it: the level runs
// headless, frame by frame, and every frame is looked at for
//
//  - the ground under the player's tank and under every object that moved
//    (so slides, carries and tunnel trips count, not only where moves end);
//  - every ground or wall code that changed (walls broken, gates opened,
//    mirrors turned, ice cracked, water bridged or frozen): both the code it
//    was and the code it became;
//  - the beams on the board (the laser pictures, whoever fired): the wall of
//    every cell a beam crosses or turns in, and the object a beam ends
//    against;
//  - every object that moved, was destroyed, was made, or changed state (a
//    beacon switched, a turret's modules).
//
// The player's tank itself, plain floor and plain walls are no mechanic.

#include <string>

#include "generator/mechanics.hpp"

namespace gb {
class MapData;
}

namespace gb::gen {

struct LineTrace {
  MechanicSet touched;
  std::string outcome;  // "victory", "defeat" or "playing"
  int moves = 0, shots = 0;
  std::string error;
};

LineTrace TraceLine(const MapData& map, const std::string& actions);

}  // namespace gb::gen
