// The renderer's tile layer cache against drawing every cell, its scaled
// pictures against SDL's own scaling, and a frame drawn only where it
// changed against the same frame drawn whole: the same pictures through
// SDL's software renderer.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/camera.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace gb {
namespace {

constexpr int kW = 640, kH = 360, kBoard = 12;

// A 64 x 64 picture of noise, so that any shift in sampling shows. `alpha`
// 255 makes it opaque; lower values give a shape with a soft, see-through rim.
SpriteId Noise(Assets& a, uint32_t seed, int alpha) {
  SpriteAsset s;
  s.width = s.height = 64;
  s.pixels.resize(64 * 64);
  uint32_t h = seed * 2654435761u + 1;
  for (int y = 0; y < 64; ++y)
    for (int x = 0; x < 64; ++x) {
      h ^= h << 13, h ^= h >> 17, h ^= h << 5;
      uint32_t px = h & 0xffffff00u;
      uint32_t al = 255;
      if (alpha < 255) {
        int d = std::abs(x - 32) + std::abs(y - 32);
        al = d < 20 ? static_cast<uint32_t>(alpha) : d < 32 ? static_cast<uint32_t>(alpha * (32 - d) / 12) : 0;
      }
      s.pixels[static_cast<std::size_t>(y * 64 + x)] = px | al;
    }
  return a.AddSprite(std::move(s));
}

struct Pictures {
  TileId ground[3], wall[2], border;
  SpriteId sprite;
};

Pictures MakePictures(Assets& a) {
  Pictures p{};
  const char* names[3] = {"g0", "g1", "g2"};
  for (int i = 0; i < 3; ++i) p.ground[i] = a.AddTile({names[i], Noise(a, 10u + static_cast<uint32_t>(i), 255), {}});
  p.wall[0] = a.AddTile({"w0", Noise(a, 20, 255), {}});
  p.wall[1] = a.AddTile({"w1", Noise(a, 21, 200), {1, 0.8f, 0.6f, 1}});
  p.border = a.AddTile({"b", Noise(a, 30, 160), {}});
  p.sprite = Noise(a, 40, 230);
  return p;
}

struct Layers {
  TileLayer *ground = nullptr, *walls = nullptr, *border = nullptr;
};

// Ground (optionally with holes), walls, a sprite and the border; the
// sprite goes between the walls and the border when `spriteBetween`.
void BuildBoard(Scene& s, const Pictures& p, Layers& out, bool holes, bool spriteBetween) {
  out.ground = s.CreateObject("Ground")->AddComponent<TileLayer>();
  out.walls = s.CreateObject("Walls")->AddComponent<TileLayer>();
  out.walls->sortingOrder = 1;
  out.border = s.CreateObject("Border")->AddComponent<TileLayer>();
  out.border->sortingOrder = 3;
  for (int y = 0; y < kBoard; ++y)
    for (int x = 0; x < kBoard; ++x) {
      if (!(holes && (x * 7 + y * 3) % 11 == 0)) out.ground->SetTile({x, y}, p.ground[(x + 2 * y) % 3]);
      if ((x * 5 + y) % 4 == 0) out.walls->SetTile({x, y}, p.wall[(x + y) % 2]);
      if (x == 0 || y == 0 || x == kBoard - 1 || y == kBoard - 1) out.border->SetTile({x, y}, p.border);
    }
  GameObject* o = s.CreateObject("Sprite");
  o->SetPosition({4.3f, 6.6f, 0});
  o->AddComponent<SpriteRenderer>(p.sprite, spriteBetween ? 2 : 5);
}

struct Target {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, kW, kH, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* renderer = SDL_CreateSoftwareRenderer(surface);
  ~Target() {
    SDL_DestroyRenderer(renderer);
    SDL_FreeSurface(surface);
  }
};

// The largest difference of any channel of any pixel.
int MaxDifference(const SDL_Surface* a, const SDL_Surface* b) {
  int worst = 0;
  for (int y = 0; y < kH; ++y) {
    const auto* ra = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(a->pixels) + y * a->pitch);
    const auto* rb = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(b->pixels) + y * b->pitch);
    for (int x = 0; x < kW; ++x)
      for (int shift = 0; shift < 32; shift += 8)
        worst = std::max(worst, std::abs(static_cast<int>((ra[x] >> shift) & 255) - static_cast<int>((rb[x] >> shift) & 255)));
  }
  return worst;
}

