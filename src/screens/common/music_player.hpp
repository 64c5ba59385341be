#pragma once
// Plays a screen's music on a loop while the player's preferences have it
// on, at the preferred share of the game's volume ("MusicVolume" of the
// mixer, so a change is heard at once without restarting the piece).

#include "art/music.hpp"
#include <cstdint>

#include "engine/component.hpp"

namespace gb {

class AudioSource;
struct Preferences;

class MusicPlayer : public ComponentBase<MusicPlayer> {
 public:
  art::MusicTrack track = art::MusicTrack::Menu;

  // The piece the screen before played on goes on; any other starts on the
  // screen's second frame (making it takes a moment the first frame does
  // not wait for).
  void Start() override;
  void Update() override;
  // Music playing on is handed to the next screen.
  void OnDestroy() override;
  // The preferences as they now are: music on or off, its volume.
  void Apply(const Preferences& p);
  bool playing() const;

  // The mixer's "MusicVolume" for a share of the game's volume.
  static float Decibels(float share);

 private:
  AudioSource* Source();
  AudioSource* source_ = nullptr;
  int64_t startAfter_ = -1;  // the frame after which the music starts; -1: none waits
};

}  // namespace gb
