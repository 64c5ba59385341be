// The sound effects, synthesised at start-up (see the slot list in
// board_art.hpp).

#include <algorithm>
#include <functional>
#include <string>

#include "art/board_art.hpp"
#include "art/synth.hpp"

namespace gb::art {

namespace synth {

// Runs before Level in AddSound, since both the filter and the fades change the loudness that
// Level measures.
void Finish(std::vector<float>& s) {
  if (s.empty()) return;
  // High-pass at a few hertz to take out any offset.
  float prevIn = 0, prevOut = 0;
  const float r = 0.9995f;
  for (float& v : s) {
    // Only changes in the input pass; what a steady offset leaves behind shrinks by r at each
    // sample.
    float out = v - prevIn + r * prevOut;
    prevIn = v;
    prevOut = out;
    v = out;
  }
  // Two milliseconds at each end (88 samples), so the clip starts and stops without a click. The
  // cap of a quarter keeps the two fades apart in very short clips, and a fade of 0 skips the loop
  // and its division.
  std::size_t fade = std::min<std::size_t>(s.size() / 4, static_cast<std::size_t>(kRate / 500));
  for (std::size_t i = 0; i < fade; ++i) {
    float k = static_cast<float>(i) / static_cast<float>(fade);
    s[i] *= k;
    s[s.size() - 1 - i] *= k;
  }
}

// Keeps a running sum of squares over the last 4410 samples: each new one is added and the one
// leaving the window is taken off. The sum is in doubles to limit the rounding error this builds
// up. A steady 0.5 gives a mean of 0.25, about -6 dB.
float LoudnessDb(const std::vector<float>& s) {
  const std::size_t window = static_cast<std::size_t>(kLoudnessWindow * kRate);
  double sum = 0, best = 0;
  for (std::size_t i = 0; i < s.size(); ++i) {
    sum += static_cast<double>(s[i]) * s[i];
    if (i >= window) sum -= static_cast<double>(s[i - window]) * s[i - window];
    best = std::max(best, sum);
  }
  // Divides by the full window even for a shorter clip, so a 40 ms sound reads about 4 dB lower
  // than the same signal held for the whole window.
  const double mean = best / static_cast<double>(window);
  return mean > 1e-12 ? static_cast<float>(10 * std::log10(mean)) : -120.f;
}

void Level(std::vector<float>& s, float loudnessDb, float ceiling) {
  // A few rounds: easing the peaks takes a little loudness away again.
  for (int round = 0; round < 4; ++round) {
    const float now = LoudnessDb(s);
    // LoudnessDb reports silence as -120; there is nothing to raise, and the gain would be
    // enormous.
    if (now <= -119) return;
    const float gain = std::pow(10.f, (loudnessDb - now) / 20);
    const float knee = 0.7f * ceiling;
    for (float& v : s) {
      float a = std::fabs(v * gain);
      // Below the knee samples are only scaled; above it tanh bends them toward the ceiling, with
      // no kink at the join. With ceiling 0.9 the knee is 0.63, and a scaled peak of 0.9 comes out
      // near 0.84. After four rounds a very peaky clip may still be under its target.
      if (a > knee) a = knee + (ceiling - knee) * std::tanh((a - knee) / (ceiling - knee));
      v = std::copysign(a, v);
    }
    if (std::fabs(LoudnessDb(s) - loudnessDb) < 0.1f) return;
  }
}

}  // namespace synth

namespace {

using namespace synth;

// Calls f once per sample, in time order, with t in seconds. The sounds below rely on this: their
// oscillators, filters and noise carry state from one call to the next, so each must advance once
// per sample. Overall volume hardly matters, as Level sets it later; the balance between the parts
// does.
std::vector<float> Render(float seconds, const std::function<float(float)>& f) {
  std::vector<float> s(static_cast<std::size_t>(Samples(seconds)));
  for (std::size_t i = 0; i < s.size(); ++i) s[i] = f(static_cast<float>(i) / kRate);
  return s;
}

std::vector<float> Laser() {
  Phasor a, b, vib;
  OnePole lp;
  return Render(0.22f, [&](float t) {
    // The pitch falls from 1900 to 420 Hz with a 2% wobble 38 times a second. The phasors add up
    // phase, so a changing pitch causes no jumps in the wave; the saw runs an octave lower for
    // body.
    float hz = Glide(t, 1900, 420, 0.2f) * (1 + 0.02f * Sine(vib.Next(38)));
    float v = 0.7f * Sine(a.Next(hz)) + 0.3f * Saw(b.Next(hz * 0.5f));
    return lp.Lowpass(v, 5000) * Env(t, 0.004f, 0.07f);
  });
}

std::vector<float> Stopped() {
  Noise n(7);
  Svf bp;
  Phasor a;
  return Render(0.16f, [&](float t) {
    // Resonant noise around 950 Hz makes the knock; the sine, decaying more slowly, is the ring
    // after it.
    bp.Process(n.Next(), 950, 4);
    float ring = Sine(a.Next(Glide(t, 260, 200, 0.15f)));
    return (0.6f * bp.band() * Env(t, 0.001f, 0.025f) + 0.5f * ring * Env(t, 0.002f, 0.04f));
  });
}

// The length also stretches the filter sweep and the noise decay, while body scales the thump's
// starting pitch and decay: 0.6 starts at 54 Hz instead of 90. The seed fixes the noise, so a clip
// is the same on each run.
std::vector<float> Explosion(float seconds, uint32_t seed, float body) {
  Noise n(seed);
  Svf lp;
  Phasor thump;
  OnePole smooth;
  return Render(seconds, [&](float t) {
    float cutoff = Glide(t, 2400, 140, seconds * 0.8f);
    lp.Process(n.Next(), cutoff, 0.9f);
    float boom = Sine(thump.Next(Glide(t, 90 * body, 38, 0.3f))) * Env(t, 0.003f, 0.16f * body);
    // Noise spans -1..1, so about 0.75% of samples pass 0.985, some 330 a second. The second draw
    // happens only then, so moving the threshold changes all the noise that follows.
    float crackle = n.Next() > 0.985f ? n.Next() * Env(t, 0, 0.15f) : 0;
    return smooth.Lowpass(0.8f * lp.low() * Env(t, 0.004f, seconds * 0.28f) + 0.7f * boom + 0.3f * crackle, 6000);
  });
}

// Crystal pings at random times and pitches, for ice.
std::vector<float> Shards(float seconds, uint32_t seed, int pings, float lo, float hi, float whoosh) {
  std::vector<float> s(static_cast<std::size_t>(Samples(seconds)), 0.f);
  Noise n(seed);
  for (int k = 0; k < pings; ++k) {
    float start = n.Uniform(0, seconds * 0.45f), hz = n.Uniform(lo, hi), dec = n.Uniform(0.03f, 0.09f);
    float amp = n.Uniform(0.3f, 1.f);
    Phasor p, q;
    for (int i = Samples(start); i < static_cast<int>(s.size()); ++i) {
      float t = static_cast<float>(i) / kRate - start;
      float e = Env(t, 0.0008f, dec);
      if (e < 0.001f) break;
      s[static_cast<std::size_t>(i)] += amp * e * (Sine(p.Next(hz)) + 0.4f * Sine(q.Next(hz * 2.76f)));
    }
  }
  Svf hp;
  Noise w(seed + 1);
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The whoosh has its own generator, so its noise does not depend on how many values were drawn
    // above. It takes the filter's band output, sweeping down from 6000 to 1500 Hz.
    hp.Process(w.Next(), Glide(t, 6000, 1500, seconds), 0.8f);
    s[i] += whoosh * hp.band() * Env(t, 0.01f, seconds * 0.3f);
  }
  return s;
}

std::vector<float> Crumble() {
  std::vector<float> s(static_cast<std::size_t>(Samples(0.45f)), 0.f);
  Noise n(31);
  for (int k = 0; k < 14; ++k) {
    float start = n.Uniform(0, 0.3f), cut = n.Uniform(400, 1400), amp = n.Uniform(0.3f, 1.f) * (1 - start * 2);
    Svf f;
    for (int i = Samples(start); i < static_cast<int>(s.size()); ++i) {
      float t = static_cast<float>(i) / kRate - start;
      float e = Env(t, 0.001f, 0.02f);
      if (e < 0.001f) break;
      f.Process(n.Next(), cut, 1.5f);
      s[static_cast<std::size_t>(i)] += amp * e * f.low();
    }
  }
  Phasor thud;
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // A single low thud from the start of the clip, its pitch settling at 60 Hz after a tenth of a
    // second.
    s[i] += 0.6f * Sine(thud.Next(Glide(t, 140, 60, 0.1f))) * Env(t, 0.002f, 0.06f);
  }
  return s;
}

