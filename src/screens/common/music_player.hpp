#pragma once
// Plays a screen's music on a loop while the player's preferences have it
// on, at the preferred share of the game's volume ("MusicVolume" of the
// mixer, so a change is heard at once without restarting the piece).

#include "art/music.hpp"
#include "engine/component.hpp"

namespace gb {

class AudioSource;
struct Preferences;

class MusicPlayer : public ComponentBase<MusicPlayer> {
 public:
  MusicPlayer() { updates_ = false; }
  art::MusicTrack track = art::MusicTrack::Menu;

  void Start() override;
  void OnDestroy() override;
  // The preferences as they now are: music on or off, its volume.
  void Apply(const Preferences& p);
  bool playing() const;

  // The mixer's "MusicVolume" for a share of the game's volume.
  static float Decibels(float share);

 private:
  AudioSource* source_ = nullptr;
};

}  // namespace gb
