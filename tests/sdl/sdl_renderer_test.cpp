// The renderer's tile layer cache against drawing every cell: the same
// pictures through SDL's software renderer, for several views, layer stacks
// and changes to the layers.

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>

#include "engine/camera.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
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

}  // namespace
}  // namespace gb
