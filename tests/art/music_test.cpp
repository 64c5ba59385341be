// The two pieces of music: each loops without a click, sits under the
// sound effects, and the two are different pieces.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "art/music.hpp"
#include "art/synth.hpp"

namespace gb::art {
namespace {

TEST(Music, EachTrackLoopsWithoutAClickUnderTheEffects) {
  struct Case {
    MusicTrack track;
    float seconds;  // eight bars of four beats
  };
  const Case cases[] = {{MusicTrack::Menu, 32 * 60.f / 84}, {MusicTrack::Level, 32 * 60.f / 112}};
  for (const Case& c : cases) {
    const std::vector<float>& s = MusicSamples(c.track);
    ASSERT_EQ(s.size(), static_cast<std::size_t>(c.seconds * kMusicSampleRate));
    float peak = 0, biggestStep = 0;
    for (std::size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::fabs(s[i]));
      if (i) biggestStep = std::max(biggestStep, std::fabs(s[i] - s[i - 1]));
    }
    EXPECT_LE(peak, 0.9f);
    // Where the end runs into the start, no jump bigger than the piece makes itself.
    EXPECT_LE(std::fabs(s.front() - s.back()), biggestStep);
    // Quieter than every effect (-12 dB), but clearly heard.
    EXPECT_NEAR(synth::LoudnessDb(s), -22.f, 0.5f);
    // Sound all the way through: no silent second anywhere.
    for (std::size_t at = 0; at + kMusicSampleRate <= s.size(); at += kMusicSampleRate / 2) {
      double energy = 0;
      for (std::size_t i = at; i < at + kMusicSampleRate; ++i) energy += static_cast<double>(s[i]) * s[i];
      EXPECT_GT(energy / kMusicSampleRate, 1e-5) << "second from " << at / kMusicSampleRate;
    }
  }
  EXPECT_NE(MusicSamples(MusicTrack::Menu).size(), MusicSamples(MusicTrack::Level).size());
}

}  // namespace
}  // namespace gb::art
