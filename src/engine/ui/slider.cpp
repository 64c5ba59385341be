/*
 * Keeps a value within its limits and shows it by moving the anchors of the fill and the handle,
 * before listeners hear of the change.
 */
#include "engine/ui/slider.hpp"

#include <algorithm>
#include <cmath>

namespace gb {

void Slider::SetValue(float v, bool notify) {
  // The limits may be given in reverse, while std::clamp needs lo no greater than hi.
  float lo = std::min(minValue, maxValue), hi = std::max(minValue, maxValue);
  v = std::clamp(v, lo, hi);
  if (wholeNumbers) v = std::round(v);
  if (v == value) {
    UpdateVisuals();
    return;
  }
  value = v;
  UpdateVisuals();
  if (notify) onValueChanged.Invoke(value);
}

float Slider::normalizedValue() const {
  // Equal limits would divide by zero below.
  if (maxValue == minValue) return 0;
  return std::clamp((value - minValue) / (maxValue - minValue), 0.0f, 1.0f);
}

void Slider::UpdateVisuals() {
  float t = normalizedValue();
  if (fillRect) {
    fillRect->anchorMin = {0, 0};
    fillRect->anchorMax = {t, 1};
  }
  if (handleRect) {
    handleRect->anchorMin = {t, 0};
    handleRect->anchorMax = {t, 1};
  }
}

}  // namespace gb
