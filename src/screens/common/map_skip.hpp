#pragma once
// The rewarded skip of a campaign map, as a screen asks for it: its dialog
// opens on the question, and SkipLevel (the dialog's confirm) starts the
// video unless something refuses it. The ads' part of the screen
// implements it; a screen finds it by this type.

namespace gb {

class MapSkip {
 public:
  virtual ~MapSkip() = default;
  virtual void OpenSkipDialog() = 0;
  virtual void SkipLevel() = 0;

 protected:
  MapSkip() = default;
  MapSkip(const MapSkip&) = default;
  MapSkip& operator=(const MapSkip&) = default;
};

}  // namespace gb
