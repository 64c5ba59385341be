/*
 * Turns the numeric codes of blocks and tanks into their traits, through two tables fixed at
 * compile time and one lookup. A caller hands FindBlockKind a block code and reads the flags of
 * the row it gets back. Block codes run from 1 to 32 and tank codes from 1 to 12; 0 is in neither
 * table. The rows have static storage, so a pointer to one stays valid for the whole run.
 */
#pragma once
// What each block and tank code is: the flags of the level player's template
// and the facing every tank starts with. The templates take their flags from
// here and the art library draws each block's look from the same flags.
// docs/objects.md tells the same table; keep the two in step.

#include <array>

namespace gb {

// The flags combine freely: code 9 is both immovable and destroyable, code 17 both heavy and
// floating. Rows fill the members by position, so swapping two bools here still compiles but
// changes what the rows mean.
struct BlockKind {
  int code;
  const char* name;
  bool immovable, destroyable, heavy, floating, bridge, animated, splitter, frozenTank;
  // Set just where splitter is true; empty braces leave all four false. Code 12 holds {true,
  // false, false, true}: top and left.
  std::array<bool, 4> splitSides;  // 0 top, 1 bottom, 2 right, 3 left
};

//                                      imm    dest   heavy  float  bridge anim   split  frozen  sides
inline constexpr BlockKind kBlockKinds[] = {
    {1, "crate", false, false, false, false, false, false, false, false, {}},
    {2, "heavy crate", false, false, true, false, false, false, false, false, {}},
    {3, "float", false, false, false, true, false, false, false, false, {}},
    {4, "bridge crate", false, false, false, false, true, false, false, false, {}},
    {5, "yellow bomb", false, true, false, false, false, false, false, false, {}},
    {6, "heavy bridge", false, false, true, false, true, false, false, false, {}},
    {7, "anchored pillar", true, false, false, false, false, false, false, false, {}},
    {8, "glass block", false, true, false, false, false, false, false, false, {}},
    {9, "crystal pillar", true, true, false, false, false, false, false, false, {}},
    {10, "red bomb", false, true, false, false, false, false, false, false, {}},
    {11, "splitter, four ways", false, false, false, false, false, false, true, false, {true, true, true, true}},
    {12, "splitter, top and left", false, false, false, false, false, false, true, false, {true, false, false, true}},
    {13, "splitter, bottom and right", false, false, false, false, false, false, true, false, {false, true, true, false}},
    {14, "anchored splitter, four ways", true, false, false, false, false, false, true, false, {true, true, true, true}},
    {15, "ice bomb", false, true, false, false, false, false, false, false, {}},
    {16, "power cell", false, true, false, false, false, true, false, false, {}},
    {17, "heavy float", false, false, true, true, false, false, false, false, {}},
    {18, "anchored splitter, top and right", true, false, false, false, false, false, true, false, {true, false, true, false}},
    {19, "buoy", true, false, false, true, false, false, false, false, {}},
    {20, "ice floe", false, true, false, true, false, false, false, false, {}},
    {21, "neutral turret wreck", false, false, true, false, false, false, false, false, {}},
    {22, "frozen neutral turret", false, false, true, false, false, false, false, true, {}},
    {23, "frozen enemy turret", false, false, true, false, false, false, false, true, {}},
    {24, "frozen friendly turret", false, false, true, false, false, false, false, true, {}},
    {25, "frozen player tank", false, false, false, false, false, false, false, true, {}},
    {26, "frozen enemy tank", false, false, false, false, false, false, false, true, {}},
    {27, "frozen friendly tank", false, false, false, false, false, false, false, true, {}},
    {28, "frozen player bot", false, false, false, false, false, false, false, true, {}},
    {29, "frozen enemy bot", false, false, false, false, false, false, false, true, {}},
    {30, "frozen friendly bot", false, false, false, false, false, false, false, true, {}},
    {31, "enemy turret wreck", false, false, true, false, false, false, false, false, {}},
    {32, "friendly turret wreck", false, false, true, false, false, false, false, false, {}},
};

// Enemy and friendly both false does not mean neutral: codes 1, 11 and 12, the player's own, read
// like the neutral turret, 4. The bot and beacon flags set 11 and 12 apart, but 1 and 4 differ
// only in code, name and facing.
struct TankType {
  int code;
  const char* name;
  bool enemy, friendly, bot, beacon;
  // Not the order of splitSides: facing 1 is up, while splitSides[1] is the bottom. Right and left
  // are 2 and 3 in both.
  int facing;  // 0 down, 1 up, 2 right, 3 left
};

inline constexpr TankType kTankTypes[] = {
    {1, "player tank", false, false, false, false, 1},
    {2, "enemy tank", true, false, false, false, 0},
    {3, "friendly tank", false, true, false, false, 1},
    {4, "neutral turret", false, false, false, false, 0},
    {5, "enemy turret", true, false, false, false, 0},
    {6, "friendly turret", false, true, false, false, 0},
    {7, "friendly bot", false, true, true, false, 1},
    {8, "enemy beacon", true, false, false, true, 0},
    {9, "enemy bot", true, false, true, false, 0},
    {10, "friendly beacon", false, true, false, true, 0},
    {11, "player bot", false, false, true, false, 1},
    {12, "player beacon", false, false, false, true, 0},
};

// The entry of a block code, or null for 0 and unknown codes.
constexpr const BlockKind* FindBlockKind(int code) {
  // Matches the code field, not the position, which is one lower: code 5 sits at index 4. If a
  // code were repeated, the first row would win.
  for (const BlockKind& k : kBlockKinds)
    if (k.code == code) return &k;
  // Callers must test for this before reading a flag.
  return nullptr;
}

}  // namespace gb
