// The music: a few instruments of the synthesiser and two short scores of
// our own. A score is a list of notes in beats; Render plays them into a
// buffer of exactly the loop's length, folding what rings past the end
// back onto the start.

#include "art/music.hpp"

#include <array>
#include <cmath>
#include <string>

#include "art/synth.hpp"

namespace gb::art {

namespace {

using namespace synth;

enum class Voice { Pad, Pluck, Bass, Lead, Kick, Hat };

struct Note {
  float beat;    // start
  float length;  // in beats
  int midi;      // pitch (drums: ignored)
  float velocity;
  Voice voice;
};

float Hz(int midi) { return 440.f * std::pow(2.f, static_cast<float>(midi - 69) / 12.f); }

// Music is made at half the effects' rate: soft timbres lose nothing, and
// it takes half the time. The synthesiser's parts count in kRate, so every
// frequency handed to them is scaled by this.
constexpr int kMusicRate = kMusicSampleRate;
static_assert(kRate % kMusicRate == 0);
constexpr float kScale = static_cast<float>(kRate) / kMusicRate;

// A sine from a table: the library's is most of the cost of a piece.
float FastSine(float ph) {
  static const std::array<float, 1025> table = [] {
    std::array<float, 1025> t{};
    for (std::size_t i = 0; i < t.size(); ++i) t[i] = static_cast<float>(std::sin(kTau * static_cast<double>(i) / 1024));
    return t;
  }();
  const float x = ph * 1024;
  const auto i = static_cast<std::size_t>(x);
  const float frac = x - static_cast<float>(i);
  return table[i & 1023] + (table[(i & 1023) + 1] - table[i & 1023]) * frac;
}

// A one-pole low-pass with its coefficient worked out once, not per sample.
class Smooth {
 public:
  explicit Smooth(float hz) { Tune(hz); }
  void Tune(float hz) { a_ = 1 - std::exp(static_cast<float>(-kTau) * hz / kMusicRate); }
  float Low(float x) { return z_ += a_ * (x - z_); }
  float High(float x) { return x - Low(x); }

 private:
  float a_ = 0, z_ = 0;
};

// Attack then exponential decay, stepped per sample.
class Decay {
 public:
  Decay(float attack, float decay)
      : attack_(std::max(1, static_cast<int>(attack * kMusicRate))), k_(std::exp(-1.f / (decay * kMusicRate))) {}
  float Next() {
    if (i_ < attack_) return static_cast<float>(++i_) / static_cast<float>(attack_);
    return v_ *= k_;
  }