std::vector<float> PushDone() {
  Phasor a;
  Noise n(41);
  Svf scrape;
  return Render(0.2f, [&](float t) {
    scrape.Process(n.Next(), 700, 1.2f);
    // The thunk carries the sound; the scrape under it is low-passed noise that comes in a little
    // later and stays quieter.
    float thunk = Sine(a.Next(Glide(t, 170, 95, 0.12f))) * Env(t, 0.003f, 0.05f);
    return 0.8f * thunk + 0.35f * scrape.low() * Env(t, 0.01f, 0.06f);
  });
}

// "Will not budge": a dull clank, then two buzzy blips falling a fourth,
// pitched where small speakers still sound them.
std::vector<float> PushRefused() {
  Phasor a, b, knock;
  OnePole lp;
  Noise n(43);
  Svf clank;
  return Render(0.3f, [&](float t) {
    // The second blip starts at 0.12 s, and local restarts the envelope for it. The first is cut
    // at 0.11 s, leaving a 10 ms gap that keeps the two distinct.
    const bool second = t >= 0.12f;
    const float local = second ? t - 0.12f : t;
    const float hz = second ? 349.2f : 466.2f;
    const float e = Env(local, 0.003f, second ? 0.07f : 0.05f) * (local < 0.11f || second ? 1.f : 0.f);
    const float tone = 0.7f * Square(a.Next(hz), 0.35f) + 0.3f * Sine(b.Next(hz * 2));
    clank.Process(n.Next(), 1300, 5);
    // Timed by t, not local, so the clank sounds once and does not repeat with the second blip.
    const float hit = 0.6f * clank.band() * Env(t, 0.001f, 0.02f) + 0.5f * Sine(knock.Next(150)) * Env(t, 0.002f, 0.03f);
    return lp.Lowpass(tone, 3200) * e + hit;
  });
}

