#pragma once
// On a campaign page's content: makes the page's level buttons from the
// template, numbers and locks them, places them in rows whose length
// follows the screen's shape, and heads the rows of each topic with its
// title. A page that starts hidden makes its buttons when first shown.

#include <string>
#include <vector>

#include "engine/component.hpp"

namespace gb {

class GameObject;

class CampaignButtonsFitter : public ComponentBase<CampaignButtonsFitter> {
 public:
  CampaignButtonsFitter() { updates_ = false; }
  bool forcedAspect = false;
  int forcedButtonsPerLine = 0;
  GameObject* buttonTemplate = nullptr;  // its child 0 carries the button's components
  int startingID = 100;
  int buttonsAmount = 100;
  int necessaryStars = 56;
  bool isCampaign = false;
  bool isTutorial = false;  // the buttons count the tutorial's stars

  // Full-width rows: a title before the button of map `beforeMap`, or a
  // note after the last button (beforeMap 0).
  struct Row {
    int beforeMap = 0;
    std::string textId;
    bool title = true;
    bool operator==(const Row&) const = default;
  };
  std::vector<Row> rows;
  GameObject* titleTemplate = nullptr;  // a ListRow with a translated label
  GameObject* noteTemplate = nullptr;

  static constexpr float startingX = 44, startingY = -80, incrementX = 88, incrementY = -160;

  // Buttons per row for a screen of aspect width / height.
  static int ButtonsPerRow(float aspect);
  int buttonsPerLine(float aspect) const { return forcedAspect ? forcedButtonsPerLine : ButtonsPerRow(aspect); }

  void Start() override;
  // Places the buttons again, `perRow` to a row.
  void Arrange(int perRow);
  int arrangedPerRow() const { return perRow_; }

 private:
  void AddRow(const Row& row);
  int perRow_ = 0;

 public:
  bool operator==(const CampaignButtonsFitter&) const = default;
};

}  // namespace gb
