// The level player with the art library's pictures and sounds, headless:
// every code has a picture, every sound slot a clip, a restart registers
// nothing new, and the widgets stay beside the board on every window shape.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "board/map_player.hpp"
#include "data/block_catalogue.hpp"
#include "data/codes.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "engine/audio.hpp"
#include "engine/camera.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/ui/canvas.hpp"
#include "movement/tank_animation.hpp"
#include "platform/headless/headless.hpp"
#include "rules/beacon.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "rules/turret_cannon.hpp"
#include "rules/turret_module_set.hpp"
#include "art/board_pictures.hpp"
#include "screens/level_player/level_layout.hpp"
#include "screens/level_player/level_panel_widgets.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "engine/ui/rect_transform.hpp"
#include "session/map_install.hpp"

namespace {

using namespace gb;

// The path is fixed at build time and points into the source tree, so every ArtLevel installs the
// same map from there. The heading test also leans on the map's content: it expects the name
// Showcase.
const std::string kShowcase = std::string(GRIDBEAM_SOURCE_DATA_DIR) + "/examples/showcase.txt";

// The showcase map on a headless level player with the chosen pictures.
class ArtLevel {
 public:
  // Order matters here: the folder must exist before the host uses it, the map must be installed
  // before the screen loads it, and the window size and screen builder must be set before Open. A
  // failed install is only a non-fatal failure, so construction goes on and installed() lets a
  // test stop itself.
  explicit ArtLevel(PictureSet set, Vec2 screen = {1280, 720}) {
    std::random_device rd;
    // Two random numbers in the name keep tests that run at the same time out of each other's
    // folders.
    folder_ = std::filesystem::temp_directory_path() / ("gridbeam-art-" + std::to_string(rd()) + std::to_string(rd()));
    std::filesystem::create_directories(folder_);
    HeadlessHost::Options o;
    o.userDataFolder = o.packagedDataFolder = folder_.string();
    host_ = std::make_unique<HeadlessHost>(o);
    std::string why;
    installed_ = InstallMapFile(host_->services().files(), kShowcase, host_->services(), 1, &why);
    EXPECT_TRUE(installed_) << why;
    Data::Reset();
    // Set after Reset, so that the choice of map stands on fresh global data. The 1 matches the
    // one given to InstallMapFile, and the heading test sees it as "Map - c1".
    Data::Instance().loadedCustomMapID = 1;
    host_->engine().SetScreenSize(screen);
    // The builder runs again at each OpenScreen, long after this constructor has returned, so it
    // captures the picture set by value.
    host_->engine().RegisterScreen(kLevelPlayerScreen, [set](Scene& s) { BuildLevelPlayerScreen(s, set); });
    Open();
  }
  // The host goes first, so that nothing of it still uses the folder when the folder is removed.
  // The error_code form of remove_all reports a failed removal without throwing out of the
  // destructor.
  ~ArtLevel() {
    host_.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }
  // Serves both as the first opening and as a restart. Pointers into the scene from before the
  // call must not be kept; the accessors below look things up afresh.
  void Open() {
    host_->engine().OpenScreen(kLevelPlayerScreen);
    host_->Step(3);
  }
  Engine& engine() { return host_->engine(); }
  Scene& scene() { return host_->scene(); }
  // The lookup result is dereferenced unchecked, so a level player screen must be open.
  MapPlayer& board() { return *scene().FindObjectOfType<MapPlayer>(); }
  bool installed() const { return installed_; }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<HeadlessHost> host_;
  bool installed_ = false;
};

// One pixel with a non-zero low byte is enough. That byte is taken as the alpha: 0xFF000000 counts
// as invisible, 0x000000FF as visible. An unknown sprite or one without area gives false, so
// callers need no check of their own.
bool Visible(const Assets& a, SpriteId id) {
  const SpriteAsset* s = a.sprite(id);
  if (!s || s->width <= 0 || s->height <= 0) return false;
  return std::any_of(s->pixels.begin(), s->pixels.end(), [](uint32_t p) { return (p & 255) > 0; });
}

// An id without a tile gives false before its sprite is read.
bool TileVisible(const Assets& a, TileId id) {
  const TileAsset* t = a.tile(id);
  return t && Visible(a, t->sprite);
}

// The real art is slow to draw in a sanitizer build: one level for the suite.
class LevelArtTest : public ::testing::Test {
 protected:
  // The tests of this suite share the one level and only read from it, which is why they can run
  // in any order. A test that restarts or changes a level should build its own, as the LevelArt
  // tests do.
  static void SetUpTestSuite() { level_ = new ArtLevel(PictureSet::Full); }
  static void TearDownTestSuite() {
    delete level_;
    level_ = nullptr;
  }
  static ArtLevel* level_;
};
ArtLevel* LevelArtTest::level_ = nullptr;

// The per-code checks are EXPECT, so a single run names every code that lacks a picture instead of
// stopping at the first.
TEST_F(LevelArtTest, EveryGroundAndWallCodeHasATileWithAPicture) {
  ASSERT_TRUE(level_->installed());
  MapPlayer& b = level_->board();
  const Assets& a = level_->engine().assets();
  for (int code = 0; code <= ground::kLast; ++code)
    EXPECT_TRUE(TileVisible(a, b.GetGroundTile(code, 5, 5))) << "ground " << code;
  // This bound is a literal, unlike kLast above, so it has to be moved by hand when a wall code is
  // added.
  for (int code = 1; code <= 28; ++code) EXPECT_TRUE(TileVisible(a, b.GetWallTile(code, 5, 5))) << "wall " << code;
  for (TileId t : b.tiles->mapBorder) EXPECT_TRUE(TileVisible(a, t));
}

TEST_F(LevelArtTest, EveryBlockAndTankCodeHasATemplateWithPictures) {
  MapPlayer& b = level_->board();
  const Assets& a = level_->engine().assets();
  // Looks at the object and its direct children, not deeper. A renderer without a sprite is passed
  // over, not failed; the returned count of renderers with one lets the caller insist on at least
  // one.
  auto renderers = [&](const GameObject* o, const std::string& what) {
    // Every renderer of the template and its children shows something.
    std::vector<const GameObject*> all{o};
    for (const GameObject* c : o->children()) all.push_back(c);
    int shown = 0;
    for (const GameObject* g : all)
      if (const auto* r = g->GetComponent<SpriteRenderer>()) {
        if (r->sprite) {
          EXPECT_TRUE(Visible(a, r->sprite)) << what << " " << g->name;
        }
        shown += r->sprite ? 1 : 0;
      }
    return shown;
  };
  for (const BlockKind& k : kBlockKinds) {
    const std::string what = "block " + std::to_string(k.code);
    // The template list is indexed by the code itself, not by the position in kBlockKinds, so it
    // must reach up to the highest code.
    const GameObject* t = b.blockTemplates[static_cast<std::size_t>(k.code)];
    ASSERT_NE(t, nullptr) << what;
    EXPECT_GE(renderers(t, what), 1) << what;
    const Block* block = t->GetComponent<Block>();
    ASSERT_NE(block, nullptr) << what;
    for (SpriteId f : block->animationFrames) EXPECT_TRUE(Visible(a, f)) << what;
    for (SpriteId f : block->specialFrames) EXPECT_TRUE(Visible(a, f)) << what;
    // Checked in both directions: a splitter has exactly three special frames, and any other block
    // has none.
    EXPECT_EQ(block->specialFrames.size(), k.splitter ? 3u : 0u) << what;
    if (k.animated) {
      EXPECT_GE(block->animationFrames.size(), 2u) << what;
    }
    // Comes on top of the two-frame minimum for animated blocks. Frozen tanks with a code below
    // kFrozenPlayerTank are not held to four frames.
    if (k.frozenTank && k.code >= block::kFrozenPlayerTank) {
      EXPECT_GE(block->animationFrames.size(), 4u) << what;
    }
  }
  for (const TankType& k : kTankTypes) {
    const std::string what = "tank " + std::to_string(k.code);
    const GameObject* t = b.tankTemplates[static_cast<std::size_t>(k.code)];
    ASSERT_NE(t, nullptr) << what;
    // A tank template is told apart by its component: TankAnimation first, then TurretModuleSet,
    // and whatever is left must be a Beacon. A new kind with none of the three fails at the beacon
    // assertion.
    if (const TankAnimation* anim = t->GetComponent<TankAnimation>()) {
      ASSERT_EQ(anim->sprites->bodySprites.size(), 4u) << what;
      for (SpriteId s : anim->sprites->bodySprites) EXPECT_TRUE(Visible(a, s)) << what;
      // The lists are gathered by address, so none is copied. Each direction needs exactly seven
      // cannon frames; for the treads further down, only the pictures are checked, not their
      // number.
      for (const auto* frames : {&anim->sprites->cannonSpritesDown, &anim->sprites->cannonSpritesUp, &anim->sprites->cannonSpritesRight, &anim->sprites->cannonSpritesLeft}) {
        ASSERT_EQ(frames->size(), 7u) << what;
        for (SpriteId s : *frames) EXPECT_TRUE(Visible(a, s)) << what;
      }
      for (const auto* frames : {&anim->sprites->treadSpritesDown, &anim->sprites->treadSpritesUp, &anim->sprites->treadSpritesRight, &anim->sprites->treadSpritesLeft})
        for (SpriteId s : *frames) EXPECT_TRUE(Visible(a, s)) << what;
    } else if (const TurretModuleSet* turret = t->GetComponent<TurretModuleSet>()) {
      EXPECT_GE(renderers(t, what), 1) << what;
      ASSERT_EQ(turret->armorSprites.size(), 14u) << what;
      for (SpriteId s : turret->armorSprites) EXPECT_TRUE(Visible(a, s)) << what;
      int cannons = 0;
      // Only direct children are counted, so a cannon hung deeper in the template would leave the
      // total short of four.
      for (const GameObject* c : t->children())
        if (const TurretCannon* cannon = c->GetComponent<TurretCannon>()) {
          ++cannons;
          EXPECT_TRUE(Visible(a, cannon->firingSprite)) << what;
          for (SpriteId s : cannon->animationFrames) EXPECT_TRUE(Visible(a, s)) << what;
        }
      EXPECT_EQ(cannons, 4) << what;
    } else {
      const Beacon* beacon = t->GetComponent<Beacon>();
      ASSERT_NE(beacon, nullptr) << what;
      for (SpriteId s : beacon->spriteFrames) EXPECT_TRUE(Visible(a, s)) << what;
      // Compares the pixels, not the ids, since two different ids could still hold the same
      // picture. It needs at least three frames to index.
      EXPECT_NE(a.sprite(beacon->spriteFrames[0])->pixels, a.sprite(beacon->spriteFrames[2])->pixels) << what;
    }
  }
}

TEST_F(LevelArtTest, EverySoundSlotHasAClipAndEveryEffectAPicture) {
  GameFlow& rules = *level_->scene().FindObjectOfType<GameFlow>();
  const Assets& a = level_->engine().assets();
  // The count is fatal because slots are addressed by position; a sound added or dropped has to
  // change this number too.
  ASSERT_EQ(rules.sounds.size(), 16u);
  for (std::size_t slot = 0; slot < rules.sounds.size(); ++slot) {
    ASSERT_NE(rules.sounds[slot], nullptr) << slot;
    const ClipAsset* clip = a.clip(rules.sounds[slot]->clip);
    ASSERT_NE(clip, nullptr) << "slot " << slot;
    // The name check that follows calls rfind with position 0, which can match only at the very
    // start: "plain/x" is found and fails, while "art/plain/x" gives npos and passes.
    EXPECT_FALSE(clip->samples.empty()) << "slot " << slot;
    // The real clips, not the headless stand-in tones.
    EXPECT_EQ(clip->name.rfind("plain/", 0), std::string::npos) << "slot " << slot;
  }
  ASSERT_EQ(rules.lasers.size(), 3u);
  ASSERT_EQ(rules.halfLasers.size(), 3u);
  for (const auto* list : {&rules.lasers, &rules.halfLasers})
    for (const GameObject* l : *list) {
      EXPECT_TRUE(Visible(a, l->GetComponent<SpriteRenderer>()->sprite)) << l->name;
      // A laser is two pictures, one on the object and one on its first child, so every laser
      // needs that child.
      EXPECT_TRUE(Visible(a, l->GetChild(0)->GetComponent<SpriteRenderer>()->sprite)) << l->name;
    }
  for (const GameObject* e : {rules.smallExplosionEffect, rules.smallExplosionEffect2, rules.smallIceEffect})
    EXPECT_TRUE(Visible(a, e->GetComponent<SpriteRenderer>()->sprite)) << e->name;
}

// A restart rebuilds the screen; the pictures and sounds are not made again.
TEST(LevelArt, RestartRegistersNothingNew) {
  // Both sets are tried, since each has pictures of its own to register.
  for (PictureSet set : {PictureSet::Plain, PictureSet::Full}) {
    ArtLevel level(set);
    const Assets& a = level.engine().assets();
    // Counted after the constructor has already opened the screen once, so only what the further
    // openings add can show up as a difference.
    const std::size_t sprites = a.spriteCount(), tiles = a.tileCount(), clips = a.clipCount();
    for (int i = 0; i < 2; ++i) level.Open();
    EXPECT_EQ(a.spriteCount(), sprites);
    EXPECT_EQ(a.tileCount(), tiles);
    EXPECT_EQ(a.clipCount(), clips);
  }
}

// The side column and the control pad never cover the board, stand right
// beside it, and keep every text at 13 pixels or more; the board stays
// centred from top to bottom.
TEST(LevelArt, WidgetsStayBesideTheBoardOnEveryWindowShape) {
  for (Vec2 screen : {Vec2{1024, 768}, Vec2{1280, 720}, Vec2{1560, 720}, Vec2{1680, 720}, Vec2{720, 720},
                      Vec2{800, 600}, Vec2{2560, 1080}}) {
    ArtLevel level(PictureSet::Plain, screen);
    const std::string what = std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    const Camera& camera = *level.board().maincamera;
    const MapData& map = *level.scene().FindObjectOfType<MapData>();
    // Cells are centred on whole coordinates, so the board reaches half a cell beyond the first
    // and last: a map 16 wide runs from -0.5 to 15.5.
    const float boardLeft = camera.WorldToScreen({-0.5f, 0}, screen).x;
    const float boardRight = camera.WorldToScreen({static_cast<float>(map.sizeX) - 0.5f, 0}, screen).x;
    ASSERT_LT(boardLeft, boardRight) << what;
    const GameObject* canvasObject = level.scene().FindObjectByName("Canvas");
    ASSERT_NE(canvasObject, nullptr);
    const Canvas& canvas = *canvasObject->GetComponent<Canvas>();
    // PlaceWidget answers in canvas units and the camera in pixels; CanvasToScreen brings the
    // chosen edge into pixels so the two can be compared.
    auto screenX = [&](const GameObject* o, bool right) {
      Rect r = PlaceWidget(o, screen).rect;
      return CanvasToScreen(canvas, {right ? r.x + r.w : r.x, r.y}, screen).x;
    };
    // Each widget must be clear of the board on one side and inside the window on the other, with
    // half a pixel allowed for rounding. The ASSERT leaves only this lambda, so the remaining
    // widgets are still checked.
    auto check = [&](const GameObject* o, bool leftOfBoard) {
      ASSERT_NE(o, nullptr) << what;
      if (leftOfBoard) {
        EXPECT_LE(screenX(o, true), boardLeft + 0.5f) << what << " " << o->name;
        EXPECT_GE(screenX(o, false), -0.5f) << what << " " << o->name;
      } else {
        EXPECT_GE(screenX(o, false), boardRight - 0.5f) << what << " " << o->name;
        EXPECT_LE(screenX(o, true), screen.x + 0.5f) << what << " " << o->name;
      }
    };
    for (const char* name : {"Panel", "Undo redo", "Restart button"}) check(level.scene().FindObjectByName(name), true);
    for (const char* name : {"Up", "Down", "Left", "Right", "Fire"}) check(level.scene().FindObjectByName(name), false);

    const float boardTop = camera.WorldToScreen({0, static_cast<float>(map.sizeY) - 0.5f}, screen).y;
    const float boardBottom = camera.WorldToScreen({0, -0.5f}, screen).y;
    // The gap above must equal the gap below: in a window 720 high, a board edge at 40 needs the
    // other at 680.
    EXPECT_NEAR(boardTop, screen.y - boardBottom, 1) << what << " centred from top to bottom";
    // Pixels per canvas unit. The 30 units allowed beside the board below grow with it: at a
    // factor of 1.5 the gap may be 45 pixels, plus one for rounding.
    const float f = canvas.ScaleFactor(screen);
    const GameObject* side = level.scene().FindObjectByName("Side column");
    const GameObject* pad = level.scene().FindObjectByName("Control area");
    // Of the shapes above only 720 x 720, at a ratio of 1, falls below this limit; 1024 x 768 is
    // at 1.33. In the square window the columns need only stay clear of the board.
    if (screen.x / screen.y > 1.2f) {
      EXPECT_GE(screenX(side, true), boardLeft - 30 * f - 1) << what << " the side column beside the board";
      EXPECT_LE(screenX(pad, false), boardRight + 30 * f + 1) << what << " the pad beside the board";
    }
    // Headless, a character is 0.55 of the font size wide, and a line takes
    // 1.2 of it in height: a label's rectangle must hold its text at 13
    // pixels, so that fitting it never shrinks it below.
    if (screen.x / screen.y > 1.2f)
      for (const GameObject* column : {side, pad})
        for (Label* l : column->GetComponentsInChildren<Label>()) {
          if (l->text.empty() || l->text.size() < 2) continue;  // the arrows
          const Rect r = PlaceWidget(l->gameObject(), screen).rect;
          std::size_t chars = 0;
          // Counts characters, not bytes: UTF-8 continuation bytes have 10 as their top bits and
          // are left out, so "Vitória" is 8 bytes but 7 characters.
          for (unsigned char c : l->text) chars += (c & 0xC0) != 0x80;
          // The size the text can be drawn at is the least of its own size, what the width allows
          // and what the height allows. With a factor of 1, size 18 and a label 100 by 24, ten
          // characters give min(18, 18.2, 20) = 18, while twenty give 9.1 and fail.
          const float px = std::min({l->fontSize * f, r.w * f / (0.55f * static_cast<float>(chars)), r.h * f / 1.2f});
          EXPECT_GE(px, 13 - 0.01f) << what << " " << l->gameObject()->name << " \"" << l->text << "\"";
        }
  }
}

}  // namespace

