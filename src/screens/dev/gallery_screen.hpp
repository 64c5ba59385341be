#pragma once
// A development screen that shows every tile, object and effect of the
// board art with its code, for reviewing the art by eye
// (gridbeam --dev --gallery). Scrolls with the wheel, by dragging and with
// its scroll bar.

namespace gb {

class Scene;

inline constexpr int kGalleryScreen = 98;
void BuildGallery(Scene& scene);

}  // namespace gb
