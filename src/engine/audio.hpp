#pragma once
// The audio model: a mixer with exposed parameters (the master volume
// "GameVolume" and the music's own "MusicVolume", in decibels, -80 is
// silence) and sources that play clips.
// The platform mixes what the sources start; headless, nothing is heard but
// every start is recorded.

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "engine/assets.hpp"
#include "engine/component.hpp"

namespace gb {

class AudioMixer {
 public:
  AudioMixer();
  // Sets an exposed parameter; false when the name is not exposed.
  bool SetFloat(const std::string& name, float value);
  bool GetFloat(const std::string& name, float& value) const;
  void Expose(const std::string& name, float initial) { params_[name] = initial; }
  // "GameVolume" as a linear gain: 0 at -80 dB or below, 1 at 0 dB.
  float gameGain() const;
  // "MusicVolume" as a linear gain, for the voices of music on top of the game's.
  float musicGain() const;
  static float DecibelsToGain(float db);

 private:
  std::map<std::string, float> params_;
};

// One start of a clip, handed to the platform's mixer.
struct AudioPlay {
  ClipId clip = 0;
  float volume = 1;
  bool loop = false;
  uint64_t source = 0;  // the source's sequence number, to stop it later
  int64_t startMicros = 0;
  bool music = false;  // scaled by "MusicVolume" too, live
};

class AudioSystem {
 public:
  AudioMixer& mixer() { return mixer_; }
  const AudioMixer& mixer() const { return mixer_; }
  void Play(const AudioPlay& p);
  void Stop(uint64_t source) { stops_.push_back(source); }
  // The platform drains these after each frame.
  std::vector<AudioPlay> TakePlays();
  std::vector<uint64_t> TakeStops();
  // Every start since the engine began (kept for tests; capped).
  const std::vector<AudioPlay>& history() const { return history_; }
  void ClearHistory() { history_.clear(); }

  // Music playing on when its screen goes: the next screen's music takes it
  // over when it plays the same clip (the piece goes on instead of starting
  // again); else it stops once that screen's components have started.
  struct CarriedMusic {
    ClipId clip = 0;
    uint64_t voice = 0;  // the source it was started for
    int64_t startMicros = 0;
  };
  void CarryMusic(const CarriedMusic& music);
  // The carried music when it plays `clip` (it is then no longer carried).
  std::optional<CarriedMusic> TakeCarriedMusic(ClipId clip);
  // Stops the carried music nobody took.
  void EndCarriedMusic();

 private:
  AudioMixer mixer_;
  std::vector<AudioPlay> plays_;
  std::vector<uint64_t> stops_;
  std::vector<AudioPlay> history_;
  std::optional<CarriedMusic> carried_;
};

class AudioSource : public ComponentBase<AudioSource> {
 public:
  AudioSource() { updates_ = false; }
  ClipId clip = 0;
  float volume = 1;
  bool loop = false;
  bool mute = false;
  bool music = false;

  void Play();
  void PlayOneShot(ClipId c, float volumeScale = 1);
  // Goes on with a looping clip already playing (music carried over from
  // the screen before, started for another source), as if Play had started it then.
  void TakeOver(const AudioSystem::CarriedMusic& music);
  void Stop();
  // The voice this source plays (what Stop stops), and since when.
  uint64_t voice() const { return voice_; }
  int64_t startedAt() const { return startedAt_; }
  // True from Play until the clip's length has passed on the engine's clock
  // (always, for a looping source, until Stop).
  bool isPlaying() const;
  int playCount() const { return playCount_; }

 private:
  int64_t startedAt_ = -1;
  uint64_t voice_ = 0;
  int64_t length_ = 0;
  bool looping_ = false;
  int playCount_ = 0;

 public:
  bool operator==(const AudioSource&) const = default;
};

}  // namespace gb
