// One frame of a busy 24 x 24 board drawn by the desktop renderer with SDL's
// software renderer into a 1920 x 1080 surface: ground (land of several
// kinds with shores, a lake, a lava pool, conveyor belts), walls and the
// border in three tile layers from the board art, and about 150 object
// sprites (tanks with their cannons as children, turrets, blocks, beacons
// and laser segments), with the camera framing the board.
//
// BM_BoardFrame: the board as it stands between moves.
// BM_BoardFrameAnimated: the water and conveyors change frame on every frame
// drawn, the worst case for the cached ground layer.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <array>
#include <memory>
#include <vector>

#include "art/board_art.hpp"
#include "engine/camera.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace {

constexpr int kSize = 24;

// Ground codes, top row first: 0 desert, 1 water, 2 lava, 3 grass, 4 metal
// floor, 5 rock, 9 snow, a white ice, c blue ice, e dark ground, and
// conveyors r (right), u (up), l (left), d (down).
const char* const kGround[kSize] = {
    "000000333333333355555555", "000110333333333355555555", "001111133333333355522555",
    "001111133444444455522555", "000110033444444455555555", "0000000rrrrrrrr455555555",
    "3333333u444444d455555555", "3333333u444444d499999999", "3311333u444444d499999999",
    "3111133u444444d499aaaa99", "3311333llllllll499aaaa99", "33333334444444449aaaaaa9",
    "eeeeeee44444444499aaaa99", "eeeeeeeccccccccc99999999", "eee22eecccccccccc9999999",
    "ee2222ecccc11ccccc999999", "ee2222ecc11111cccc999999", "eee22eecc11111cccc000000",
    "eeeeeeeccc111cccc0000000", "eeeeeeecccccccccc0001100", "555555555555550000111100",
    "555555555555550000111100", "555555555555550000001100", "555555555555550000000000",
};

int Code(int x, int y) {  // y from the bottom
  char c = kGround[kSize - 1 - y][x];
  switch (c) {
    case 'a': return 10;
    case 'c': return 12;
    case 'e': return 14;
    case 'r': return 18;
    case 'u': return 19;
    case 'l': return 20;
    case 'd': return 21;
    default: return c - '0';
  }
}

bool Liquid(int x, int y) {
  if (x < 0 || y < 0 || x >= kSize || y >= kSize) return false;
  int g = Code(x, y);
  return g == 1 || g == 2;
}

// The shore variant of a land cell from which of its neighbours are liquid.
int ShoreVariant(int x, int y) {
  static const bool kTable[16][4] = {{1, 0, 1, 0}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 0, 1, 1},
                                     {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1},
                                     {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 1, 1, 0}, {1, 0, 0, 1}};
  bool l = Liquid(x - 1, y), b = Liquid(x, y - 1), u = Liquid(x, y + 1), r = Liquid(x + 1, y);
  for (int v = 0; v < 16; ++v)
    if (kTable[v][0] == l && kTable[v][1] == b && kTable[v][2] == u && kTable[v][3] == r) return v;
  return 12;
}

struct Board {
  gb::TileLayer* ground = nullptr;
  std::vector<std::pair<gb::Vec2i, const std::vector<gb::TileId>*>> animated;
};

gb::GameObject* Sprite(gb::Scene& s, gb::SpriteId id, float x, float y, int order, gb::GameObject* parent = nullptr,
                       float rotation = 0) {
  gb::GameObject* o = s.CreateObject("Sprite", parent);
  o->SetPosition({x, y, 0});
  if (rotation != 0) o->SetRotation(rotation);
  o->AddComponent<gb::SpriteRenderer>(id, order);
  return o;
}

