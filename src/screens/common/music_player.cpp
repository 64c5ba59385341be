#include "screens/common/music_player.hpp"

#include <cmath>

#include "data/preferences.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"

namespace gb {

float MusicPlayer::Decibels(float share) { return share <= 0.0001f ? -80.f : 20.f * std::log10(share); }

void MusicPlayer::Start() { Apply(Preferences::Load(services())); }

void MusicPlayer::Apply(const Preferences& p) {
  engine().audio().mixer().SetFloat("MusicVolume", Decibels(p.musicVolume));
  const bool wanted = p.music && p.musicVolume > 0;
  if (!wanted) {
    if (source_) source_->Stop();
    return;
  }
  if (playing()) return;
  if (!source_) {
    source_ = gameObject()->AddComponent<AudioSource>();
    source_->loop = true;
    source_->music = true;
  }
  // Made on first use only: a player who never hears music never waits for it.
  source_->clip = art::MusicClip(engine().assets(), track);
  source_->Play();
}

bool MusicPlayer::playing() const { return source_ && source_->isPlaying(); }

void MusicPlayer::OnDestroy() {
  // The loop would play on into the next screen.
  if (source_) source_->Stop();
}

}  // namespace gb