std::vector<float> Sink() {
  std::vector<float> s(static_cast<std::size_t>(Samples(0.6f)), 0.f);
  Noise n(51);
  // Bubbles: short rising chirps.
  for (int k = 0; k < 7; ++k) {
    float start = 0.08f + n.Uniform(0, 0.4f), base = n.Uniform(280, 520), len = n.Uniform(0.04f, 0.08f);
    Phasor p;
    // Stops at twice len, where the envelope is down to about 2%.
    for (int i = Samples(start); i < static_cast<int>(s.size()) && i < Samples(start + len * 2); ++i) {
      float t = static_cast<float>(i) / kRate - start;
      // The pitch climbs in a straight line: a base of 300 Hz reaches 1050 Hz after len seconds,
      // which gives the bubble its upward blip.
      s[static_cast<std::size_t>(i)] += 0.5f * Sine(p.Next(base * (1 + 2.5f * t / len))) * Env(t, 0.003f, len * 0.5f);
    }
  }
  // The splash.
  Svf lp;
  for (std::size_t i = 0; i < s.size(); ++i) {
    float t = static_cast<float>(i) / kRate;
    // The splash goes on with the generator the bubbles used, so changing their number changes its
    // noise too. It begins at once, ahead of the first bubble at 0.08 s.
    lp.Process(n.Next(), Glide(t, 2200, 400, 0.2f), 0.8f);
    s[i] += 0.7f * lp.low() * Env(t, 0.005f, 0.09f);
  }
  return s;
}

std::vector<float> Lava() {
  Noise n(61);
  Svf hiss, rumble;
  OnePole crack;
  return Render(0.65f, [&](float t) {
    // One noise value feeds both filters, so hiss and rumble are two bands of the same source.
    float x = n.Next();
    hiss.Process(x, 5200, 0.7f);
    rumble.Process(x, 220, 1.0f);
    // About 0.4% of samples pass, some 176 a second. The high-pass still runs on the zeros between
    // them, as it must to keep its state in step.
    float pop = n.Next() > 0.992f ? 1.f : 0.f;
    float c = crack.Highpass(pop * n.Next(), 1500);
    float e = Env(t, 0.02f, 0.25f);
    return e * (0.5f * hiss.band() + 0.6f * rumble.low() + 0.8f * c);
  });
}

std::vector<float> IceSlide() {
  Noise n(71);
  Svf bp;
  Phasor glint;
  return Render(0.36f, [&](float t) {
    bp.Process(n.Next(), Glide(t, 900, 3200, 0.3f), 3);
    float g = Sine(glint.Next(Glide(t, 2400, 3600, 0.3f))) * Env(t - 0.05f, 0.02f, 0.08f);
    // Half a sine over the clip: silent at both ends, loudest at 0.18 s, so the slide swells and
    // fades instead of striking.
    float e = std::sin(static_cast<float>(kTau / 2) * std::min(t / 0.36f, 1.f));
    return 0.8f * bp.band() * e + 0.12f * g;
  });
}


