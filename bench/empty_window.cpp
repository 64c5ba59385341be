// The floor of the game's memory: an SDL window of the game's size with the
// renderer the game uses, cleared and shown for N frames (default 120),
// nothing else:  empty_window [FRAMES] [auto|accelerated|software] bench/peak_memory.sh subtracts its peak from the game's.

#include <SDL.h>

#include <cstdlib>
#include <string>

int main(int argc, char** argv) {
  const int frames = argc > 1 ? std::atoi(argv[1]) : 120;
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  if (SDL_Init(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) return 1;
  SDL_Window* w = SDL_CreateWindow("empty", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, 1280, 720,
                                   SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
  if (!w) return 1;
  // The second argument names the renderer: "accelerated", "software"
  // (SDL's, drawn straight into the window's surface) or "auto", the game's
  // own way: accelerated, then software when OpenGL turns out to be drawn by
  // the processor (the probe leaves that OpenGL loaded, as in the game).
  const std::string kind = argc > 2 ? argv[2] : "auto";
  SDL_Renderer* r = nullptr;
  if (kind != "software") r = SDL_CreateRenderer(w, -1, SDL_RENDERER_ACCELERATED);
  if (r && kind == "auto") {
    using GetString = const unsigned char* (*)(unsigned int);
    auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
    const unsigned char* name = SDL_GL_GetCurrentContext() && get ? get(0x1F01) : nullptr;
    const std::string gl = name ? reinterpret_cast<const char*>(name) : "";
    for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
      if (gl.find(soft) != std::string::npos) {
        SDL_DestroyRenderer(r);
        r = nullptr;
        break;
      }
  }
  if (!r) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    r = SDL_CreateRenderer(w, -1, SDL_RENDERER_SOFTWARE);
  }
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
