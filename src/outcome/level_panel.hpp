#pragma once
// The level's panel as the rules see it: a few facts they keep (whether the
// panel is ready, which counters it has, which end panel or menu shows) and
// a small interface through which they tell the screen what to show. The
// level screen's widgets implement the interface; a board played without
// widgets (the replay, the solver) has none and keeps the facts alone, so
// both play by the very same conditions.

#include <array>
#include <cstdint>
#include <string>

namespace gb {

// UpdateUI's `which`.
enum class PanelCounter { Energy = 0, Gas = 1, Beacons = 2, Enemies = 3, Record = 4 };

enum class EndPanel : uint8_t { None, Victory, NewRecord, Defeat };

// What the set-up shows about the level, worked out by the rules.
struct LevelFacts {
  std::string mapName;    // in the player's language when the map has it
  std::string author;
  int difficulty = 0;     // as stored: 0 to 4
  int bestMoves = 0, bestShots = 0;
  bool noRecord = false;  // nobody has won the map yet: there is no best
  std::string bestName;   // who holds the best record
  // "12", or "c3" for custom map 3; empty for a map played from its file,
  // whose heading is its name alone.
  std::string mapNumber;
  std::string hint;
  bool skipOffered = false;
};

// What an end panel shows: which one, a defeat's reason, the name a
// new-record panel offers, and this attempt's figures.
struct EndFacts {
  EndPanel panel = EndPanel::None;
  int defeatReason = -1;
  std::string name;
  int moves = 0, shots = 0;
};

// Implemented by the screen that shows the panel.
class LevelPanel {
 public:
  virtual ~LevelPanel() = default;
  // The control buttons at the player's chosen size.
  virtual void ShowControls(float buttonSize) = 0;
  virtual void ShowLevel(const LevelFacts& level) = 0;
  virtual void ShowCounter(PanelCounter which, std::string text) = 0;
  virtual void ShowUndoCounts(std::string undo, std::string redo) = 0;
  // Exactly the end panel named (none: no end panel), a defeat with its
  // reason; a new-record panel offers the name when it is not empty.
  virtual void ShowEndPanel(const EndFacts& end) = 0;
  // Open: the pause menu; closed: every menu panel hidden.
  virtual void ShowMenu(bool open) = 0;
  // Puts "Restart level?" in place of the menus; false when the screen has
  // no such question (the level then restarts at once).
  virtual bool AskRestart() = 0;
  // The name typed for a new record.
  virtual std::string RecordHolderName() const = 0;

  bool operator==(const LevelPanel&) const = default;

 protected:
  LevelPanel() = default;
  LevelPanel(const LevelPanel&) = default;
  LevelPanel& operator=(const LevelPanel&) = default;
};

struct LevelPanelState {
  // Set by the screen before the board is set up. Until the panel is ready
  // every UpdateUI does nothing; a counter the panel does not show is never
  // written, and its victory test never made.
  bool ready = false;
  bool beaconsShown = false;
  bool enemiesShown = false;
  // The counters' captions (energy, gas, beacons, enemies): the set-up
  // takes them as the prefixes of the numbers.
  std::array<std::string, 4> captions;

  // Kept by the rules.
  EndPanel endPanel = EndPanel::None;
  int defeatReason = -1;
  bool menuShowing = false;

  // The screen's widgets, or none.
  LevelPanel* view = nullptr;

  // The level has ended: a victory, new-record or defeat panel shows.
  bool ended() const { return endPanel != EndPanel::None; }
  bool victory() const { return endPanel == EndPanel::Victory || endPanel == EndPanel::NewRecord; }
  bool defeat() const { return endPanel == EndPanel::Defeat; }

  bool operator==(const LevelPanelState&) const = default;
};

}  // namespace gb
