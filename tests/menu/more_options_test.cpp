// The options kept in the preferences file: music on and off and its
// volume, heard at once, and the colour-blind shapes, all written at once;
// the music going on from one screen into the next.

#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "data/preferences.hpp"
#include "art/music.hpp"
#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "engine/ui/slider.hpp"
#include "engine/ui/toggle.hpp"
#include "menu_host.hpp"
#include "screens/common/music_player.hpp"
#include "screens/main_menu/more_options.hpp"

namespace gb {
namespace {

using testing::MenuHost;

float MusicDb(MenuHost& h) {
  float db = 0;
  h.host().engine().audio().mixer().GetFloat("MusicVolume", db);
  return db;
}

TEST(MoreOptions, MusicAndShapesAreWrittenAndHeardAtOnce) {
  MenuHost h;
  h.Open();
  auto* options = h.scene().FindObjectOfType<MoreOptions>(true);
  auto* music = h.scene().FindObjectOfType<MusicPlayer>(true);
  ASSERT_TRUE(options && music);
  EXPECT_FALSE(music->playing()) << "the first frame does not wait for the music";
  h.Step();
  EXPECT_TRUE(music->playing()) << "on by default";
  EXPECT_TRUE(options->musicToggle->isOn);
  EXPECT_NEAR(MusicDb(h), MusicPlayer::Decibels(0.6f), 1e-4);

  options->musicSlider->SetValue(0.25f);
  EXPECT_NEAR(MusicDb(h), -12.04f, 0.01f);
  EXPECT_EQ(options->musicPercent->text, "25%");
  options->musicToggle->SetIsOn(false);
  EXPECT_FALSE(music->playing());
  options->colourBlindToggle->SetIsOn(true);
  Preferences p = Preferences::Load(h.services());
  EXPECT_FALSE(p.music);
  EXPECT_EQ(p.musicVolume, 0.25f);
  EXPECT_TRUE(p.colourBlind);

  // The next visit starts from the file, silent.
  h.Open();
  options = h.scene().FindObjectOfType<MoreOptions>(true);
  music = h.scene().FindObjectOfType<MusicPlayer>(true);
  EXPECT_FALSE(music->playing());
  EXPECT_FALSE(options->musicToggle->isOn);
  EXPECT_EQ(options->musicSlider->value, 0.25f);
  EXPECT_TRUE(options->colourBlindToggle->isOn);
  options->musicToggle->SetIsOn(true);
  EXPECT_TRUE(music->playing());
  options->musicSlider->SetValue(0);
  EXPECT_FALSE(music->playing()) << "no volume: nothing plays";
  EXPECT_EQ(MusicDb(h), -80.f);
}

TEST(Music, GoesOnIntoTheNextScreenThatPlaysTheSamePiece) {
  MenuHost h;
  h.Open();
  h.Step();
  Engine& e = h.host().engine();
  AudioSystem& audio = e.audio();
  auto* music = h.scene().FindObjectOfType<MusicPlayer>(true);
  ASSERT_TRUE(music && music->playing());
  const ClipId piece = art::MadeMusicClip(e.assets(), art::MusicTrack::Menu);
  auto starts = [&] {
    return std::count_if(audio.history().begin(), audio.history().end(), [&](const AudioPlay& p) { return p.clip == piece; });
  };
  EXPECT_EQ(starts(), 1);
  const AudioSource* source = music->gameObject()->GetComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  const uint64_t voice = source->voice();
  audio.TakeStops();

  h.Open();  // the menu again, as after leaving a level
  h.Step(2);
  music = h.scene().FindObjectOfType<MusicPlayer>(true);
  ASSERT_TRUE(music->playing());
  EXPECT_EQ(starts(), 1) << "the piece was not started again";
  EXPECT_TRUE(audio.TakeStops().empty());
  EXPECT_EQ(music->gameObject()->GetComponent<AudioSource>()->voice(), voice);

  // A screen without music: the piece stops there, and only once.
  e.RegisterScreen(77, [](Scene&) {});
  e.OpenScreen(77);
  h.Step(2);
  EXPECT_EQ(audio.TakeStops(), std::vector<uint64_t>{voice});
}

}  // namespace
}  // namespace gb
