// The game asks what the device offers, never which platform it runs on:
// the keys drive the tank and the undo wherever the device has keys, and
// the board is drawn with the pictures the device asks for.

#include <gtest/gtest.h>

#include "art/board_pictures.hpp"
#include "level_fixture.hpp"

namespace gb::testing {
namespace {

TEST(Device, KeysWorkWhereTheDeviceHasThem) {
  for (bool keys : {false, true}) {
    SCOPED_TRACE(keys ? "keys" : "no keys");
    HeadlessHost::Options o;
    o.device.keyboard = keys;
    Level level(MakeMap({.tanks = {"1....."}}), o);
    level.Settle();
    level.host().PressKey(Key::D);  // turn right
    level.Settle();
    level.host().PressKey(Key::Right);  // and step
    level.Settle();
    EXPECT_EQ(level.board().moves, keys ? 1 : 0);
    level.host().PressKey(Key::U);  // undo
    level.Settle();
    EXPECT_EQ(level.tank().gameObject()->position().x, 0);
    EXPECT_EQ(level.board().moves, 0);
  }
}

TEST(Device, TheBoardIsDrawnWithThePicturesItAsksFor) {
  for (PictureSet set : {PictureSet::Plain, PictureSet::Full}) {
    HeadlessHost::Options o;
    o.device.pictures = set;
    Level level(MakeMap({.tanks = {"1....."}}), o);
    level.Step();
    EXPECT_EQ(level.board().tiles, &BoardPicturesFor(level.host().engine().assets(), set).tiles);
  }
}

}  // namespace
}  // namespace gb::testing
