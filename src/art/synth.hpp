#pragma once
// A tiny synthesiser for the game's sound effects: oscillators, noise,
// envelopes and filters, rendering mono float samples at 44100 Hz.

#include <cmath>
#include <cstdint>
#include <vector>

namespace gb::art::synth {

constexpr int kRate = 44100;
constexpr double kTau = 6.283185307179586;

inline int Samples(float seconds) { return static_cast<int>(seconds * kRate); }

// A phase accumulator; Next returns the phase in 0..1 before advancing.
class Phasor {
 public:
  float Next(float hz) {
    float p = static_cast<float>(ph_);
    ph_ += hz / kRate;
    ph_ -= std::floor(ph_);
    return p;
  }

 private:
  double ph_ = 0;
};

inline float Sine(float ph) { return static_cast<float>(std::sin(kTau * ph)); }
inline float Triangle(float ph) { return 4 * std::fabs(ph - 0.5f) - 1; }
inline float Saw(float ph) { return 2 * ph - 1; }
inline float Square(float ph, float duty = 0.5f) { return ph < duty ? 1.f : -1.f; }

// White noise from a fixed seed, -1..1.
class Noise {
 public:
  explicit Noise(uint32_t seed = 1) : s_(seed ? seed : 1) {}
  float Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return static_cast<float>(s_ & 0xffffff) / static_cast<float>(0x7fffff) - 1.f;
  }
  float Uniform(float lo, float hi) { return lo + (hi - lo) * (Next() * 0.5f + 0.5f); }

 private:
  uint32_t s_;
};

// One-pole low-pass / high-pass.
class OnePole {
 public:
  float Lowpass(float x, float hz) {
    float a = 1 - std::exp(static_cast<float>(-kTau) * hz / kRate);
    z_ += a * (x - z_);
    return z_;
  }
  float Highpass(float x, float hz) { return x - Lowpass(x, hz); }

 private:
  float z_ = 0;
};

// State-variable filter (Chamberlin): resonant low-pass and band-pass.
class Svf {
 public:
  // q from about 0.5 (soft) to 10 (ringing).
  void Process(float x, float hz, float q) {
    float f = 2 * std::sin(static_cast<float>(kTau) * 0.5f * std::min(hz, kRate / 6.f) / kRate);
    float damp = 1 / q;
    low_ += f * band_;
    float high = x - low_ - damp * band_;
    band_ += f * high;
  }
  float low() const { return low_; }
  float band() const { return band_; }

 private:
  float low_ = 0, band_ = 0;
};

// Attack then exponential decay (seconds), 0..1.
inline float Env(float t, float attack, float decay) {
  if (t < 0) return 0;
  if (t < attack) return t / attack;
  return std::exp(-(t - attack) / decay);
}

// Exponential glide from a to b over `time` seconds.
inline float Glide(float t, float a, float b, float time) {
  float k = std::min(t / time, 1.f);
  return a * std::pow(b / a, k);
}

// Removes any offset and softens the ends.
void Finish(std::vector<float>& s);

// How loud a clip sounds: the mean square of its loudest 100 ms (a shorter
// clip counts as padded with silence: the ear sums a short sound's energy
// over about that long), in decibels of full scale.
constexpr float kLoudnessWindow = 0.1f;
float LoudnessDb(const std::vector<float>& s);
// Scales a clip to a loudness, easing down any peak that would pass `ceiling`.
void Level(std::vector<float>& s, float loudnessDb, float ceiling = 0.9f);

}  // namespace gb::art::synth
