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
  liveEnd.reset();
}

const MapState* MoveHistory::Step(int increment, bool firstUndo, std::optional<MapState> shown) {
  const bool leavingLiveEnd = increment < 0 && AtLiveEnd();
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
  // One step behind the live end, redo comes back to the board kept there.
  if (increment == 1 && currentState == currentUndos) {
    if (!GB_CHECK(liveEnd != nullptr, "a redo to the live end finds the board kept there")) {
      currentState -= 1;
      return nullptr;
    }
    shownUndos = currentState;
    currentRedo = 0;
    return liveEnd.get();
  }
  // Only reachable positions lie inside the history.
  if (!GB_CHECK(currentState < size(), "an undo position lies inside the history")) {
    currentState -= increment;
    return nullptr;
  }
  if (leavingLiveEnd) liveEnd = shown ? std::make_shared<const MapState>(std::move(*shown)) : nullptr;
  shownUndos = currentState;
  const int kept = liveEnd ? 1 : 0;
  currentRedo = (increment < 0 && firstUndo) ? 0 : currentUndos - currentState - 1 + kept;
  return &previousMoves[static_cast<std::size_t>(currentState)];
}

std::string MoveHistory::UndoText() const { return "x" + std::to_string(shownUndos); }
std::string MoveHistory::RedoText() const { return "x" + std::to_string(currentRedo); }

std::size_t MoveHistory::ApproximateBytes() const {
  std::size_t n = sizeof(MoveHistory) + (previousMoves.capacity() - previousMoves.size()) * sizeof(MapState);
  for (const MapState& s : previousMoves) n += s.ApproximateBytes();
  if (liveEnd) n += liveEnd->ApproximateBytes();
  return n;
}

}  // namespace gb
