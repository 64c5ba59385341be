/*
 * Plays short clips of known level through SoundMixer and compares single output samples with sums
 * worked out by hand. Each test adds clips to its own Assets, queues them with Play, then calls
 * Mix for a number of frames; voices advance and end only as frames are mixed. Output is
 * interleaved stereo, so frame n is at out[2 * n] and the buffer holds twice the frame count.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/sdl/sound_mixer.hpp"

namespace gb {
namespace {

// A clip of `n` samples at a constant level, at the output's rate.
ClipId Flat(Assets& a, float level, int n) {
  ClipAsset c;
  c.sampleRate = 44100;
  c.samples.assign(static_cast<std::size_t>(n), level);
  return a.AddClip(std::move(c));
}

TEST(SoundMixer, MixesAtTheGameVolumeAndEnds) {
  Assets assets;
  ClipId half = Flat(assets, 0.5f, 100);
  SoundMixer m(44100);
  AudioMixer mixer;
  mixer.SetFloat("GameVolume", -6.0206f);  // half the amplitude
  m.Play({half, 1.0f, false, 0, 0});
  m.Play({half, 0.5f, false, 0, 0});
  std::vector<float> out(2 * 150, 0.0f);
  m.Mix(assets, mixer.gameGain(), out.data(), 150);
  // The voices add up before the game gain: (0.5 * 1.0 + 0.5 * 0.5) * 0.5 = 0.375.
  EXPECT_NEAR(out[0], (0.5f + 0.25f) * 0.5f, 1e-3);
  EXPECT_NEAR(out[1], out[0], 1e-6) << "both channels";
  EXPECT_EQ(out[2 * 120], 0.0f) << "a clip ends after its samples";
  EXPECT_EQ(m.voiceCount(), 0u);

  mixer.SetFloat("GameVolume", -80);
  m.Play({half, 1.0f, false, 0, 0});
  std::fill(out.begin(), out.end(), 0.0f);
  m.Mix(assets, mixer.gameGain(), out.data(), 10);
  EXPECT_EQ(out[0], 0.0f) << "-80 dB is silence";
}

TEST(SoundMixer, LoopsUntilItsSourceStopsAndClamps) {
  Assets assets;
  ClipId loud = Flat(assets, 0.9f, 10);
  SoundMixer m(44100);
  m.Play({loud, 1.0f, true, 7, 0});
  m.Play({loud, 1.0f, false, 0, 0});
  std::vector<float> out(2 * 100, 0.0f);
  m.Mix(assets, 1.0f, out.data(), 100);
  // Both voices start at 0.9, so the raw sum is 1.8.
  EXPECT_EQ(out[0], 1.0f) << "the sum is clamped";
  EXPECT_NEAR(out[2 * 95], 0.9f, 1e-5) << "the loop goes on after the one-shot ended";
  m.Play({loud, 1.0f, true, 7, 0});
  // The one-shot ended after 10 frames, so a second voice for source 7 would make this 2.
  EXPECT_EQ(m.voiceCount(), 1u) << "starting a source again restarts it";
  m.Stop(7);
  EXPECT_EQ(m.voiceCount(), 0u);
}

TEST(SoundMixer, MusicHasItsOwnVolumeAndOutlastsACrowdOfEffects) {
  Assets assets;
  ClipId tone = Flat(assets, 0.5f, 1000);
  SoundMixer m(44100);
  AudioMixer mixer;
  mixer.SetFloat("MusicVolume", -6.0206f);
  m.SetMusicGain(mixer.musicGain());
  m.Play({tone, 1.0f, true, 3, 0, true});
  m.Play({tone, 1.0f, false, 0, 0});
  std::vector<float> out(2 * 4, 0.0f);
  m.Mix(assets, 1.0f, out.data(), 4);
  EXPECT_NEAR(out[0], 0.5f * 0.5f + 0.5f, 1e-3) << "only the music is turned down";
  // Only 4 of each clip's 1000 frames were mixed, so no voice has ended and the effects overfill
  // the mixer. Had they pushed the music out, Stop(3) would find nothing and the count would stay
  // at kMaxVoices.
  for (std::size_t k = 0; k < SoundMixer::kMaxVoices + 5; ++k) m.Play({tone, 1.0f, false, 0, 0});
  std::fill(out.begin(), out.end(), 0.0f);
  m.Stop(3);
  EXPECT_EQ(m.voiceCount(), SoundMixer::kMaxVoices - 1) << "the music was still playing when stopped";
}

TEST(SoundMixer, ResamplesSlowerClips) {
  Assets assets;
  ClipAsset c;
  c.sampleRate = 22050;
  c.samples = {0.0f, 1.0f, 0.0f, 1.0f};
  ClipId id = assets.AddClip(std::move(c));
  SoundMixer m(44100);
  m.Play({id, 1.0f, false, 0, 0});
  // Each output frame moves half a clip sample: frame 1 falls at 0.5, midway between 0 and 1,
  // frame 2 on sample 1, and the four samples are used up after 8 frames.
  std::vector<float> out(2 * 10, 0.0f);
  m.Mix(assets, 1.0f, out.data(), 10);
  EXPECT_NEAR(out[2 * 1], 0.5f, 1e-5) << "between two samples";
  EXPECT_NEAR(out[2 * 2], 1.0f, 1e-5);
  EXPECT_EQ(out[2 * 8], 0.0f) << "twice as long at the output rate, then done";
}

}  // namespace
}  // namespace gb