namespace {

// The heading's number and name read as one line: the name right after the
// number, in the same row, within the panel, wherever the number ends.
TEST(LevelArt, TheHeadingReadsAsOneLine) {
  for (Vec2 screen : {Vec2{1280, 720}, Vec2{1024, 768}, Vec2{720, 720}}) {
    ArtLevel level(PictureSet::Plain, screen);
    const std::string what = std::to_string(static_cast<int>(screen.x)) + "x" + std::to_string(static_cast<int>(screen.y));
    LevelPanelWidgets& w = *level.scene().FindObjectOfType<LevelPanelWidgets>();
    ASSERT_EQ(w.mapInfo->text, "Map - c1");
    EXPECT_EQ(w.mapname->text, " Showcase") << "the set-up's own text";
    EXPECT_TRUE(w.mapname->trimSpaces);
    auto rect = [&](const Label* l) { return PlaceWidget(l->gameObject(), screen).rect; };
    const Rect panel = PlaceWidget(level.scene().FindObjectByName("Panel"), screen).rect;
    for (const char* number : {"Map - c1", "Map - c12345"}) {
      w.mapInfo->text = number;
      // The text was changed behind the layout's back, so the layout is run by hand before the
      // rectangles are read; otherwise they would still fit the former number.
      level.engine().scene().FindObjectOfType<LevelLayout>()->Update();
      const Rect n = rect(w.mapInfo), m = rect(w.mapname);
      // Compares the middles, since the two labels may differ in height and still share a row.
      EXPECT_FLOAT_EQ(m.y + m.h / 2, n.y + n.h / 2) << what << " the same row";
      // Headless, text is measured as 0.55 of the font size a character.
      // Text keeps its size when the column shrinks: the number's label is
      // as wide as its text, up to a little under half the row, and the
      // name follows it.
      const float textWidth = 0.55f * w.mapInfo->fontSize * static_cast<float>(std::string(number).size());
      // The row is 272 parts of a panel 300 wide, which caps the number at 0.45 x 272 = 122.4. At
      // a font size of 24, say, "Map - c1" takes 8 x 13.2 = 105.6 and keeps its own width, while
      // "Map - c12345" would take 158.4 and is cut to the cap.
      const float row = panel.w * 272 / 300;
      EXPECT_NEAR(n.w, std::min(textWidth, 0.45f * row), 0.5f) << what << " " << number;
      // The name must start after the number's right edge, but by no more than 12 units, or the
      // two would no longer read as one line.
      EXPECT_GT(m.x, n.x + n.w) << what << " " << number;
      EXPECT_LE(m.x, n.x + n.w + 12) << what << " " << number;
      EXPECT_LE(m.x + m.w, panel.x + panel.w + 0.5f) << what;
    }
  }
}


// Every campaign map's name, in both languages, is drawn at its full size in
// the heading at 1280 x 720: beside the number where it fits there, else
// under it on a line or two of the whole row, with the rows below moved
// down clear of it and still above the panel's buttons.
TEST(LevelArt, EveryCampaignNameReadsInTheHeading) {
  std::vector<std::string> names;
  // The order of directory entries is unspecified, which does no harm: each name is checked by
  // itself.
  for (const auto& entry : std::filesystem::directory_iterator(std::string(GRIDBEAM_SOURCE_DATA_DIR) + "/../campaign")) {
    if (entry.path().extension() != ".txt") continue;
    std::ifstream in(entry.path());
    for (std::string line; std::getline(in, line);) {
      // The loop below steps from one opening quote to the next. In name "Ice" "Gelo" the quotes
      // stand at 5, 9, 11 and 16: it takes 3 characters from 6, then 4 from 12, and ends when no
      // quote follows.
      if (line.rfind("name \"", 0) != 0) continue;
      // name "English" "Português": the texts between the quotes.
      for (std::size_t open = line.find('"'); open != std::string::npos; open = line.find('"', line.find('"', open + 1) + 1))
        names.push_back(line.substr(open + 1, line.find('"', open + 1) - open - 1));
    }
  }
  // Keeps the test from passing on an empty or half-read list, should the folder move or the line
  // format change.
  ASSERT_GT(names.size(), 400u) << "both names of every campaign map";
  const Vec2 screen{1280, 720};
  ArtLevel level(PictureSet::Plain, screen);
  LevelPanelWidgets& w = *level.scene().FindObjectOfType<LevelPanelWidgets>();
  LevelLayout& layout = *level.scene().FindObjectOfType<LevelLayout>();
  auto rect = [&](const GameObject* o) { return PlaceWidget(o, screen).rect; };
  const Rect panel = rect(level.scene().FindObjectByName("Panel"));
  const Rect menu = rect(level.scene().FindObjectByName("Menu button"));
  int beside = 0, under = 0;
  // A short and a long number, because the number's width decides how much room is left for the
  // name beside it.
  for (const char* number : {"Map - 7", "Mapa - 291"})
    for (const std::string& name : names) {
      w.mapInfo->text = number;
      // The leading space copies the form in which the set-up writes the name.
      w.mapname->text = " " + name;
      layout.Update();
      const Rect n = rect(w.mapInfo->gameObject()), m = rect(w.mapname->gameObject());
      const Rect author = rect(w.authorname->gameObject()), last = rect(w.beaconsAmount->gameObject());
      // Headless, a character is 0.55 of the font size wide and a line 1.2
      // of it high: the name's lines at its own size, wrapped greedily.
      const float size = w.mapname->fontSize, perChar = 0.55f * size;
      int lines = 1;
      float run = 0;
      // Each pass takes one word: i is set to the space that ends it, and the loop's own increment
      // steps over that space. For the last word find gives npos, which min turns into the end of
      // the name.
      for (std::size_t i = 0; i <= name.size(); ++i) {
        const std::size_t end = std::min(name.find(' ', i), name.size());
        std::size_t chars = 0;
        for (std::size_t k = i; k < end; ++k) chars += (static_cast<unsigned char>(name[k]) & 0xC0) != 0x80;
        const float word = perChar * static_cast<float>(chars);
        // A word goes to a new line when it and the space before it no longer fit. At 13.2 a
        // character, "Ice Bridge" needs 39.6 + 13.2 + 79.2 = 132: one line in a width of 272, two
        // in 100. The run > 0 test keeps an over-wide first word from counting an empty line
        // before it.
        if (run > 0 && run + perChar + word > m.w + 0.5f) {
          ++lines;
          run = word;
        } else {
          run += (run > 0 ? perChar : 0) + word;
        }
        i = end;
      }
      const std::string what = std::string(number) + " \"" + name + "\"";
      EXPECT_TRUE(lines == 1 || w.mapname->wrap) << what;
      EXPECT_LE(lines, 2) << what;
      // The label must be tall enough for all its lines: two at size 24 need 57.6.
      EXPECT_GE(m.h, static_cast<float>(lines) * 1.2f * size - 0.5f) << what;
      EXPECT_GE(m.x, panel.x) << what;
      EXPECT_LE(m.x + m.w, panel.x + panel.w + 0.5f) << what;
      // An equal middle means the name stands beside the number. Any other height, however close,
      // is held to the rule for a name underneath.
      if (m.y + m.h / 2 == n.y + n.h / 2) {
        ++beside;
        EXPECT_GT(m.x, n.x + n.w) << what;
      } else {
        ++under;
        // Canvas y grows upwards and a rectangle's y is its lower edge, so the name's top must not
        // pass the number's bottom.
        EXPECT_LE(m.y + m.h, n.y + 0.5f) << what << " under the number";
      }
      EXPECT_GE(m.y, author.y + author.h - 0.5f) << what << " clear of the row below";
      // The rows move down to make room for a tall name, so the lowest one is held against the top
      // of the menu button.
      EXPECT_GE(last.y, menu.y + menu.h) << what << " the last row above the buttons";
    }
  // Both arrangements must have occurred, or one branch above would have gone unchecked.
  EXPECT_GT(beside, 0);
  EXPECT_GT(under, 0);
}

}  // namespace
