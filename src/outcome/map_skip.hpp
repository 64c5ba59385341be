#pragma once
// The rewarded skip of a campaign map, as a screen's controller asks for it:
// its dialog opens on the question, and SkipLevel (the dialog's confirm)
// starts the video unless something refuses it. The ads' part of the screen
// implements it; the main menu and the level find it on their screen by this
// type. A board played without a screen (the replay, the solver) has none,
// and skipping there does nothing.

namespace gb {

class Component;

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

// The skip of `from`'s screen, or null.
MapSkip* FindMapSkip(const Component& from);

}  // namespace gb