class TileCache : public ::testing::Test {
 protected:
  void Open(bool holes, bool spriteBetween, float size, Vec2 center) {
    e.SetScreenSize({kW, kH});
    e.onDraw = [this](Engine&, const DrawList& list) {
      cached->Draw(list, 0);
      direct->Draw(list, 0);
    };
    e.RegisterScreen(0, [=, this](Scene& s) {
      GameObject* cam = s.CreateObject("Camera");
      cam->SetPosition({center.x, center.y, -10});
      cam->AddComponent<Camera>()->orthographicSize = size;
      BuildBoard(s, pictures, layers, holes, spriteBetween);
    });
    ASSERT_TRUE(e.OpenScreen(0));
    direct->cacheTileLayers = false;
  }

  HeadlessHost host;
  Engine& e = host.engine();
  Pictures pictures = MakePictures(e.assets());
  Layers layers;
  TextRenderer text{host.services().log(), ""};
  Target a, b;
  std::unique_ptr<SdlRenderer> cached = std::make_unique<SdlRenderer>(a.renderer, e.assets(), text);
  std::unique_ptr<SdlRenderer> direct = std::make_unique<SdlRenderer>(b.renderer, e.assets(), text);
};

TEST_F(TileCache, DrawsWhatEveryCellWouldDraw) {
  struct Case {
    const char* name;
    bool holes, spriteBetween;
    float size;
    Vec2 center;
    int tolerance;
  } cases[] = {
      // An opaque ground with the layers right above it: one texture,
      // the same to the last bit.
      {"framed", false, false, 6.5f, {5.5f, 5.5f}, 0},
      {"off-centre, fractional scale", false, false, 6.6f, {5.63f, 5.41f}, 0},
      // Cells cut by the screen's edge go another way through SDL when drawn
      // one by one, and a see-through layer on its own is blended as one
      // texture: the blend of a soft rim may round a step or two apart.
      {"zoomed past the screen's edges", false, false, 2.6f, {3.3f, 8.45f}, 2},
      {"sprite between the layers", false, true, 6.5f, {5.5f, 5.5f}, 2},
      {"ground with holes", true, false, 6.5f, {5.5f, 5.5f}, 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    uint64_t rebuilds = cached->layerRebuilds();
    Open(c.holes, c.spriteBetween, c.size, c.center);
    host.Step(2);
    EXPECT_LE(MaxDifference(a.surface, b.surface), c.tolerance);
    EXPECT_GT(cached->layerRebuilds(), rebuilds) << "the layers were drawn from their textures";
    EXPECT_EQ(direct->layerRebuilds(), 0u);
  }
}

TEST_F(TileCache, RedrawsOnlyWhatChanged) {
  Open(false, false, 6.6f, {5.63f, 5.41f});
  host.Step(2);
  uint64_t rebuilds = cached->layerRebuilds();
  EXPECT_EQ(rebuilds, 1u) << "ground, walls and border share one texture";
  host.Step(3);
  EXPECT_EQ(cached->layerRebuilds(), rebuilds) << "an unchanged board is drawn from its texture";
  EXPECT_EQ(cached->layerUpdates(), 0u);

  // A few cells of each layer change (an animation frame, a wall broken, a
  // border piece gone): only those cells are drawn again.
  layers.ground->SetTile({3, 4}, pictures.ground[2]);
  layers.walls->SetTile({0, 0}, 0);
  layers.walls->SetTile({5, 6}, pictures.wall[1]);
  layers.border->SetTile({0, 5}, 0);
  host.Step();
  EXPECT_EQ(cached->layerRebuilds(), rebuilds);
  EXPECT_EQ(cached->layerUpdates(), 1u);
  EXPECT_EQ(MaxDifference(a.surface, b.surface), 0);

  // A hole in the ground: each layer becomes a texture of its own.
  layers.ground->SetTile({9, 9}, 0);
  host.Step();
  EXPECT_EQ(cached->layerRebuilds(), rebuilds + 3);
  EXPECT_LE(MaxDifference(a.surface, b.surface), 2);
  layers.ground->SetTile({9, 9}, pictures.ground[0]);
  host.Step();
  EXPECT_EQ(cached->layerRebuilds(), rebuilds + 4);
  EXPECT_EQ(MaxDifference(a.surface, b.surface), 0);

  // The camera moves: the texture is drawn again for the new view.
  e.scene().FindObjectByName("Camera")->SetPosition({5.8f, 5.2f, -10});
  host.Step();
  EXPECT_EQ(cached->layerRebuilds(), rebuilds + 5);
  EXPECT_EQ(MaxDifference(a.surface, b.surface), 0);
}

// A board with a panel and a label over parts of it; `cached` plans each
// frame (drawing nothing, the world's part or all of it) from pictures
// scaled once, while `direct` draws every frame whole, scaled by SDL.
class PartialRedraw : public TileCache {
 protected:
  ~PartialRedraw() override { direct.reset(); }  // before its text goes
  void Open() {
    // Each renderer its own lines of text: a texture is of one renderer.
    direct = std::make_unique<SdlRenderer>(b.renderer, e.assets(), directText);
    e.SetScreenSize({kW, kH});
    e.onDraw = [this](Engine&, const DrawList& list) {
      plan = cached->Plan(list, 0);
      if (plan != SdlRenderer::Redraw::None) cached->Draw(list, 0);
      direct->Draw(list, 0);
    };
    e.RegisterScreen(0, [this](Scene& s) {
      GameObject* cam = s.CreateObject("Camera");
      cam->SetPosition({5.5f, 5.5f, -10});
      cam->AddComponent<Camera>()->orthographicSize = 6.5f;
      BuildBoard(s, pictures, layers, false, false);
      GameObject* canvas = s.CreateObject("Canvas");
      canvas->AddComponent<Canvas>();
      GameObject* panel = s.CreateObject("Panel", canvas);
      panel->AddComponent<RectTransform>()->SetFixed({0, 0}, {20, 40}, {300, 500}, {0, 0});
      panel->AddComponent<Image>(pictures.sprite, Color{1, 1, 1, 0.9f});
      GameObject* text = s.CreateObject("Text", canvas);
      text->AddComponent<RectTransform>()->SetFixed({0, 0}, {700, 560}, {400, 80}, {0, 0});
      label = text->AddComponent<Label>("Moves: 0", 40);
    });
    ASSERT_TRUE(e.OpenScreen(0));
    // Both draw the board from its texture (the test above holds that
    // against every cell); only the scaling and the planning differ.
    direct->cacheScaledPictures = false;
  }
  TextRenderer directText{host.services().log(), ""};
  SdlRenderer::Redraw plan = SdlRenderer::Redraw::Whole;
  Label* label = nullptr;
};

TEST_F(PartialRedraw, DrawsWhatChangedAsAWholeFrameWould) {
  Open();
  host.Step(2);
  EXPECT_EQ(plan, SdlRenderer::Redraw::None) << "the same frame again";
  GameObject* sprite = e.scene().FindObjectByName("Sprite");
  struct Case {
    const char* name;
    std::function<void()> change;
    SdlRenderer::Redraw plan;
  } cases[] = {
      {"a sprite moves", [&] { sprite->SetPosition({7.6f, 3.2f, 0}); }, SdlRenderer::Redraw::World},
      {"a sprite turns", [&] { sprite->SetRotation(90); }, SdlRenderer::Redraw::World},
      {"a sprite goes under the label", [&] { sprite->SetPosition({11.4f, 10.8f, 0}); }, SdlRenderer::Redraw::World},
      {"a cell changes", [&] { layers.walls->SetTile({2, 8}, pictures.wall[1]); }, SdlRenderer::Redraw::World},
      {"the camera moves", [&] { e.scene().FindObjectByName("Camera")->SetPosition({5.9f, 5.1f, -10}); },
       SdlRenderer::Redraw::World},
      {"a label's text", [&] { label->text = "Moves: 1"; }, SdlRenderer::Redraw::Whole},
      {"the background", [&] { e.scene().FindObjectByName("Camera")->GetComponent<Camera>()->backgroundColor = {0.3f, 0.1f, 0.1f, 1}; },
       SdlRenderer::Redraw::Whole},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    c.change();
    host.Step();
    EXPECT_EQ(plan, c.plan);
    // A part left as it was where it changed would be far off; a soft rim
    // scaled once may blend a step or two apart from SDL's own scaling.
    EXPECT_LE(MaxDifference(a.surface, b.surface), 2);
    host.Step();
    EXPECT_EQ(plan, SdlRenderer::Redraw::None);
  }
  cached->ForgetShown();
  host.Step();
  EXPECT_EQ(plan, SdlRenderer::Redraw::Whole) << "after the window's pixels were lost";
}

TEST_F(PartialRedraw, ScaledPicturesAreSDLsOwnScaling) {
  // A sprite and a panel drawn at many sizes from pictures scaled once,
  // against SDL scaling them at every draw.
  Open();
  host.Step();
  GameObject* sprite = e.scene().FindObjectByName("Sprite");
  RectTransform* panel = e.scene().FindObjectByName("Panel")->GetComponent<RectTransform>();
  for (float k : {0.37f, 0.8f, 1.0f, 1.7f, 2.45f}) {
    SCOPED_TRACE(k);
    sprite->SetLocalScale({k, k, 1});
    panel->SetFixed({0, 0}, {20, 40}, {300 * k, 500 * k}, {0, 0});
    host.Step();
    EXPECT_LE(MaxDifference(a.surface, b.surface), 2);
  }
  EXPECT_GT(cached->scaledCount(), 0u);
  EXPECT_EQ(direct->scaledCount(), 0u);
}

}  // namespace
}  // namespace gb
