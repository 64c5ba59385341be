#pragma once
// A development screen that shows every kind of widget, for checking the
// toolkit by eye (gridbeam --dev --sampler).

namespace gb {

class Scene;

inline constexpr int kWidgetSamplerScreen = 99;
void BuildWidgetSampler(Scene& scene);

}  // namespace gb
