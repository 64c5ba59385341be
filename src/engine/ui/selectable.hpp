#pragma once
// The base of every widget the player can press or focus. The widget system
// keeps `hovered`, `pressed` and `focused` up to date from the pointer and
// the keyboard; the platform draws the target graphic tinted by the state.

#include "engine/component.hpp"
#include "engine/ui/graphic.hpp"

namespace gb {

struct ColorBlock {
  Color normal{1, 1, 1, 1};
  Color highlighted{0.9f, 0.95f, 1.0f, 1};
  Color pressed{0.72f, 0.76f, 0.82f, 1};
  Color selected{0.9f, 0.95f, 1.0f, 1};
  Color disabled{0.6f, 0.6f, 0.6f, 0.55f};
  bool operator==(const ColorBlock&) const = default;
};

class Selectable : public Component {
 public:
  bool interactable = true;
  // Drawn tinted by the state; usually the widget's own background image.
  Graphic* targetGraphic = nullptr;
  ColorBlock colors;
  // Takes part in keyboard focus (Tab order follows the widget tree).
  bool navigable = true;

  bool hovered = false;
  bool pressed = false;
  bool focused = false;

  // The state tint to draw the target graphic with.
  Color CurrentTint() const {
    if (!interactable) return colors.disabled;
    if (pressed) return colors.pressed;
    if (hovered) return colors.highlighted;
    if (focused) return colors.selected;
    return colors.normal;
  }
  bool IsInteractable() const { return interactable && isActiveAndEnabled(); }

  void RemapReferences(const ReferenceMap& m) override { m.Fix(targetGraphic); }

 protected:
  Selectable() { updates_ = false; }

 public:
  bool operator==(const Selectable&) const = default;
};

}  // namespace gb
