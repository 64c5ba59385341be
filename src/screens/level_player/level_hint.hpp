#pragma once
// The hint button of the level player (and its key, H): from the board as
// it stands, once settled, it searches for the next action of a best win,
// a slice of the frame at a time, and shows it: an arrow on the tank's cell
// for a move or a turn, a flash of the fire button for a shot. "Thinking..."
// shows while it searches, "No hint found" when it ends without an answer.
// What it shows goes away as soon as the player acts, undoes or redoes. A
// win after a hint has been shown completes the map but is neither marked
// solved nor offered as a record (MapPlayer::hintShown).

#include <array>
#include <memory>
#include <string>

#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "solver/next_action.hpp"

namespace gb {

class Button;
class ButtonInput;
class Graphic;
class Label;
class MapData;
class MapPlayer;
class SpriteRenderer;
class TankController;

class LevelHint : public ComponentBase<LevelHint> {
 public:
  enum class State { Idle, Waiting, Thinking, Shown, NotFound };

  // Set on the screen.
  MapPlayer* board = nullptr;
  ButtonInput* controls = nullptr;
  Button* button = nullptr;
  Label* status = nullptr;           // "Thinking...", "No hint found"
  SpriteRenderer* arrow = nullptr;   // over the tank's cell
  std::array<SpriteId, 4> arrows{};  // by direction
  Graphic* fire = nullptr;           // the fire button's face, which flashes
  Color fireColor;
  bool keyboard = false;
  // "No hint found" stays this long (seconds) unless the player acts first.
  float notFoundSeconds = 3;
  SolverLimits limits = NextActionSearch::HintLimits();

  void Start() override;
  void Update() override;
  // The button and the key: starts a search unless one is under way.
  void Press();

  State state() const { return state_; }
  // The action shown (0-3 a direction, 4 fire), or -1.
  int shownAction() const { return state_ == State::Shown ? action_ : -1; }
  const NextActionSearch* search() const { return search_.get(); }

  void RemapReferences(const ReferenceMap& m) override;

 private:
  TankController* Tank() const;
  // The board has changed since the search began or the hint was shown.
  bool Stale() const;
  void Show(State state);
  void Clear();

  State state_ = State::Idle;
  int action_ = -1;
  // The map as it was before any action: the search plays it from there.
  std::shared_ptr<const MapData> map_;
  int startFacing_ = 1;
  std::shared_ptr<NextActionSearch> search_;
  std::string line_;
  int epoch_ = 0;
  float shownFor_ = 0;
};

}  // namespace gb

namespace gb {

class GameObject;
class Scene;
struct PanelStyle;

// The hint button in the corner of the control pad (`holder`, beside the
// fire button `fireButton`), its status line above the pad, the arrow over
// the board, and the component that runs them.
LevelHint* BuildLevelHint(Scene& scene, GameObject* holder, Button* fireButton, MapPlayer& board,
                          ButtonInput& controls, const PanelStyle& style);

}  // namespace gb
