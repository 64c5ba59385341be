#pragma once
// On the custom list's content: one button per custom map, numbered 1 to
// the number of custom map files, then the new-map button, in rows whose
// length follows the screen's shape.

#include "engine/component.hpp"

namespace gb {

class GameObject;

class CustomButtonsFitter : public ComponentBase<CustomButtonsFitter> {
 public:
  CustomButtonsFitter() { updates_ = false; }
  GameObject* buttonTemplate = nullptr;
  GameObject* newMapTemplate = nullptr;  // its button's mapID is -1

  static constexpr float startingX = 55, startingY = -75, incrementX = 110, incrementY = -150;

  static int ButtonsPerRow(float aspect);

  void Start() override;
  void Arrange(int perRow);
  int arrangedPerRow() const { return perRow_; }

 private:
  int perRow_ = 0;

 public:
  bool operator==(const CustomButtonsFitter&) const = default;
};

}  // namespace gb
