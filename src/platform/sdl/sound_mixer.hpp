#pragma once
// Mixes the clips the game starts into stereo output: every start through
// AudioSystem becomes a voice, resampled to the output rate, scaled by its
// volume and the mixer's "GameVolume", until it ends or its source stops it.
// Pure arithmetic, so the desktop (queued SDL audio) and tests share it.

#include <cstdint>
#include <vector>

#include "engine/assets.hpp"
#include "engine/audio.hpp"

namespace gb {

class SoundMixer {
 public:
  explicit SoundMixer(int sampleRate) : rate_(sampleRate) {}
  // Most voices heard at once; the oldest goes when another starts.
  static constexpr std::size_t kMaxVoices = 32;

  void Play(const AudioPlay& play);
  void Stop(uint64_t source);
  void StopAll() { voices_.clear(); }
  // The music's own gain, on top of the mix's (AudioMixer::musicGain).
  void SetMusicGain(float g) { musicGain_ = g; }
  // Adds `frames` stereo frames (left, right) to `out`, clamped to -1..1.
  void Mix(const Assets& assets, float gain, float* out, int frames);
  std::size_t voiceCount() const { return voices_.size(); }
  int sampleRate() const { return rate_; }

 private:
  struct Voice {
    ClipId clip = 0;
    double position = 0;  // in the clip's samples
    float volume = 1;
    bool loop = false;
    uint64_t source = 0;
    bool music = false;
  };
  int rate_;
  float musicGain_ = 1;
  std::vector<Voice> voices_;
};

}  // namespace gb
