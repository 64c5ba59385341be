#pragma once
// How the game picks the window's renderer; bench/empty_window picks its
// own the same way, so the memory floor it measures is the game's.

#include <SDL.h>

#include <string>

namespace gb {

// Auto: SDL's accelerated renderer unless its OpenGL is drawn by the
// processor (or can only be, with no graphics device to try), then SDL's
// software renderer (faster there); the others force one.
enum class RendererKind { Auto, Accelerated, Software };

struct ChosenRenderer {
  SDL_Renderer* renderer = nullptr;  // null when none could be made
  std::string rasteriser;            // the OpenGL driver looked at, if any
  bool probed = false;               // whether OpenGL was tried at all
};

ChosenRenderer CreateRenderer(SDL_Window* window, RendererKind kind);

}  // namespace gb
