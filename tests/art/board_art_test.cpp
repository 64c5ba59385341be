/*
 * Checks the drawn board art, the synthesised sounds and their packed forms. A shared fixture
 * draws the art into one asset store, and its tests follow the ids in the art record back to
 * pictures and clips, testing sizes, transparency, differences between frames, and loudness. Other
 * tests need no fixture: they measure the loudness function on known tones, or build small stores
 * of their own for pack damage and menu icons. The pack tests make a round trip, writing to bytes,
 * reading into another store and comparing records. Fixture tests must leave the shared store as
 * they found it, since one of them compares its counts.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <optional>
#include <cstdio>
#include <utility>
#include <string>
#include <vector>

#include "art/art_pack.hpp"
#include "art/board_art.hpp"
#include "art/menu_icons.hpp"
#include "art/synth.hpp"
#include "engine/file_system.hpp"
#include "platform/headless/headless.hpp"

namespace {

using namespace gb;
using namespace gb::art;

// The art is built once for the whole suite: it is the slow part.
class BoardArtTest : public ::testing::Test {
 protected:
  static void SetUpTestSuite() {
    // The store has to exist first: building the art registers sprites, tiles and clips in it and
    // returns a record of their ids. Those ids mean something only together with this store.
    assets_ = new Assets;
    art_ = new BoardArt(BuildBoardArt(*assets_));
  }
  static void TearDownTestSuite() {
    delete art_;
    delete assets_;
  }
  // Goes from tile id to tile record to sprite. An unknown tile gives null, which Visible turns
  // into an ordinary test failure instead of a crash.
  static const SpriteAsset* Picture(TileId t) {
    const TileAsset* tile = assets_->tile(t);
    return tile ? assets_->sprite(tile->sprite) : nullptr;
  }
  // One pixel that isn't fully transparent is enough. The low byte of a pixel is its alpha, so
  // 0xff0000ff is opaque and 0xff000000 is not seen at all.
  static bool Visible(const SpriteAsset* s) {
    // Both sides are known to be positive before the product is converted to an unsigned size, so
    // a negative dimension can't turn into a huge count.
    if (!s || s->width <= 0 || s->height <= 0 || s->pixels.size() != static_cast<std::size_t>(s->width * s->height))
      return false;
    for (uint32_t p : s->pixels)
      if ((p & 255) > 0) return true;
    return false;
  }
  // Has no null check and calls an empty picture opaque, so call it only after Visible has been
  // asserted for the same sprite.
  static bool Opaque(const SpriteAsset* s) {
    for (uint32_t p : s->pixels)
      if ((p & 255) != 255) return false;
    return true;
  }
  static inline Assets* assets_ = nullptr;
  static inline BoardArt* art_ = nullptr;
};

TEST_F(BoardArtTest, EveryGroundAndWallCodeHasAPicture) {
  const BoardTiles& t = art_->tiles;
  for (int code = 0; code <= 27; ++code)
    for (int v = 0; v < 16; ++v) {
      // The variant runs to 15 for each code, although families such as lava hold only 4 pictures.
      // The lookup therefore has to give a picture for a variant beyond a family's size too.
      const SpriteAsset* s = Picture(GroundTileOf(t, code, v));
      ASSERT_TRUE(Visible(s)) << "ground " << code << " variant " << v;
      EXPECT_EQ(s->width, 64);
      EXPECT_EQ(s->height, 64);
      EXPECT_TRUE(Opaque(s)) << "ground " << code << " shows holes";
    }
  for (int code = 1; code <= 28; ++code) {
    const SpriteAsset* s = Picture(WallTileOf(t, code));
    ASSERT_TRUE(Visible(s)) << "wall " << code;
    EXPECT_EQ(s->width, 64);
  }
  // Tile id 0 means no tile. The codes just outside each range must give it rather than read past
  // a family: 28 and -1 for grounds, 0 and 29 for walls.
  EXPECT_EQ(GroundTileOf(t, 28), 0);
  EXPECT_EQ(GroundTileOf(t, -1), 0);
  EXPECT_EQ(WallTileOf(t, 0), 0);
  EXPECT_EQ(WallTileOf(t, 29), 0);
}

TEST_F(BoardArtTest, FamiliesHaveTheirCountsAndDistinctPictures) {
  const BoardTiles& t = art_->tiles;
  struct Case {
    const char* name;
    // A reference, so the table copies no family. It stays valid because the shared art outlives
    // the test.
    const std::vector<TileId>& family;
    std::size_t count;
  };
  const Case cases[] = {
      {"groundDesert", t.groundDesert, 16},       {"groundGrass", t.groundGrass, 16},
      {"groundMetal", t.groundMetal, 16},         {"groundRock", t.groundRock, 16},
      {"groundSnow", t.groundSnow, 16},           {"groundWhiteIce", t.groundWhiteIce, 16},
      {"groundBlueIce", t.groundBlueIce, 16},     {"groundDark", t.groundDark, 16},
      {"white cracked 1", t.groundWhiteCrackedIce1, 16}, {"white cracked 2", t.groundWhiteCrackedIce2, 16},
      {"white cracked 3", t.groundWhiteCrackedIce3, 16}, {"white cracked 4", t.groundWhiteCrackedIce4, 16},
      {"blue cracked 1", t.groundBlueCrackedIce1, 16},   {"blue cracked 2", t.groundBlueCrackedIce2, 16},
      {"blue cracked 3", t.groundBlueCrackedIce3, 16},   {"blue cracked 4", t.groundBlueCrackedIce4, 16},
      {"groundWater", t.groundWater, 10},         {"groundLava", t.groundLava, 4},
      {"turboRight", t.turboRight, 10},           {"turboUp", t.turboUp, 10},
      {"turboLeft", t.turboLeft, 10},             {"turboDown", t.turboDown, 10},
      {"bridgeWater", t.bridgeWater, 10},         {"bridgeLava", t.bridgeLava, 4},
      {"groundTunnels", t.groundTunnels, 8},      {"blockBridge", t.blockBridge, 2},
      {"metal", t.metal, 9},                      {"metalAnimated", t.metalAnimated, 5},
      {"metalAnimated2", t.metalAnimated2, 5},    {"rusty", t.rusty, 8},
      {"rustyAnimated", t.rustyAnimated, 5},      {"rustyAnimated2", t.rustyAnimated2, 5},
      {"notchedMetal", t.notchedMetal, 5},        {"metalMirrors", t.metalMirrors, 4},
      {"rustyMirrors", t.rustyMirrors, 4},        {"rotatingMirrors", t.rotatingMirrors, 4},
      {"reinforcedMetal", t.reinforcedMetal, 5},  {"specialWalls", t.specialWalls, 3},
      {"frozenMetal", t.frozenMetal, 3},          {"breakableWalls", t.breakableWalls, 3},
      {"mapBorder", t.mapBorder, 8},
  };
  for (const Case& c : cases) {
    // Asserted rather than expected: a wrong count ends the test here, before the fixed indexes
    // further down, such as metal[7] and rusty[7], could run past the end.
    ASSERT_EQ(c.family.size(), c.count) << c.name;
    for (std::size_t i = 0; i < c.family.size(); ++i) {
      ASSERT_TRUE(Visible(Picture(c.family[i]))) << c.name << " " << i;
      // Animation frames and variants must actually differ from their neighbour.
      if (i > 0) {
        // Only direct neighbours are compared, so a family may come back to an earlier picture
        // later in its sequence.
        EXPECT_NE(Picture(c.family[i])->pixels, Picture(c.family[i - 1])->pixels) << c.name << " " << i;
      }
    }
  }
  // The animated walls start from the family's variants 7, 8 (metal) and 6, 7 (rusty).
  EXPECT_EQ(t.metal[7], t.metalAnimated[0]);
  // These compare tile ids, not pixels: the animation has to begin on the very tile the still wall
  // uses.
  EXPECT_EQ(t.metal[8], t.metalAnimated2[0]);
  EXPECT_EQ(t.rusty[6], t.rustyAnimated[0]);
  EXPECT_EQ(t.rusty[7], t.rustyAnimated2[0]);
  // Stable names for tools.
  EXPECT_EQ(assets_->FindTile("ground/desert/5"), t.groundDesert[5]);
  EXPECT_EQ(assets_->FindTile("wall/metal-mirror/2"), t.metalMirrors[2]);
}

// A shore variant changes the picture only along its liquid edges: every dry
// edge matches the plain tile, so neighbouring land cells join seamlessly.
TEST_F(BoardArtTest, ShoresChangeOnlyTheirLiquidEdges) {
  // Liquid neighbours per variant: left, below, above, right.
  const bool kLiquid[16][4] = {{1, 0, 1, 0}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 0, 1, 1},
                               {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1},
                               {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 1, 1, 0}, {1, 0, 0, 1}};
  // Sides are numbered like the columns of kLiquid: 0 left, 1 below, 2 above, 3 right. Positions
  // 16 to 47 leave out the corners, where liquid from the adjoining side may reach in and change a
  // dry edge.
  auto edge = [](const SpriteAsset* s, int side) {  // the middle half of one edge row or column
    std::vector<uint32_t> e;
    for (int i = 16; i < 48; ++i) {
      int x = side == 0 ? 0 : (side == 3 ? 63 : i);
      int y = side == 1 ? 63 : (side == 2 ? 0 : i);  // pixels run top row first
      // For the bottom edge (side 1) at i = 16, x is 16 and y is 63, which gives index 63 * 64 +
      // 16 = 4048, in the last row.
      e.push_back(s->pixels[static_cast<std::size_t>(y * 64 + x)]);
    }
    return e;
  };
  for (const auto* family : {&art_->tiles.groundGrass, &art_->tiles.groundBlueCrackedIce3}) {
    // Variant 12 has no liquid neighbour in the table, so it serves as the plain tile the others
    // are measured against.
    const SpriteAsset* plain = Picture((*family)[12]);
    for (int v = 0; v < 16; ++v)
      for (int side = 0; side < 4; ++side) {
        bool same = edge(Picture((*family)[static_cast<std::size_t>(v)]), side) == edge(plain, side);
        // Tests both directions: a dry edge must match exactly and a liquid edge must differ.
        // Variant 0 has liquid to the left and above, so its sides 0 and 2 must differ from the
        // plain tile while 1 and 3 stay the same.
        EXPECT_EQ(same, !kLiquid[v][side]) << "variant " << v << " side " << side;
      }
  }
}

TEST_F(BoardArtTest, EveryObjectSpriteIsFilled) {
  const ObjectSprites& o = art_->objects;
  std::vector<std::pair<std::string, SpriteId>> all;
  // Sprites are only collected here, with a label for the failure message. One loop near the end
  // of the test checks that they are visible.
  auto add = [&](const std::string& what, SpriteId id) { all.push_back({what, id}); };
  for (int k = 0; k < kTankKinds; ++k)
    for (int d = 0; d < 4; ++d) {
      const TankSprites& t = o.tanks[static_cast<std::size_t>(k)];
      add("tank body", t.body[static_cast<std::size_t>(d)]);
      add("tank tread", t.tread[static_cast<std::size_t>(d)]);
      for (SpriteId c : t.cannon[static_cast<std::size_t>(d)]) add("tank cannon", c);
      // Idle frames move, and the firing frame stands out.
      EXPECT_NE(assets_->sprite(t.cannon[static_cast<std::size_t>(d)][0])->pixels,
                assets_->sprite(t.cannon[static_cast<std::size_t>(d)][1])->pixels);
      // Frame 6 is the firing frame, so a cannon needs at least seven frames per direction.
      EXPECT_NE(assets_->sprite(t.cannon[static_cast<std::size_t>(d)][0])->pixels,
                assets_->sprite(t.cannon[static_cast<std::size_t>(d)][6])->pixels);
    }
  // Directions are told apart.
  EXPECT_NE(assets_->sprite(o.tanks[kTankPlayer].body[0])->pixels, assets_->sprite(o.tanks[kTankPlayer].body[1])->pixels);
  for (const TurretSprites& t : o.turrets) {
    add("turret base", t.base);
    add("turret armour all", t.armourAll);
    for (SpriteId a : t.armour) add("turret armour", a);
    for (const auto& side : t.cannon)
      for (SpriteId c : side) add("turret cannon", c);
  }
  for (int code = 1; code < kBlockCodes; ++code) {
    const BlockSprites& b = o.blocks[static_cast<std::size_t>(code)];
    const BlockLook& look = BlockLookOf(code);
    add("block " + std::to_string(code), b.sprite);
    for (SpriteId f : b.animationFrames) add("block frame " + std::to_string(code), f);
    for (SpriteId f : b.specialFrames) add("block colour " + std::to_string(code), f);
    std::size_t frames = 0, cannons = 0;
    // Codes 21 to 24, 31 and 32 need 14 frames and 4 cannons, 25 to 27 need 12 frames, and 28 to
    // 30 need 4. Other codes keep the zeros, so unless their look is animated they must have no
    // frames.
    if (code == 21 || (code >= 22 && code <= 24) || code == 31 || code == 32) frames = 14, cannons = 4;
    else if (code >= 25 && code <= 27) frames = 12;
    else if (code >= 28 && code <= 30) frames = 4;
    if (look.animated) {
      // An animated look may have any number of frames from two up; the count worked out above is
      // not used for it.
      EXPECT_GE(b.animationFrames.size(), 2u) << "block " << code;
    } else {
      EXPECT_EQ(b.animationFrames.size(), frames) << "block " << code;
    }
    EXPECT_EQ(b.specialFrames.size(), look.splitter ? 3u : 0u) << "block " << code;
    // Reads only as many cannon entries as the code is meant to have. For other codes the count is
    // 0 and the entries are not looked at.
    for (std::size_t i = 0; i < cannons; ++i) add("block cannon " + std::to_string(code), b.cannons[i]);
    EXPECT_EQ(look.frozenTank, code >= 22 && code <= 30) << "block " << code;
  }
  for (const auto& kind : o.beacons) {
    for (SpriteId f : kind) add("beacon", f);
    EXPECT_NE(assets_->sprite(kind[0])->pixels, assets_->sprite(kind[1])->pixels);
    EXPECT_NE(assets_->sprite(kind[0])->pixels, assets_->sprite(kind[2])->pixels);
  }
  for (int c = 0; c < 3; ++c) {
    auto i = static_cast<std::size_t>(c);
    for (SpriteId s : {o.lasers.full[i], o.lasers.fullGlow[i], o.lasers.half[i], o.lasers.halfGlow[i]}) add("laser", s);
    EXPECT_EQ(assets_->sprite(o.lasers.half[i])->width, 32);
    EXPECT_EQ(assets_->sprite(o.lasers.half[i])->pivot.x, 1.f);
  }
  EXPECT_NE(assets_->sprite(o.lasers.full[0])->pixels, assets_->sprite(o.lasers.full[1])->pixels);
  // An empty list would add nothing to the collection and so slip through the visibility loop
  // unnoticed. That is why emptiness is tested separately.
  ASSERT_FALSE(o.effects.explosion.empty());
  ASSERT_FALSE(o.effects.iceExplosion.empty());
  ASSERT_FALSE(o.effects.hacking.empty());
  for (SpriteId s : o.effects.explosion) add("explosion", s);
  for (SpriteId s : o.effects.iceExplosion) add("ice explosion", s);
  for (SpriteId s : o.effects.hacking) add("hacking", s);
  add("small explosion", o.effects.smallExplosion);
  add("small explosion 2", o.effects.smallExplosion2);
  add("small ice", o.effects.smallIce);
  for (const auto& [what, id] : all) EXPECT_TRUE(Visible(assets_->sprite(id))) << what << " (sprite " << id << ")";
  // The name ends in direction and frame, so 2/6 is the firing frame of direction 2.
  EXPECT_EQ(assets_->FindSprite("tank/player/cannon/2/6"), o.tanks[kTankPlayer].cannon[2][6]);
}

TEST_F(BoardArtTest, EverySoundIsAShortCleanClipAsLoudAsTheOthers) {
  // The rules' slots, then the sounds the screens play.
  std::vector<std::pair<std::string, ClipId>> clips;
  for (int slot = 0; slot < kSoundSlots; ++slot)
    clips.emplace_back("slot " + std::to_string(slot), art_->sounds.slots[static_cast<std::size_t>(slot)]);
  clips.emplace_back("click", art_->sounds.click);
  clips.emplace_back("step", art_->sounds.step);
  clips.emplace_back("victory", art_->sounds.victory);
  clips.emplace_back("defeat", art_->sounds.defeat);
  const float common = SoundLoudness(kSoundStopped);
  EXPECT_FLOAT_EQ(SoundLoudness(kSoundLaser), common - 3) << "the laser, heard all the time, a little under the rest";
  for (std::size_t i = 0; i < clips.size(); ++i) {
    const auto& [what, id] = clips[i];
    const ClipAsset* c = assets_->clip(id);
    ASSERT_NE(c, nullptr) << what;
    EXPECT_EQ(c->sampleRate, 44100);
    // Durations are in microseconds: at least 30 ms and at most 1.5 s.
    EXPECT_GE(c->durationMicros(), 30000) << what;
    EXPECT_LE(c->durationMicros(), 1500000) << what;
    float peak = 0;
    // Tracked apart from the peak because std::max(peak, NaN) returns peak: a NaN sample would
    // leave the peak looking normal.
    bool finite = true;
    for (float s : c->samples) {
      finite = finite && std::isfinite(s);
      peak = std::max(peak, std::fabs(s));
    }
    EXPECT_TRUE(finite) << what;
    EXPECT_LE(peak, 0.9f) << what << " leaves no headroom";
    // Clips start and end quietly, so they never click.
    EXPECT_LT(std::fabs(c->samples.front()), 0.01f) << what;
    EXPECT_LT(std::fabs(c->samples.back()), 0.01f) << what;
    // Levelled by loudness, not by peak.
    const float loudness = synth::LoudnessDb(c->samples);
    // The label doubles as the key here. "slot 0" stands for kSoundLaser, so if the slots are
    // renumbered this comparison has to change with them.
    const float want = what == "slot 0" ? SoundLoudness(kSoundLaser) : common;
    EXPECT_NEAR(loudness, want, 3.0f) << what;
    std::printf("  %-16s %-16s loudness %6.1f dB  peak %5.2f\n", what.c_str(), c->name.c_str(),
                static_cast<double>(loudness), static_cast<double>(peak));
    // Every sound differs from the others.
    for (std::size_t j = 0; j < i; ++j) EXPECT_NE(id, clips[j].second) << what << " and " << clips[j].first;
  }
  EXPECT_EQ(assets_->FindClip("sound/laser"), art_->sounds.slots[kSoundLaser]);
  // Asking again must return the clip already registered. It also leaves the shared store's clip
  // count unchanged for the pack test.
  EXPECT_EQ(ClickSound(*assets_), art_->sounds.click) << "one click for every screen";
}

// The measure itself: a steady tone's loudness is its mean square, a short
// one counts less (summed over the window), and silence is far below.
TEST(Loudness, OfTonesAndSilence) {
  auto sine = [](float seconds, float amplitude) {
    std::vector<float> s(static_cast<std::size_t>(seconds * synth::kRate));
    for (std::size_t i = 0; i < s.size(); ++i)
      s[i] = amplitude * static_cast<float>(std::sin(synth::kTau * 440 * static_cast<double>(i) / synth::kRate));
    return s;
  };
  // A full-scale sine has a mean square of 0.5, and 10 * log10(0.5) is -3.01 dB. Halving the
  // amplitude quarters the mean square to 0.125, hence -9.03 dB in the next check.
  EXPECT_NEAR(synth::LoudnessDb(sine(0.5f, 1)), -3.01f, 0.05f);
  EXPECT_NEAR(synth::LoudnessDb(sine(0.5f, 0.5f)), -9.03f, 0.05f);
  // The 25 ms tone is averaged over the whole 100 ms window, so a quarter of the energy costs
  // another 10 * log10(0.25) = -6.02 dB.
  EXPECT_NEAR(synth::LoudnessDb(sine(0.025f, 1)), -3.01f - 6.02f, 0.1f) << "a quarter of the window";
  EXPECT_LT(synth::LoudnessDb(std::vector<float>(4410, 0.f)), -100);
  std::vector<float> loud = sine(0.3f, 1);
  // Level changes the samples in place. The tone starts near -3 dB, so it has to come down by
  // about 9 dB.
  synth::Level(loud, -12);
  EXPECT_NEAR(synth::LoudnessDb(loud), -12, 0.2f);
}

}  // namespace

namespace {

// Floats are compared exactly, without a tolerance, because unpacking has to give back the stored
// values and not merely close ones.
bool SameSprite(const SpriteAsset& a, const SpriteAsset& b) {
  return a.name == b.name && a.width == b.width && a.height == b.height && a.pixels == b.pixels &&
         a.pixelsPerUnit == b.pixelsPerUnit && a.pivot == b.pivot &&
         std::equal(std::begin(a.border), std::end(a.border), std::begin(b.border));
}

}  // namespace

// The packaged art must be exactly what the painters draw: every record and
// every id, also when the assets already hold pictures and the click.
TEST_F(BoardArtTest, PackedArtUnpacksToWhatWasDrawn) {
  const std::vector<uint8_t> pack = PackBoardArt(*assets_, *art_);
  Assets fresh;
  std::optional<BoardArt> same = UnpackBoardArt(pack, fresh);
  ASSERT_TRUE(same);
  EXPECT_TRUE(*same == *art_);
  // Counts come first, because the loops below use one id to look into both stores. Ids run from 1
  // up to and including the count.
  ASSERT_EQ(fresh.spriteCount(), assets_->spriteCount());
  ASSERT_EQ(fresh.tileCount(), assets_->tileCount());
  ASSERT_EQ(fresh.clipCount(), assets_->clipCount());
  for (SpriteId i = 1; i <= static_cast<SpriteId>(fresh.spriteCount()); ++i)
    ASSERT_TRUE(SameSprite(*fresh.sprite(i), *assets_->sprite(i))) << assets_->sprite(i)->name;
  for (TileId i = 1; i <= static_cast<TileId>(fresh.tileCount()); ++i) {
    EXPECT_EQ(fresh.tile(i)->name, assets_->tile(i)->name);
    // Sprite ids can be compared directly only because the store was empty before unpacking, so
    // nothing was shifted.
    EXPECT_EQ(fresh.tile(i)->sprite, assets_->tile(i)->sprite);
    EXPECT_EQ(fresh.tile(i)->color, assets_->tile(i)->color);
  }
  for (ClipId i = 1; i <= static_cast<ClipId>(fresh.clipCount()); ++i) {
    EXPECT_EQ(fresh.clip(i)->name, assets_->clip(i)->name);
    EXPECT_EQ(fresh.clip(i)->samples, assets_->clip(i)->samples);
  }

  // Into assets that already hold a picture and the screens' click: ids move
  // past what is there and the click is not made twice.
  Assets busy;
  // This single sprite takes id 1, so each unpacked sprite id checked below must be one higher
  // than in the shared store.
  busy.AddSprite(SpriteAsset{"widget", 1, 1, {0xffffffffu}});
  const ClipId click = ClickSound(busy);
  std::optional<BoardArt> moved = UnpackBoardArt(pack, busy);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->sounds.click, click);
  // Equal counts show that the pack's click was matched to the one already there: a second copy
  // would make the total one larger.
  EXPECT_EQ(busy.clipCount(), assets_->clipCount());
  const SpriteId laser = moved->objects.lasers.full[1];
  EXPECT_EQ(laser, art_->objects.lasers.full[1] + 1);
  EXPECT_TRUE(SameSprite(*busy.sprite(laser), *assets_->sprite(art_->objects.lasers.full[1])));
  // The shift must also reach the sprite id held inside a tile record, not just the ids in the
  // returned art.
  EXPECT_EQ(busy.tile(moved->tiles.metal[0])->sprite, assets_->tile(art_->tiles.metal[0])->sprite + 1);
}

// A small pack is enough to show that damage is refused.
TEST(BoardArtPack, DamagedPacksAreRefusedAndRegisterNothing) {
  Assets small;
  BoardArt art;
  art.objects.lasers.full[0] = small.AddSprite(SpriteAsset{"beam", 2, 1, {0xff0000ffu, 0x00ff00ffu}});
  TileAsset tile;
  tile.name = "ground";
  tile.sprite = small.AddSprite(SpriteAsset{"ground", 1, 1, {0x808080ffu}});
  art.tiles.groundDesert = {small.AddTile(tile)};
  art.sounds.click = ClickSound(small);
  const std::vector<uint8_t> pack = PackBoardArt(small, art);
  Assets whole;
  // An empty optional never equals a value, so a refused pack fails here as well. This proves the
  // undamaged bytes are good before the damaged copies are tried.
  ASSERT_TRUE(UnpackBoardArt(pack, whole) == art);
  std::vector<std::vector<uint8_t>> damaged = {
      {},
      std::vector<uint8_t>(pack.begin(), pack.begin() + static_cast<long>(pack.size() / 2)),  // cut short
      pack,
      pack,
  };
  damaged[2][3] ^= 1;                   // another kind of file
  // XOR with a non-zero value is certain to change the byte. The length stays the same, so size
  // alone can't give this damage away.
  damaged[3].back() ^= 0x5a;           // a flipped byte in the pixels
  for (std::size_t i = 0; i < damaged.size(); ++i) {
    Assets a;
    EXPECT_FALSE(UnpackBoardArt(damaged[i], a)) << "case " << i;
    // The counts are unsigned, so the sum is 0 only if all three are. A pack refused halfway must
    // not leave sprites, tiles or clips behind.
    EXPECT_EQ(a.spriteCount() + a.tileCount() + a.clipCount(), 0u) << "case " << i;
  }
}

namespace {

// The menu's icons from their pack are the drawn ones, found by name: the
// menu registers nothing more, and a missing pack leaves them to be drawn.
TEST(MenuIconPack, TheMenuFindsThePackedIconsInsteadOfDrawingThem) {
  Assets drawn;
  const MenuIcons icons = MenuIconsIn(drawn);
  const std::vector<uint8_t> pack = PackMenuIcons();
  MemoryFileSystem files;
  const std::string folder = "data";
  ASSERT_TRUE(files.CreateDirectories(folder + "/art"));
  ASSERT_TRUE(files.WriteAtomic(folder + "/" + kMenuIconPackFile, pack));
  Assets loaded;
  ASSERT_TRUE(LoadMenuIconPack(files, folder, loaded));
  const std::size_t packed = loaded.spriteCount();
  // Loading must register as many sprites as drawing does, so that the lookup that follows has
  // nothing left to add.
  EXPECT_EQ(packed, drawn.spriteCount());
  const MenuIcons found = MenuIconsIn(loaded);
  EXPECT_EQ(loaded.spriteCount(), packed) << "nothing drawn again";
  // Pointers to members let one loop compare the same field in both icon sets. An icon added to
  // MenuIcons is checked only once it is listed here.
  const SpriteId MenuIcons::*fields[] = {&MenuIcons::star,    &MenuIcons::lock,     &MenuIcons::solved,
                                         &MenuIcons::unsolved, &MenuIcons::soundOn, &MenuIcons::soundOff,
                                         &MenuIcons::plus,    &MenuIcons::glow};
  for (const SpriteId MenuIcons::*f : fields) {
    ASSERT_NE(found.*f, 0);
    EXPECT_EQ(loaded.sprite(found.*f)->name, drawn.sprite(icons.*f)->name);
    EXPECT_EQ(loaded.sprite(found.*f)->pixels, drawn.sprite(icons.*f)->pixels) << drawn.sprite(icons.*f)->name;
  }
  Assets none;
  // A folder without a pack is an ordinary false result, and the store must stay empty so that the
  // icons can still be drawn into it.
  EXPECT_FALSE(LoadMenuIconPack(files, folder + "/nowhere", none));
  EXPECT_EQ(none.spriteCount(), 0u);
}

}  // namespace