std::vector<float> LaserPush() {
  Phasor a, th;
  return Render(0.22f, [&](float t) {
    float zap = Sine(a.Next(Glide(t, 1300, 320, 0.12f))) * Env(t, 0.003f, 0.045f);
    // The thud comes 30 ms after the zap, since Env is 0 for negative time. Its pitch is already
    // gliding by then and is heard from about 128 Hz, not 150.
    float thud = Sine(th.Next(Glide(t, 150, 80, 0.12f))) * Env(t - 0.03f, 0.004f, 0.06f);
    return 0.55f * zap + 0.8f * thud;
  });
}

std::vector<float> Hacking() {
  static constexpr float kNotes[8] = {1318.5f, 1975.5f, 1568.f, 2637.f, 1760.f, 2349.f, 1318.5f, 2637.f};
  Phasor a;
  OnePole lp;
  return Render(0.34f, [&](float t) {
    // Eight notes of 38 ms end at 0.304 s, and the cap holds index 7 for the rest of the clip,
    // inside kNotes. At t = 0.1, k is 2 and local 0.024.
    int k = std::min(7, static_cast<int>(t / 0.038f));
    float local = t - static_cast<float>(k) * 0.038f;
    float v = Square(a.Next(kNotes[k]), 0.25f) * Env(local, 0.002f, 0.018f);
    // Dividing by 0.4, longer than the clip, leaves the fade at 0.15 at the end, so it cannot turn
    // negative.
    return lp.Lowpass(v, 4500) * (1 - t / 0.4f);
  });
}

std::vector<float> Chime(float first, float second) {
  Phasor a1, a2, b1, b2;
  return Render(0.5f, [&](float t) {
    float e1 = Env(t, 0.003f, 0.12f), e2 = Env(t - 0.12f, 0.003f, 0.18f);
    float n1 = Sine(a1.Next(first)) + 0.3f * Sine(b1.Next(first * 3.01f));
    float n2 = Sine(a2.Next(second)) + 0.3f * Sine(b2.Next(second * 3.01f));
    return 0.6f * (n1 * e1 + n2 * e2);
  });
}

// A button: a short, soft tick.
std::vector<float> Click() {
  Noise n(81);
  OnePole hp;
  Phasor a;
  return Render(0.04f, [&](float t) {
    // The tick is over in a few milliseconds; the short sine beside it gives the click a pitch.
    const float tick = hp.Highpass(n.Next(), 2500) * Env(t, 0.0004f, 0.003f);
    return 0.6f * tick + 0.5f * Sine(a.Next(Glide(t, 1900, 1500, 0.02f))) * Env(t, 0.0008f, 0.007f);
  });
}

// The tank's treads taking one cell: a low thump and two clacks of links.
std::vector<float> Step() {
  Noise n(91);
  Svf grit;
  Phasor thump;
  return Render(0.14f, [&](float t) {
    grit.Process(n.Next(), 1700, 2.5f);
    // Both clacks are the same filtered noise, opened at 4 ms and again at 50 ms, the second at
    // 60% strength.
    const float clacks = Env(t - 0.004f, 0.001f, 0.014f) + 0.6f * Env(t - 0.05f, 0.001f, 0.014f);
    const float body = Sine(thump.Next(Glide(t, 110, 70, 0.06f))) * Env(t, 0.003f, 0.03f);
    return 0.8f * body + 0.7f * grit.band() * clacks;
  });
}

// A bell-like note: a sine with a few partials, struck at `start`.
float Bell(float t, float start, float hz, float decay, Phasor* p) {
  const float local = t - start;
  if (local < 0) return 0;
  const float e = Env(local, 0.004f, decay);
  return e * (Sine(p[0].Next(hz)) + 0.35f * Sine(p[1].Next(hz * 2)) + 0.15f * Sine(p[2].Next(hz * 3.01f)));
}

// Won: four notes rising to the octave, the last one left ringing.
std::vector<float> VictorySting() {
  static constexpr float kNotes[4] = {523.25f, 659.25f, 783.99f, 1046.5f};
  Phasor p[4][3], pad[3];
  return Render(1.2f, [&](float t) {
    float v = 0;
    for (int k = 0; k < 4; ++k)
      v += Bell(t, 0.1f * static_cast<float>(k), kNotes[k], k == 3 ? 0.45f : 0.14f, p[k]);
    // A soft chord under the last note.
    const float swell = Env(t - 0.3f, 0.08f, 0.4f);
    v += 0.25f * swell * (Sine(pad[0].Next(523.25f)) + Sine(pad[1].Next(659.25f)) + Sine(pad[2].Next(783.99f)));
    return 0.5f * v;
  });
}

