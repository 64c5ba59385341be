#pragma once
// The game's screens by number: what opens which, and what the shared game
// state hands from one to the next (Data), never more.

namespace gb {

constexpr int kMainMenuScreen = 0;
constexpr int kMapEditorScreen = 1;
constexpr int kLevelPlayerScreen = 2;

}  // namespace gb
