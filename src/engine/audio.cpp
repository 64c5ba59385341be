/*
 * Keeps mixer levels in decibels and queues clip starts and stops until the platform drains them.
 * A source stamps each start with the frame clock and a voice number, so a later stop names that
 * same voice, and whether it still plays is worked out from elapsed time. Music that outlives its
 * source is parked in the audio system, then either claimed by a source with the same clip or
 * stopped.
 */
#include "engine/audio.hpp"

#include <cmath>
#include <utility>

#include "engine/engine.hpp"
#include "engine/game_object.hpp"

namespace gb {

AudioMixer::AudioMixer() {
  params_["GameVolume"] = 0;
  params_["MusicVolume"] = 0;
}

bool AudioMixer::SetFloat(const std::string& name, float value) {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  it->second = value;
  return true;
}

bool AudioMixer::GetFloat(const std::string& name, float& value) const {
  auto it = params_.find(name);
  if (it == params_.end()) return false;
  value = it->second;
  return true;
}

// Amplitude gain is 10^(db / 20): -20 dB gives 0.1 and 0 dB gives 1. Input above 20 is capped, so
// the largest gain is 10.
float AudioMixer::DecibelsToGain(float db) {
  if (db <= -80.0f) return 0.0f;
  if (db > 20.0f) db = 20.0f;
  return std::pow(10.0f, db / 20.0f);
}

float AudioMixer::gameGain() const {
  float db = 0;
  GetFloat("GameVolume", db);
  return DecibelsToGain(db);
}

float AudioMixer::musicGain() const {
  float db = 0;
  GetFloat("MusicVolume", db);
  return DecibelsToGain(db);
}

void AudioSystem::Play(const AudioPlay& p) {
  plays_.push_back(p);
  if (history_.size() < 100000) history_.push_back(p);
}

std::vector<AudioPlay> AudioSystem::TakePlays() {
  std::vector<AudioPlay> out;
  out.swap(plays_);
  return out;
}

std::vector<uint64_t> AudioSystem::TakeStops() {
  std::vector<uint64_t> out;
  out.swap(stops_);
  return out;
}

void AudioSystem::CarryMusic(const CarriedMusic& music) {
  // Music still waiting is stopped first; overwriting it would lose the voice number needed to
  // stop it.
  EndCarriedMusic();
  carried_ = music;
}

std::optional<AudioSystem::CarriedMusic> AudioSystem::TakeCarriedMusic(ClipId clip) {
  if (!carried_ || carried_->clip != clip) return std::nullopt;
  // The exchange empties the slot, so a later EndCarriedMusic does not stop the voice just handed
  // over.
  return std::exchange(carried_, std::nullopt);
}

void AudioSystem::EndCarriedMusic() {
  if (carried_) Stop(carried_->voice);
  carried_.reset();
}

void AudioSource::Play() {
  if (!gameObject() || gameObject()->isTemplate()) return;
  Engine& e = engine();
  startedAt_ = e.frameTimeMicros();
  voice_ = sequence();
  const ClipAsset* a = e.assets().clip(clip);
  length_ = a ? a->durationMicros() : 0;
  // Copied at the start, so changing loop afterwards does not alter what isPlaying reports for
  // this run.
  looping_ = loop;
  ++playCount_;
  if (!mute && clip) e.audio().Play({clip, volume, loop, sequence(), startedAt_, music});
}

void AudioSource::PlayOneShot(ClipId c, float volumeScale) {
  if (!gameObject() || gameObject()->isTemplate() || !c) return;
  Engine& e = engine();
  ++playCount_;
  // Source 0 and an untouched startedAt_ keep one-shots out of reach of Stop and isPlaying.
  if (!mute) e.audio().Play({c, volume * volumeScale, false, 0, e.frameTimeMicros()});
}

void AudioSource::TakeOver(const AudioSystem::CarriedMusic& music) {
  if (!gameObject() || gameObject()->isTemplate()) return;
  clip = music.clip;
  loop = looping_ = true;
  startedAt_ = music.startMicros;
  // The clip was started under the earlier source's number, so Stop has to name that one, not this
  // sequence().
  voice_ = music.voice;
  const ClipAsset* a = engine().assets().clip(clip);
  length_ = a ? a->durationMicros() : 0;
}

void AudioSource::Stop() {
  if (startedAt_ < 0) return;
  startedAt_ = -1;
  if (gameObject() && !gameObject()->isTemplate()) engine().audio().Stop(voice_);
}

bool AudioSource::isPlaying() const {
  if (startedAt_ < 0 || !gameObject() || gameObject()->isTemplate()) return false;
  if (looping_) return true;
  return engine().frameTimeMicros() - startedAt_ < length_;
}

}  // namespace gb
