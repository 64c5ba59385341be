/*
 * Keeps a list of sounding voices and adds them to a stereo float buffer, reading each clip at its
 * own rate with linear interpolation. Play and Stop edit the list between calls of Mix, which
 * moves every voice forward and then drops those that ended. New voices go to the back, so the
 * front is the oldest.
 */
#include "platform/sdl/sound_mixer.hpp"

#include <algorithm>

namespace gb {

void SoundMixer::Play(const AudioPlay& p) {
  if (!p.clip) return;
  // A source plays one clip at a time; starting it again restarts it.
  if (p.source) Stop(p.source);
  if (voices_.size() >= kMaxVoices) {
    // The oldest effect goes; the music plays on.
    auto oldest = std::find_if(voices_.begin(), voices_.end(), [](const Voice& v) { return !v.music; });
    // If all 32 voices are music, the search finds none and the oldest music voice goes instead.
    voices_.erase(oldest != voices_.end() ? oldest : voices_.begin());
  }
  voices_.push_back({p.clip, 0, p.volume, p.loop, p.source, p.music});
}

void SoundMixer::Stop(uint64_t source) {
  // Zero means no source; without this return, Stop(0) would remove every voice started without
  // one.
  if (!source) return;
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [&](const Voice& v) { return v.source == source; }),
                voices_.end());
}

void SoundMixer::Mix(const Assets& assets, float gain, float* out, int frames) {
  for (Voice& v : voices_) {
    const ClipAsset* c = assets.clip(v.clip);
    if (!c || c->samples.empty() || c->sampleRate <= 0) {
      // Clip 0 marks a voice as ended. It is erased after the loop, since erasing here would upset
      // the iteration.
      v.clip = 0;
      continue;
    }
    // A 22050 Hz clip at 44100 Hz output moves half a sample per frame.
    const double step = static_cast<double>(c->sampleRate) / rate_;
    const auto n = static_cast<double>(c->samples.size());
    const float k = v.volume * gain * (v.music ? musicGain_ : 1.f);
    for (int i = 0; i < frames; ++i) {
      if (v.position >= n) {
        if (!v.loop) {
          v.clip = 0;
          break;
        }
        // Subtracting keeps the fraction, so 100.5 in a clip of 100 samples becomes 0.5 and the
        // loop stays in time.
        v.position -= n;
      }
      auto at = static_cast<std::size_t>(v.position);
      double frac = v.position - static_cast<double>(at);
      float a = c->samples[at];
      // The last sample blends into the first when looping, otherwise into silence.
      float b = at + 1 < c->samples.size() ? c->samples[at + 1] : (v.loop ? c->samples[0] : 0.0f);
      float s = static_cast<float>(a + (b - a) * frac) * k;
      out[2 * i] += s;
      out[2 * i + 1] += s;
      v.position += step;
    }
  }
  voices_.erase(std::remove_if(voices_.begin(), voices_.end(), [](const Voice& v) { return v.clip == 0; }),
                voices_.end());
  for (int i = 0; i < 2 * frames; ++i) out[i] = std::clamp(out[i], -1.0f, 1.0f);
}

}  // namespace gb
