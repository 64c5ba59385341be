// The floor of the game's memory: an SDL window of the game's size with the
// renderer the game uses, cleared and shown for N frames (default 120),
// nothing else:  empty_window [FRAMES] [auto|accelerated|software]
// bench/peak_memory.sh subtracts its peak from the game's.

#include <SDL.h>

#include "platform/sdl/renderer_choice.hpp"

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 120;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) return 1;
  // The second argument names the renderer: "accelerated", "software" or
  // "auto", chosen as the game chooses (which may leave a probed OpenGL
  // loaded, as in the game).
  const std::string kind = argc > 2 ? argv[2] : "auto";
  SDL_Renderer* r = gb::CreateRenderer(w, kind == "software"      ? gb::RendererKind::Software
                                          : kind == "accelerated" ? gb::RendererKind::Accelerated
                                                                  : gb::RendererKind::Auto)
                        .renderer;
  if (!r) return 1;
  for (int i = 0; i < frames; ++i) {
    SDL_Event e;
    while (SDL_PollEvent(&e)) {
    }
    SDL_SetRenderDrawColor(r, 0, 0, 0, 255);
    SDL_RenderClear(r);
    SDL_RenderPresent(r);
  }
  SDL_DestroyRenderer(r);
  SDL_DestroyWindow(w);
  SDL_Quit();
  return 0;
}
