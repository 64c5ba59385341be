#pragma once
// A value between `minValue` and `maxValue` picked by dragging a handle.
// `fillRect` and `handleRect` (children laid out over the slider) follow the value.

#include "engine/ui/rect_transform.hpp"
#include "engine/ui/selectable.hpp"
#include "engine/ui/ui_event.hpp"

namespace gb {

class Slider : public ComponentBase<Slider, Selectable> {
 public:
  float minValue = 0;
  float maxValue = 1;
  bool wholeNumbers = false;
  float value = 0;
  RectTransform* fillRect = nullptr;
  RectTransform* handleRect = nullptr;
  UiEvent<float> onValueChanged;

  // Clamps (and rounds, for whole numbers), moves the handle, and notifies
  // when the value changed.
  void SetValue(float v, bool notify = true);
  float normalizedValue() const;
  void SetNormalizedValue(float t, bool notify = true) { SetValue(minValue + (maxValue - minValue) * t, notify); }
  // One keyboard step: a whole number, or a tenth of the range.
  float step() const { return wholeNumbers ? 1.0f : (maxValue - minValue) * 0.1f; }
  void UpdateVisuals();

  void Start() override { UpdateVisuals(); }
  void RemapReferences(const ReferenceMap& m) override {
    Selectable::RemapReferences(m);
    m.Fix(fillRect);
    m.Fix(handleRect);
  }
};

}  // namespace gb
