#include "screens/common/music_player.hpp"

#include <cmath>

#include "data/preferences.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"

namespace gb {

float MusicPlayer::Decibels(float share) { return share <= 0.0001f ? -80.f : 20.f * std::log10(share); }

void MusicPlayer::Start() {
  const Preferences p = Preferences::Load(services());
  engine().audio().mixer().SetFloat("MusicVolume", Decibels(p.musicVolume));
  if (!p.music || p.musicVolume <= 0) return;
  if (ClipId made = art::MadeMusicClip(engine().assets(), track)) {
    if (auto carried = engine().audio().TakeCarriedMusic(made)) {
      Source()->TakeOver(*carried);
      return;
    }
  }
  startAfter_ = static_cast<int64_t>(engine().frameCount());
}

void MusicPlayer::Update() {
  if (startAfter_ < 0 || static_cast<int64_t>(engine().frameCount()) <= startAfter_) return;
  startAfter_ = -1;
  Apply(Preferences::Load(services()));
}

AudioSource* MusicPlayer::Source() {
  if (!source_) {
    source_ = gameObject()->AddComponent<AudioSource>();
    source_->loop = true;
    source_->music = true;
  }
  return source_;
}

void MusicPlayer::Apply(const Preferences& p) {
  startAfter_ = -1;
  engine().audio().mixer().SetFloat("MusicVolume", Decibels(p.musicVolume));
  const bool wanted = p.music && p.musicVolume > 0;
  if (!wanted) {
    if (source_) source_->Stop();
    return;
  }
  if (playing()) return;
  AudioSource* source = Source();
  // Made on first use only: a player who never hears music never waits for it.
  source->clip = art::MusicClip(engine().assets(), track);
  source->Play();
}

bool MusicPlayer::playing() const { return source_ && source_->isPlaying(); }

void MusicPlayer::OnDestroy() {
  // The next screen goes on with the piece when it plays the same one; else
  // it stops once that screen has started.
  if (playing()) engine().audio().CarryMusic({source_->clip, source_->voice(), source_->startedAt()});
}

}  // namespace gb
