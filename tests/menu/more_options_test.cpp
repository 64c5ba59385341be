// The options kept in the preferences file: music on and off and its
// volume, heard at once, and the colour-blind shapes, all written at once.

#include <gtest/gtest.h>

#include "data/preferences.hpp"
#include "engine/audio.hpp"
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

}  // namespace
}  // namespace gb
