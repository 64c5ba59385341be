#pragma once
// The level player's panel in widgets: the counters and the level's texts
// in the side column, undo and redo with their counts, the restart button
// and its question, the pause menu, the end panels and their buttons. The
// board controller tells it what to show (LevelPanel); the buttons call the
// board controller back.

#include <string>
#include <utility>
#include <vector>

#include "engine/component.hpp"
#include "outcome/level_panel.hpp"

namespace gb {

class Button;
class GameObject;
class InputField;
class Label;
class MapPlayer;
class Scene;
class ButtonInput;
struct PanelStyle;

class LevelPanelWidgets : public ComponentBase<LevelPanelWidgets>, public LevelPanel {
 public:

  // Set on the screen.
  GameObject* buttonHolder = nullptr;  // the control buttons, scaled by the button size
  Label *mapname = nullptr, *authorname = nullptr, *difficulty = nullptr, *currentRecord = nullptr,
        *bestRecord = nullptr, *mapInfo = nullptr, *mapHint = nullptr, *energyAmount = nullptr,
        *gasAmount = nullptr, *beaconsAmount = nullptr, *enemiesAmount = nullptr;
  Button* skipButton = nullptr;  // its child 1 marks the skip as not offered
  std::vector<GameObject*> menuPanels;  // 0 the pause menu
  GameObject *defeatPanel = nullptr, *victoryPanel = nullptr, *newRecordPanel = nullptr;
  std::vector<GameObject*> defeatTexts;  // by defeat reason
  Label *undoAmount = nullptr, *redoAmount = nullptr;
  InputField* newRecordPlayerName = nullptr;
  GameObject* restartConfirmPanel = nullptr;  // "Restart level?", one of the menu panels
  // The end panels' figures: this attempt's moves and shots, and the best.
  Label *victoryFigures = nullptr, *victoryBest = nullptr, *newRecordFigures = nullptr, *newRecordBest = nullptr;
  // The dialogs' layer above the board and the side column, and its dim
  // backdrop: while one of the layer's panels shows, nothing behind it
  // takes a press or the keyboard.
  GameObject *dialogs = nullptr, *dim = nullptr;
  // Each panel's default button, which Enter presses.
  std::vector<std::pair<GameObject*, Button*>> defaults;

  void ShowControls(float buttonSize) override;
  void ShowLevel(const LevelFacts& level) override;
  void ShowCounter(PanelCounter which, std::string text) override;
  void ShowUndoCounts(std::string undo, std::string redo) override;
  void ShowEndPanel(const EndFacts& end) override;
  void ShowMenu(bool open) override;
  bool AskRestart() override;
  std::string RecordHolderName() const override;

  bool Showing(const GameObject* panel) const;
  // The dim backdrop shows exactly while a panel of the dialogs' layer does.
  void ShowDim();
  // The default button of the panel showing, or none.
  Button* DefaultButton() const;
  void Update() override;
  // The counters' labels as they stand now give the board its panel state:
  // their captions, and which counters there are.
  void PrepareBoard(MapPlayer& board);

  bool operator==(const LevelPanelWidgets&) const = default;

 private:
  std::string bestLine_;  // the best as the side panel shows it, after its caption
};

struct LevelPanelParts {
  LevelPanelWidgets* widgets = nullptr;
  GameObject* side = nullptr;         // the column left of the board
  GameObject* controlArea = nullptr;  // the control pad right of it
  std::vector<GameObject*> belowHeading;  // the panel's rows under its heading
};

// Builds the panel onto `canvas` for `board` and binds it: the side column,
// the control pad driving `controls`, the pause menu, the end panels, and
// the keys (on the controls' object) that undo, redo and restart as the
// buttons do.
LevelPanelParts BuildLevelPanel(Scene& scene, GameObject* canvas, MapPlayer& board, ButtonInput& controls,
                                const PanelStyle& style);

}  // namespace gb
