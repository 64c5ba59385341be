#include "platform/sdl/renderer_choice.hpp"

#include <filesystem>
#include <system_error>

namespace gb {

namespace {

// The OpenGL implementation behind the renderer now current, or "" for
// renderers that are not OpenGL.
std::string GlRasteriser() {
  using GetString = const unsigned char* (*)(unsigned int);
  auto get = reinterpret_cast<GetString>(SDL_GL_GetProcAddress("glGetString"));
  if (!SDL_GL_GetCurrentContext() || !get) return "";
  const unsigned char* name = get(0x1F01);  // GL_RENDERER
  return name ? reinterpret_cast<const char*>(name) : "";
}

// Mesa's processor-only OpenGL drivers.
bool SoftwareRasteriser(const std::string& glRenderer) {
  for (const char* soft : {"llvmpipe", "softpipe", "Software Rasterizer", "swrast"})
    if (glRenderer.find(soft) != std::string::npos) return true;
  return false;
}

// Whether this machine may have a graphics processor that OpenGL can use.
// On Linux without a DRM device or NVIDIA's own, OpenGL can only be Mesa's
// processor-drawn one: then there is no need to load it (a good part of a
// start) just to find that out.
bool MayHaveGraphicsProcessor() {
#ifdef __linux__
  namespace fs = std::filesystem;
  std::error_code ec;
  for (fs::directory_iterator it("/dev/dri", ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    if (name.rfind("renderD", 0) == 0 || name.rfind("card", 0) == 0) return true;
  }
  return fs::exists("/dev/nvidia0", ec) || fs::exists("/dev/nvidiactl", ec);
#else
  return true;
#endif
}

}  // namespace

ChosenRenderer CreateRenderer(SDL_Window* window, RendererKind kind) {
  ChosenRenderer out;
  out.probed = kind == RendererKind::Accelerated || (kind == RendererKind::Auto && MayHaveGraphicsProcessor());
  if (out.probed) out.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED);
  if (out.renderer) out.rasteriser = GlRasteriser();
  if (out.renderer && kind == RendererKind::Auto && SoftwareRasteriser(out.rasteriser)) {
    // OpenGL drawn by the processor costs more than SDL's own software
    // renderer (bench/frame_cpu.sh): use that one instead.
    SDL_DestroyRenderer(out.renderer);
    out.renderer = nullptr;
  }
  if (!out.renderer) {
    // The software renderer draws into the window's own surface, which SDL
    // would otherwise show through an OpenGL texture: drawn by the processor
    // again where OpenGL is.
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    out.renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
  }
  return out;
}

}  // namespace gb
