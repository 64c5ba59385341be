#pragma once
// A scroll bar: `value` 0..1 is the position (1 = top for a vertical bar),
// `size` 0..1 the part of the content that is visible.

#include <algorithm>

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace gb {

class Scrollbar : public ComponentBase<Scrollbar, Selectable> {
 public:
  bool vertical = true;
  float value = 1;
  float size = 1;
  RectTransform* handleRect = nullptr;
  UiEvent<float> onValueChanged;

  void SetValue(float v, bool notify = true) {
    v = std::clamp(v, 0.0f, 1.0f);
    if (v == value) return;
    value = v;
    UpdateVisuals();
    if (notify) onValueChanged.Invoke(value);
  }
  void UpdateVisuals() {
    if (!handleRect) return;
    float s = std::clamp(size, 0.05f, 1.0f);
    float lo = (1 - s) * value;
    if (vertical) {
      handleRect->anchorMin = {0, lo};
      handleRect->anchorMax = {1, lo + s};
    } else {
      handleRect->anchorMin = {lo, 0};
      handleRect->anchorMax = {lo + s, 1};
    }
    handleRect->sizeDelta = {0, 0};
    handleRect->anchoredPosition = {0, 0};
  }
  void Start() override { UpdateVisuals(); }
  void RemapReferences(const ReferenceMap& m) override {
    Selectable::RemapReferences(m);
    m.Fix(handleRect);
  }
};

}  // namespace gb
