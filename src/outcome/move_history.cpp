#include "outcome/move_history.hpp"

#include <utility>

#include "engine/check.hpp"

namespace gb {

void MoveHistory::Record(MapState state) {
  if (currentState < size()) {
    previousMoves[static_cast<std::size_t>(currentState)] = std::move(state);
  } else {
    if (size() >= MAX_UNDOS) previousMoves.erase(previousMoves.begin());
    previousMoves.push_back(std::move(state));
  }
  if (currentState < MAX_UNDOS) ++currentState;
  currentUndos = currentState;
  currentRedo = 0;
  shownUndos = currentUndos;
}

const MapState* MoveHistory::Step(int increment, bool firstUndo) {
  currentState += increment;
  if (currentState < 0) {
    currentState = 0;
    return nullptr;
  }
  if (currentState > currentUndos) {
    currentState = currentUndos;
    return nullptr;
  }
  if (increment == 1 && currentRedo == 0) {
    currentState -= 1;
    return nullptr;
  }
  // Only reachable positions lie inside the history.
  if (!GB_CHECK(currentState < size(), "an undo position lies inside the history")) {
    currentState -= increment;
    return nullptr;
  }
  shownUndos = currentState;
  currentRedo = (increment < 0 && firstUndo) ? 0 : currentUndos - currentState - 1;
  return &previousMoves[static_cast<std::size_t>(currentState)];
}

std::string MoveHistory::UndoText() const { return "x" + std::to_string(shownUndos); }
std::string MoveHistory::RedoText() const { return "x" + std::to_string(currentRedo); }

std::size_t MoveHistory::ApproximateBytes() const {
  std::size_t n = sizeof(MoveHistory) + (previousMoves.capacity() - previousMoves.size()) * sizeof(MapState);
  for (const MapState& s : previousMoves) n += s.ApproximateBytes();
  return n;
}

}  // namespace gb
