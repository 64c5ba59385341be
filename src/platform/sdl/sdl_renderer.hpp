#pragma once
// Draws a frame's DrawList with SDL_Renderer: the tile layers and sprites
// through the camera, then the widgets (images, nine-sliced panels, text,
// the edited field's caret and selection, the keyboard focus ring).
// Textures are made from the engine's sprites and made again when the
// sprites change.

#include <SDL.h>

#include <cstdint>
#include <vector>

#include "engine/assets.hpp"
#include "engine/draw_list.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace gb {

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, const Assets& assets, TextRenderer& text);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws into the renderer's current viewport, whose size is list.screen.
  // `timeMicros` drives the caret's blink.
  void Draw(const DrawList& list, int64_t timeMicros);

  // Drawn around the widget that has keyboard focus.
  Color focusColor{1.0f, 0.78f, 0.25f, 1};

  std::size_t textureCount() const;

 private:
  SDL_Texture* Texture(SpriteId id);
  void DrawWorld(const DrawList& list);
  void DrawImage(const UiDraw& d);
  void DrawText(const UiDraw& d, int64_t timeMicros);
  void DrawField(const UiDraw& d, int64_t timeMicros);
  void SetClip(const Rect& clip, Vec2 screen);
  void Fill(SDL_FRect r, Color c);

  SDL_Renderer* r_;
  const Assets& assets_;
  TextRenderer& text_;
  std::vector<SDL_Texture*> textures_;  // by sprite id - 1
  uint64_t generation_ = ~uint64_t{0};
  Rect clip_{-1, -1, -1, -1};
};

}  // namespace gb