void BuildBoard(gb::Scene& s, const gb::art::BoardArt& art, Board& board) {
  const auto& t = art.tiles;
  const auto& o = art.objects;
  auto* cam = s.CreateObject("Camera")->AddComponent<gb::Camera>();
  cam->gameObject()->SetPosition({(kSize - 1) * 0.5f, (kSize - 1) * 0.5f, -10});
  cam->orthographicSize = kSize * 0.5f + 0.5f;

  board.ground = s.CreateObject("Ground")->AddComponent<gb::TileLayer>();
  auto* walls = s.CreateObject("Walls")->AddComponent<gb::TileLayer>();
  walls->sortingOrder = 1;
  auto* border = s.CreateObject("Border")->AddComponent<gb::TileLayer>();
  border->sortingOrder = 2;
  board.animated.clear();
  for (int y = 0; y < kSize; ++y)
    for (int x = 0; x < kSize; ++x) {
      int c = Code(x, y);
      board.ground->SetTile({x, y}, gb::art::GroundTileOf(t, c, ShoreVariant(x, y)));
      const std::vector<gb::TileId>* frames = c == 1    ? &t.groundWater
                                              : c == 2  ? &t.groundLava
                                              : c == 18 ? &t.turboRight
                                              : c == 19 ? &t.turboUp
                                              : c == 20 ? &t.turboLeft
                                              : c == 21 ? &t.turboDown
                                                        : nullptr;
      if (frames) board.animated.push_back({{x, y}, frames});
    }
  // Walls: a ring of mixed walls inside the border and some inner pieces.
  int n = 0;
  for (int i = 2; i < kSize - 2; i += 2) {
    walls->SetTile({i, 2}, gb::art::WallTileOf(t, 1 + n++ % 28));
    walls->SetTile({i, kSize - 3}, gb::art::WallTileOf(t, 1 + n++ % 28));
    walls->SetTile({2, i}, gb::art::WallTileOf(t, 1 + n++ % 28));
    walls->SetTile({kSize - 3, i}, gb::art::WallTileOf(t, 1 + n++ % 28));
  }
  for (int i = 0; i < 20; ++i) walls->SetTile({4 + (i * 7) % 16, 4 + (i * 5) % 16}, gb::art::WallTileOf(t, 1 + i % 28));
  for (int x = 1; x < kSize - 1; ++x) {
    border->SetTile({x, 0}, t.mapBorder[1]);
    border->SetTile({x, kSize - 1}, t.mapBorder[5]);
  }
  for (int y = 1; y < kSize - 1; ++y) {
    border->SetTile({0, y}, t.mapBorder[7]);
    border->SetTile({kSize - 1, y}, t.mapBorder[3]);
  }
  border->SetTile({0, 0}, t.mapBorder[0]);
  border->SetTile({kSize - 1, 0}, t.mapBorder[2]);
  border->SetTile({kSize - 1, kSize - 1}, t.mapBorder[4]);
  border->SetTile({0, kSize - 1}, t.mapBorder[6]);

  // 16 tanks (tread, body and the cannon as a child): 48 sprites.
  for (int i = 0; i < 16; ++i) {
    const auto& ts = o.tanks[static_cast<std::size_t>(i % gb::art::kTankKinds)];
    auto dir = static_cast<std::size_t>(i % 4);
    float x = static_cast<float>(3 + (i * 5) % 18), y = static_cast<float>(3 + (i * 3) % 18);
    gb::GameObject* tank = Sprite(s, ts.tread[dir], x, y, 10);
    Sprite(s, ts.body[dir], 0, 0, 11, tank);
    Sprite(s, ts.cannon[dir][static_cast<std::size_t>(i % 7)], 0, 0, 12, tank);
  }
  // 4 turrets with armour and two cannons: 16 sprites.
  for (int i = 0; i < 4; ++i) {
    const auto& tu = o.turrets[static_cast<std::size_t>(i % gb::art::kTurretSides)];
    float x = static_cast<float>(5 + i * 4), y = 20;
    gb::GameObject* base = Sprite(s, tu.base, x, y, 10);
    Sprite(s, tu.cannon[2][0], 0, 0, 11, base);
    Sprite(s, tu.cannon[3][0], 0, 0, 11, base);
    Sprite(s, tu.armour[static_cast<std::size_t>(i * 3)], 0, 0, 12, base);
  }
  // 56 blocks of every ordinary code, 4 beacons.
  for (int i = 0; i < 56; ++i) {
    int code = 1 + i % 20;
    Sprite(s, o.blocks[static_cast<std::size_t>(code)].sprite, static_cast<float>(1 + (i * 7) % 22),
           static_cast<float>(1 + (i * 11) % 22), 9);
  }
  for (int i = 0; i < 4; ++i)
    Sprite(s, o.beacons[static_cast<std::size_t>(i % gb::art::kBeaconKinds)][static_cast<std::size_t>(i % 3)],
           static_cast<float>(19 + i % 2), static_cast<float>(4 + i), 9);
  // A beam with a bend: 14 cells along a row, 12 up a column, glow and core.
  for (int x = 4; x < 18; ++x) {
    Sprite(s, o.lasers.fullGlow[1], static_cast<float>(x), 9, 20);
    Sprite(s, o.lasers.full[1], static_cast<float>(x), 9, 21);
  }
  for (int y = 10; y < 22; ++y) {
    Sprite(s, o.lasers.fullGlow[0], 18, static_cast<float>(y), 20, nullptr, 90);
    Sprite(s, o.lasers.full[0], 18, static_cast<float>(y), 21, nullptr, 90);
  }
}

void Run(benchmark::State& state, bool animate) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  gb::HeadlessHost host;
  gb::Engine& e = host.engine();
  e.SetScreenSize({1920, 1080});
  gb::art::BoardArt art = gb::art::BuildBoardArt(e.assets());
  auto text = std::make_unique<gb::TextRenderer>(host.services().log(), "");
  auto draw = std::make_unique<gb::SdlRenderer>(r, e.assets(), *text);
  e.onDraw = [&](gb::Engine& en, const gb::DrawList& list) { draw->Draw(list, en.frameTimeMicros()); };
  Board board;
  e.RegisterScreen(0, [&](gb::Scene& s) { BuildBoard(s, art, board); });
  e.OpenScreen(0);
  host.Step(3);
  std::size_t frame = 0;
  for (auto _ : state) {
    if (animate) {
      ++frame;
      for (const auto& [cell, frames] : board.animated)
        board.ground->SetTile(cell, (*frames)[frame % frames->size()]);
    }
    host.Step();
  }
  state.counters["world"] = static_cast<double>(e.lastDrawList().world.size());
  draw.reset();
  text.reset();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}

void BM_BoardFrame(benchmark::State& state) { Run(state, false); }
void BM_BoardFrameAnimated(benchmark::State& state) { Run(state, true); }

BENCHMARK(BM_BoardFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);
BENCHMARK(BM_BoardFrameAnimated)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