// Lost: three notes falling through a minor chord, the last one sagging.
std::vector<float> DefeatSting() {
  static constexpr float kNotes[3] = {392.f, 311.13f, 261.63f};
  Phasor a, b, vib;
  OnePole lp;
  return Render(1.2f, [&](float t) {
    const int k = t < 0.18f ? 0 : (t < 0.36f ? 1 : 2);
    const float start = k == 0 ? 0.f : (k == 1 ? 0.18f : 0.36f);
    const float local = t - start;
    float hz = kNotes[k];
    // Only the last note bends: it sinks 6% over 0.7 s, from about 262 to 246 Hz, with a 1%
    // vibrato. Earlier notes reuse the same phasors, so the wave runs on without a jump while the
    // envelope restarts.
    if (k == 2) hz *= Glide(local, 1, 0.94f, 0.7f) * (1 + 0.01f * Sine(vib.Next(5)));
    const float e = Env(local, 0.01f, k == 2 ? 0.35f : 0.12f);
    const float v = 0.6f * Saw(a.Next(hz)) + 0.4f * Sine(b.Next(hz * 0.5f));
    return lp.Lowpass(v, 1800) * e;
  });
}

// Every clip as loud as the others; the laser, heard all the time, a little
// under them.
constexpr float kLoudness = -12;
// Three decibels less is about half the power.
constexpr float kLaserLoudness = kLoudness - 3;

// Takes the samples by value and moves them into the clip. Order matters: Finish, then Level. The
// "sound/" prefix is part of the stored name, so lookups such as the one in ClickSound must
// include it.
ClipId AddSound(Assets& assets, const std::string& name, std::vector<float> samples, float loudness = kLoudness) {
  ClipAsset clip;
  clip.name = "sound/" + name;
  clip.sampleRate = kRate;
  clip.samples = std::move(samples);
  Finish(clip.samples);
  Level(clip.samples, loudness);
  return assets.AddClip(std::move(clip));
}

}  // namespace

float SoundLoudness(int slot) { return slot == kSoundLaser ? kLaserLoudness : kLoudness; }

ClipId ClickSound(Assets& assets) {
  // Looks for an existing click first, so this can be called before or after BuildSounds without
  // adding a second one.
  if (ClipId id = assets.FindClip("sound/click")) return id;
  return AddSound(assets, "click", Click());
}

SoundClips BuildSounds(Assets& assets) {
  struct Def {
    int slot;
    const char* name;
    // A plain function pointer, so the lambdas in the table cannot capture; their parameters are
    // written in as constants.
    std::vector<float> (*make)();
  };
  static const Def kDefs[] = {
      {kSoundLaser, "laser", Laser},
      {kSoundStopped, "stopped", Stopped},
      {kSoundExplosion, "explosion", [] { return Explosion(0.9f, 21, 1.f); }},
      {kSoundIceExplosion, "ice-explosion", [] { return Shards(0.8f, 22, 26, 1800, 6200, 0.8f); }},
      {kSoundSmallExplosion, "small-explosion", [] { return Explosion(0.32f, 23, 0.6f); }},
      {kSoundWallCrumble, "wall-crumble", Crumble},
      {kSoundIceShatter, "ice-shatter", [] { return Shards(0.38f, 24, 12, 2600, 7000, 0.4f); }},
      {kSoundPushDone, "push-done", PushDone},
      {kSoundPushRefused, "push-refused", PushRefused},
      {kSoundSink, "sink", Sink},
      {kSoundLava, "lava", Lava},
      {kSoundIce, "ice", IceSlide},
      {kSoundLaserPush, "laser-push", LaserPush},
      {kSoundHack, "hacking", Hacking},
      {kSoundBeaconOn, "beacon-on", [] { return Chime(1046.5f, 1568.f); }},
      {kSoundBeaconOff, "beacon-off", [] { return Chime(784.f, 523.25f); }},
  };
  SoundClips out;
  // The slot number is used directly as an index, so it must lie within out.slots. The table's
  // order does not matter.
  for (const Def& d : kDefs) out.slots[static_cast<std::size_t>(d.slot)] = AddSound(assets, d.name, d.make(), SoundLoudness(d.slot));
  out.click = ClickSound(assets);
  // These have no slot and take the default loudness.
  out.step = AddSound(assets, "step", Step());
  out.victory = AddSound(assets, "victory", VictorySting());
  out.defeat = AddSound(assets, "defeat", DefeatSting());
  return out;
}

}  // namespace gb::art