 private:
  int attack_, i_ = 0;
  float k_, v_ = 1;
};

// One note's samples, from its start, `release` seconds past its length.
void Play(const Note& n, float beatSeconds, std::vector<float>& out) {
  const float held = n.length * beatSeconds;
  const float hz = Hz(n.midi);
  float release = 0.25f;
  switch (n.voice) {
    case Voice::Pad: release = 0.9f; break;
    case Voice::Pluck: release = 0.5f; break;
    case Voice::Lead: release = 0.2f; break;
    case Voice::Bass: release = 0.12f; break;
    case Voice::Kick: release = 0.3f; break;
    case Voice::Hat: release = 0.06f; break;
  }
  const int count = static_cast<int>((held + release) * kMusicRate);
  const int start = static_cast<int>(n.beat * beatSeconds * kMusicRate);
  const auto size = static_cast<int>(out.size());
  Phasor a, b, c;
  Smooth filter(n.voice == Voice::Pad ? 900.f : n.voice == Voice::Bass ? 500.f : n.voice == Voice::Lead ? 2400.f : 7000.f);
  Decay fall(n.voice == Voice::Kick ? 0.002f : n.voice == Voice::Hat ? 0.001f : n.voice == Voice::Pluck ? 0.004f : 0.01f,
             n.voice == Voice::Kick ? 0.11f : n.voice == Voice::Hat ? 0.025f : n.voice == Voice::Pluck ? 0.28f
             : n.voice == Voice::Lead ? 0.2f : 0.12f);
  Noise noise(static_cast<uint32_t>(start) * 2654435761u + 7);
  const float f = hz * kScale;
  for (int i = 0; i < count; ++i) {
    const float t = static_cast<float>(i) / kMusicRate;
    // Attack, hold, then a release that fades from where the note got to.
    float env = 0, s = 0;
    switch (n.voice) {
      case Voice::Pad: {
        env = std::min(t / 0.35f, 1.f);
        if (i % 64 == 0) filter.Tune(900 + 500 * std::sin(t * 0.9f));
        float v = 0.5f * (Saw(a.Next(f * 0.997f)) + Saw(b.Next(f * 1.004f))) + 0.3f * FastSine(c.Next(f * 0.5f));
        s = filter.Low(v);
        break;
      }
      case Voice::Pluck:
        env = fall.Next();
        s = 0.7f * Triangle(a.Next(f)) + 0.3f * FastSine(b.Next(f * 2));
        break;
      case Voice::Bass:
        env = std::min(t / 0.01f, 1.f) * (0.75f + 0.25f * fall.Next());
        s = filter.Low(0.8f * FastSine(a.Next(f)) + 0.35f * Square(b.Next(f)));
        break;
      case Voice::Lead: {
        env = std::min(t / 0.02f, 1.f) * (0.7f + 0.3f * fall.Next());
        const float vibrato = 1 + 0.004f * FastSine(c.Next(5.2f * kScale)) * std::min(t / 0.3f, 1.f);
        s = filter.Low(Square(a.Next(f * vibrato), 0.3f));
        break;
      }
      case Voice::Kick:
        env = fall.Next();
        s = FastSine(a.Next(Glide(t, 130, 45, 0.08f) * kScale));
        break;
      case Voice::Hat:
        env = fall.Next();
        s = filter.High(noise.Next());
        break;
    }
    if (t > held) env *= std::max(0.f, 1 - (t - held) / release);
    const int at = (start + i) % size;  // past the end: onto the start
    out[static_cast<std::size_t>(at)] += s * env * n.velocity;
  }
}

std::vector<float> Render(const std::vector<Note>& score, float bpm, int beats, float loudness) {
  const float beatSeconds = 60.f / bpm;
  std::vector<float> out(static_cast<std::size_t>(static_cast<float>(beats) * beatSeconds * kMusicRate), 0.f);
  for (const Note& n : score) Play(n, beatSeconds, out);
  // No Finish: its fades would put a click at the loop point.
  Level(out, loudness);
  return out;
}

// Chords as MIDI roots with minor or major thirds.
struct Chord {
  int root;
  bool minor;
};

std::vector<Note> MenuScore() {
  // 84 BPM, eight bars of four: A minor, F, C, G, then A minor, F, D minor, E.
  const std::array<Chord, 8> chords = {{{57, true}, {53, false}, {48, false}, {55, false},
                                        {57, true}, {53, false}, {50, true}, {52, false}}};
  std::vector<Note> s;
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& ch = chords[static_cast<std::size_t>(bar)];
    const float b0 = static_cast<float>(bar * 4);
    const int third = ch.root + (ch.minor ? 3 : 4), fifth = ch.root + 7;
    for (int p : {ch.root, third, fifth}) s.push_back({b0, 3.8f, p, 0.16f, Voice::Pad});
    s.push_back({b0, 1.8f, ch.root - 12, 0.5f, Voice::Bass});
    s.push_back({b0 + 2.5f, 1.3f, ch.root - 12 + (bar % 2 ? 7 : 12), 0.4f, Voice::Bass});
    // A slow arpeggio, rising then falling.
    const std::array<int, 8> arp = {ch.root + 12, third + 12, fifth + 12, ch.root + 24,
                                    fifth + 12, third + 12, fifth + 12, third + 24};
    for (int k = 0; k < 8; ++k)
      s.push_back({b0 + 0.5f * static_cast<float>(k), 0.45f, arp[static_cast<std::size_t>(k)], k % 2 ? 0.2f : 0.28f,
                   Voice::Pluck});
  }
  return s;
}

std::vector<Note> LevelScore() {
  // 112 BPM, eight bars: D minor, B flat, F, C twice, a pulsing bass, light
  // drums and a short tune over the second half.
  const std::array<Chord, 8> chords = {{{50, true}, {46, false}, {53, false}, {48, false},
                                        {50, true}, {46, false}, {53, false}, {45, false}}};
  std::vector<Note> s;
  for (int bar = 0; bar < 8; ++bar) {
    const Chord& ch = chords[static_cast<std::size_t>(bar)];
    const float b0 = static_cast<float>(bar * 4);
    const int third = ch.root + (ch.minor ? 3 : 4), fifth = ch.root + 7;
    for (int p : {ch.root + 12, third + 12, fifth + 12}) s.push_back({b0, 3.9f, p, 0.09f, Voice::Pad});
    for (int e = 0; e < 8; ++e)
      s.push_back({b0 + 0.5f * static_cast<float>(e), 0.4f, ch.root - 12 + (e == 6 ? 7 : 0), e % 2 ? 0.35f : 0.5f,
                   Voice::Bass});
    for (int beat = 0; beat < 4; ++beat) {
      if (beat % 2 == 0) s.push_back({b0 + static_cast<float>(beat), 0.3f, 0, 0.55f, Voice::Kick});
      s.push_back({b0 + static_cast<float>(beat) + 0.5f, 0.1f, 0, 0.18f, Voice::Hat});
    }
  }
  // The tune: two phrases, the second answering the first.
  const Note tune[] = {
      {16, 1, 74, 0.2f, Voice::Lead},    {17, 0.5f, 77, 0.2f, Voice::Lead}, {17.5f, 0.5f, 76, 0.2f, Voice::Lead},
      {18, 1.5f, 74, 0.2f, Voice::Lead}, {20, 1, 70, 0.2f, Voice::Lead},    {21, 1, 72, 0.2f, Voice::Lead},
      {22, 2, 74, 0.2f, Voice::Lead},    {24, 1, 72, 0.2f, Voice::Lead},    {25, 0.5f, 69, 0.2f, Voice::Lead},
      {25.5f, 0.5f, 72, 0.2f, Voice::Lead}, {26, 1.5f, 77, 0.2f, Voice::Lead}, {28, 1, 76, 0.2f, Voice::Lead},
      {29, 1, 73, 0.2f, Voice::Lead},    {30, 2, 69, 0.2f, Voice::Lead},
  };
  s.insert(s.end(), std::begin(tune), std::end(tune));
  return s;
}

}  // namespace

const std::vector<float>& MusicSamples(MusicTrack track) {
  // Music sits under the sounds: quieter than every effect.
  if (track == MusicTrack::Menu) {
    static const std::vector<float> menu = Render(MenuScore(), 84, 32, -22);
    return menu;
  }
  static const std::vector<float> level = Render(LevelScore(), 112, 32, -22);
  return level;
}

namespace {
std::string MusicClipName(MusicTrack track) { return track == MusicTrack::Menu ? "music/menu" : "music/level"; }
}  // namespace

ClipId MadeMusicClip(const Assets& assets, MusicTrack track) { return assets.FindClip(MusicClipName(track)); }

ClipId MusicClip(Assets& assets, MusicTrack track) {
  const std::string name = MusicClipName(track);
  if (ClipId id = assets.FindClip(name)) return id;
  ClipAsset clip;
  clip.name = name;
  clip.sampleRate = kMusicRate;
  clip.samples = MusicSamples(track);
  return assets.AddClip(std::move(clip));
}

}  // namespace gb::art
