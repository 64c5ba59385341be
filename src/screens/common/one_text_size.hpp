#pragma once
// Rows of text that belong together (a panel's figures) drawn at one size:
// the largest size, up to `size`, at which every row's text fits its
// rectangle on one line, so that a long row does not come out smaller than
// its neighbours. Sized again whenever a text or a row's width changes; a row
// still shrinks on its own (best fit) below `minSize`.

#include <string>
#include <vector>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class Label;

class OneTextSize : public ComponentBase<OneTextSize> {
 public:
  std::vector<Label*> labels;
  float size = 21;     // canvas units
  float minSize = 14;  // the shared size never drops below it

  void Update() override;
  // The size the rows share now (after the last Update).
  float shared() const { return shared_; }

 private:
  std::vector<std::string> sizedTexts_;
  std::vector<float> sizedRooms_;
  float shared_ = 0;

 public:
  bool operator==(const OneTextSize&) const = default;
};

}  // namespace gb
