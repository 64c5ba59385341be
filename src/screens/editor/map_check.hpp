#pragma once
// The editor's Check: runs the solver on the map as it stands on the screen
// (unsaved changes included), a slice of at most kSliceSeconds each frame so
// that the editor keeps drawing and Cancel answers at once, with a panel
// over the editor showing a progress bar while it runs and the verdict when
// it ends: solvable or not (or why it gave up), the best line's moves and
// shots, the states searched and the time the search took. A solvable map
// can then be watched in the level player, which plays the found line out
// at a readable pace and comes back to the editor as a test play does.

#include <memory>
#include <string>

#include "engine/component.hpp"
#include "solver/solver.hpp"

namespace gb {

class Button;
class GameObject;
class Label;
class MapEditor;
class RectTransform;
class SolverSearch;

class MapCheck : public ComponentBase<MapCheck> {
 public:
  // At most this much searching per frame.
  static constexpr double kSliceSeconds = 0.008;
  // A minute of searching at most (the time spent in the slices, so about
  // twice that on the clock at 60 frames a second). The states bound the
  // memory: some 2.8 KB each at the peak, about 700 MB in all, which the
  // browser build's 2 GB still holds beside the game.
  static constexpr std::size_t kMaxStates = 250'000;
  static constexpr double kMaxSeconds = 60;

  enum class Phase { Idle, Running, Ended };

  // --- Set on the screen ---------------------------------------------------------
  MapEditor* editor = nullptr;
  GameObject* panel = nullptr;        // the dialog over the editor
  Label* title = nullptr;             // "Checking the map…", then the verdict
  Label* detail = nullptr;            // the counts
  GameObject* bar = nullptr;          // the progress bar, while the search runs
  RectTransform* barFill = nullptr;   // its filled part, anchored 0 to the progress
  Button* cancelButton = nullptr;     // while it runs
  Button* playButton = nullptr;       // when it ended with a solution
  Button* closeButton = nullptr;      // when it ended
  SolverLimits limits{kMaxStates, kMaxSeconds};

  // The Check button: a map the solver cannot play says why; any other
  // starts the search with the panel shown.
  void Begin();
  // Stops the search at once and closes the panel.
  void Cancel();
  // Closes the panel once the search has ended.
  void Close();
  // Plays the found line in the level player (saving the map first, as Test does).
  void PlaySolution();
  // Escape: cancels a running search, closes an ended one. False when the panel is not shown.
  bool Escape();

  Phase phase() const { return phase_; }
  bool shown() const;
  // The search's result once it has ended (and until the next Begin).
  const SolverResult& result() const { return result_; }

  void Update() override;

 private:
  void ShowRunning();
  void ShowEnded();
  void ShowRefusal(const std::string& why);
  void Layout(bool running, bool solvable);

  std::shared_ptr<SolverSearch> search_;  // shared: a component is copyable
  std::shared_ptr<SolverSearch> retired_;  // a cancelled search, dropped by the next frame
  SolverResult result_;
  Phase phase_ = Phase::Idle;
};

}  // namespace gb
