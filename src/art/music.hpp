#pragma once
// The game's two pieces of music, synthesised like the sounds: a calm one
// for the menus and a livelier one for levels. Each is a clip that loops
// without a seam: the notes still ringing at its end are folded back onto
// its start.

#include <vector>

#include "engine/assets.hpp"

namespace gb::art {

enum class MusicTrack { Menu, Level };

// The track's samples (mono, kMusicSampleRate), made once per process.
inline constexpr int kMusicSampleRate = 22050;
const std::vector<float>& MusicSamples(MusicTrack track);
// The track as a clip ("music/menu", "music/level"), added on first use.
ClipId MusicClip(Assets& assets, MusicTrack track);
// The track's clip when it was made already, else 0 (nothing is made).
ClipId MadeMusicClip(const Assets& assets, MusicTrack track);

}  // namespace gb::art
