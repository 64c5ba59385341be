// One frame drawn by the desktop renderer with SDL's software renderer into
// a 1920 x 1080 surface: 2,000 sprites and 50 buttons with labels, plus the
// widget pass. No window is needed.

#include <SDL.h>
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>

#include "engine/camera.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/event_system.hpp"
#include "platform/headless/headless.hpp"
#include "platform/sdl/sdl_renderer.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace {

// The 8-pixel border on each side marks the edge strips for sliced drawing: the 48-pixel sprite
// the buttons use keeps a 32-pixel middle.
gb::SpriteId Square(gb::Assets& a, uint32_t rgba, int size) {
  gb::SpriteAsset s;
  s.width = s.height = size;
  s.pixels.assign(static_cast<std::size_t>(size * size), rgba);
  s.border[0] = s.border[1] = s.border[2] = s.border[3] = 8;
  return a.AddSprite(std::move(s));
}

void BM_SoftwareFrame(benchmark::State& state) {
  SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, 1920, 1080, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(surface);
  gb::HeadlessHost host;
  gb::Engine& e = host.engine();
  e.SetScreenSize({1920, 1080});
  gb::EventSystem events;
  events.Install(e);
  auto text = std::make_unique<gb::TextRenderer>(host.services().log(), "");
  auto draw = std::make_unique<gb::SdlRenderer>(r, e.assets(), *text);
  e.onDraw = [&](gb::Engine& en, const gb::DrawList& list) { draw->Draw(list, en.frameTimeMicros()); };

  gb::SpriteId sprites[4] = {Square(e.assets(), 0xd05050ff, 64), Square(e.assets(), 0x50d050c0, 64),
                             Square(e.assets(), 0x5050d0ff, 32), Square(e.assets(), 0xe0e0e0ff, 48)};
  e.RegisterScreen(0, [&](gb::Scene& s) {
    auto* cam = s.CreateObject("Camera")->AddComponent<gb::Camera>();
    cam->orthographicSize = 12;
    // Seeded inside the callback, so each rebuild of the scene gets the same layout. Positions are
    // whole numbers, x from -20 to 19 and y from -12 to 11.
    std::srand(7);
    for (int i = 0; i < 2000; ++i) {
      gb::GameObject* o = s.CreateObject("Sprite");
      o->SetPosition({static_cast<float>(std::rand() % 40 - 20), static_cast<float>(std::rand() % 24 - 12), 0});
      // The same i % 4 picks the sprite, so only the first of the four is turned, in steps of 4
      // degrees that start again at i = 360.
      if (i % 4 == 0) o->SetRotation(static_cast<float>(i % 360));
      auto* sr = o->AddComponent<gb::SpriteRenderer>(sprites[i % 4], i % 3);
      sr->color = {1, 1, 1, i % 5 == 0 ? 0.5f : 1.0f};
    }
    gb::GameObject* canvas = s.CreateObject("Canvas");
    canvas->AddComponent<gb::Canvas>();
    for (int i = 0; i < 50; ++i) {
      gb::GameObject* b = s.CreateObject("Button", canvas);
      // Ten columns by five rows, with integer division giving the row: i = 23 is column 3, row 2,
      // so x is 395 and y is 140. Steps of 125 and 60 leave gaps of 10 between the 115 x 50
      // buttons.
      b->AddComponent<gb::RectTransform>()->SetFixed({0, 0}, {20.0f + (i % 10) * 125, 20.0f + (i / 10) * 60},
                                                     {115, 50}, {0, 0});
      auto* img = b->AddComponent<gb::Image>(sprites[3], gb::Color{0.3f, 0.5f, 0.9f, 1});
      img->sliced = true;
      b->AddComponent<gb::Button>()->targetGraphic = img;
      gb::GameObject* t = s.CreateObject("Text", b);
      t->AddComponent<gb::RectTransform>()->SetStretch();
      t->AddComponent<gb::Label>("Botão " + std::to_string(i + 1), 20);
    }
  });
  e.OpenScreen(0);
  // These frames run untimed, so work done only once after the screen opens stays out of the
  // measurement.
  host.Step(3);
  for (auto _ : state) host.Step();
  state.counters["world"] = static_cast<double>(e.lastDrawList().world.size());
  state.counters["ui"] = static_cast<double>(e.lastDrawList().ui.size());
  // Torn down in reverse order of creation, since the drawer was built on the text renderer and r,
  // and r on the surface. onDraw still refers to draw, so no frame may be stepped after this.
  draw.reset();
  text.reset();
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(surface);
}
BENCHMARK(BM_SoftwareFrame)->Unit(benchmark::kMillisecond)->Repetitions(7)->ReportAggregatesOnly(true);

}  // namespace
