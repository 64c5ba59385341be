#pragma once
// Draws a frame's DrawList with SDL_Renderer: the tile layers and sprites
// through the camera, then the widgets (images, nine-sliced panels, text,
// the edited field's caret and selection, the keyboard focus ring).
// Textures are made from the engine's sprites and made again when the
// sprites change. Each tile layer is drawn into a texture of its own and
// shown from there until the layer, the sprites or the view change.

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/assets.hpp"
#include "engine/draw_list.hpp"
#include "engine/tile_layer.hpp"
#include "platform/sdl/text_renderer.hpp"

namespace gb {

class SdlRenderer {
 public:
  SdlRenderer(SDL_Renderer* renderer, const Assets& assets, TextRenderer& text);
  ~SdlRenderer();
  SdlRenderer(const SdlRenderer&) = delete;
  SdlRenderer& operator=(const SdlRenderer&) = delete;

  // Draws into the renderer's current viewport, whose size is list.screen
  // (all of it, or what the Plan just before said). `timeMicros` drives the
  // caret's blink.
  void Draw(const DrawList& list, int64_t timeMicros);

  // What of `list` must be drawn over the picture on the screen: nothing
  // (it is that very picture), the part the world covers (only the world
  // changed), or the whole of it. The next Draw draws that much. Only the
  // software renderer, whose window keeps its pixels between frames, ever
  // draws less than the whole (and not after ForgetShown, e.g. when the
  // window was resized or uncovered).
  enum class Redraw { None, World, Whole };
  Redraw Plan(const DrawList& list, int64_t timeMicros);
  void ForgetShown() { drawnOnce_ = false; }

  // Drawn around the widget that has keyboard focus.
  Color focusColor{1.0f, 0.78f, 0.25f, 1};

  std::size_t textureCount() const;

  // Off, every visible cell of every tile layer is drawn on every frame
  // (the picture is the same; tests compare the two).
  bool cacheTileLayers = true;
  // Off, pictures drawn at another size than their own are scaled by SDL at
  // every draw (the pixels are the same; tests compare the two).
  bool cacheScaledPictures = true;
  std::size_t scaledCount() const { return scaled_.size(); }
  // How many times a cached layer texture was drawn again whole, and how
  // many times only its changed cells were, for tests.
  uint64_t layerRebuilds() const { return layerRebuilds_; }
  uint64_t layerUpdates() const { return layerUpdates_; }

 private:
  // The visible cells of a tile layer and where they land on the screen.
  struct CellView {
    int x0 = 0, x1 = -1, y0 = 0, y1 = -1;  // inclusive cell range
    float ppu = 0;                          // screen pixels per world unit
    Vec2 screen, center, position;          // screen size, camera, layer origin
    bool empty() const { return x1 < x0 || y1 < y0; }
    bool operator==(const CellView&) const = default;
  };
  // Consecutive tile layers drawn into one texture: the first one copied
  // as it is, the others blended over it. Only layers whose pictures fill
  // exactly their cells are cached; the others are drawn cell by cell.
  struct LayerCache {
    struct Part {
      const TileLayer* layer = nullptr;
      uint64_t revision = 0;
      Color color;
      bool operator==(const Part&) const = default;
    };
    std::vector<Part> parts;
    std::vector<TileId> cells;  // each part's visible cells, as drawn
    uint64_t generation = 0;
    bool opaque = false;
    CellView view;
    SDL_Texture* texture = nullptr;
    SDL_Rect rect{0, 0, 0, 0};  // where the texture goes on the screen
    bool drawn = false;          // drawn this frame
  };

  SDL_Texture* Texture(SpriteId id);
  // Copies `src` of sprite `id` (its texture `t`, null for all of it) to
  // `dst` tinted: on the software renderer through a copy scaled once to the
  // size drawn, which SDL would otherwise make anew at every draw.
  void Copy(SpriteId id, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Color tint);
  void DropScaled(bool all);
  // Everything that decides the pixels of a frame, as bytes: the world's
  // (and the screen's) in `world`, the widgets' in `ui`.
  void KeyOf(const DrawList& list, int64_t timeMicros, std::string& world, std::string& ui);
  // Where the world's pictures may fall on the screen (empty without any).
  SDL_Rect WorldBounds(const DrawList& list) const;
  bool Opaque(SpriteId id) const;
  void DrawWorld(const DrawList& list);
  CellView ViewOf(const WorldDraw& d, const DrawList& list) const;
  void DrawCells(const WorldDraw& d, const CellView& v, Vec2 offset);
  std::size_t LayerRun(const DrawList& list, std::size_t first, const CellView& v, bool& opaque);
  LayerCache* CachedLayers(const DrawList& list, std::size_t first, std::size_t end, const CellView& v, bool opaque);
  bool BuildLayers(LayerCache& c, const DrawList& list, std::size_t first);
  bool UpdateLayers(LayerCache& c, const DrawList& list, std::size_t first);
  void SaveCells(LayerCache& c);
  void DrawStack(const LayerCache& c, const DrawList& list, std::size_t first, const CellView& v);
  void DropLayers(bool all);
  void DrawImage(const UiDraw& d);
  void DrawText(const UiDraw& d, int64_t timeMicros);
  void DrawField(const UiDraw& d, int64_t timeMicros);
  // False when nothing inside `clip` is drawn this frame.
  bool SetClip(const Rect& clip, Vec2 screen);
  void Fill(SDL_FRect r, Color c);

  SDL_Renderer* r_;
  const Assets& assets_;
  TextRenderer& text_;
  std::vector<SDL_Texture*> textures_;  // by sprite id - 1
  std::vector<uint8_t> opaque_;         // by sprite id - 1: every pixel fully opaque
  std::vector<uint64_t> revisions_;     // by sprite id - 1: the sprite's revision its texture shows
  std::vector<LayerCache> layers_;
  // The software renderer's pictures scaled to the size they are drawn at.
  struct ScaledKey {
    SpriteId sprite = 0;
    int x = 0, y = 0, w = 0, h = 0;  // the sprite's part
    int dw = 0, dh = 0;               // the size drawn
    bool operator==(const ScaledKey&) const = default;
  };
  struct ScaledKeyHash {
    std::size_t operator()(const ScaledKey& k) const;
  };
  struct Scaled {
    SDL_Texture* texture = nullptr;
    uint64_t revision = 0;
    uint64_t used = 0;
  };
  std::unordered_map<ScaledKey, Scaled, ScaledKeyHash> scaled_;
  bool software_ = false;
  // The frame drawn last, and the one planned.
  std::string shownWorld_, shownUi_, worldKey_, uiKey_;
  SDL_Rect shownBounds_{0, 0, 0, 0};
  bool drawnOnce_ = false;
  Redraw planned_ = Redraw::Whole;
  SDL_Rect region_{0, 0, 0, 0};  // drawn this frame; empty: all of it
  bool clipVisible_ = true;
  uint64_t frame_ = 0;
  // Scratch, kept to avoid allocating each frame.
  std::vector<LayerCache::Part> parts_;
  std::vector<Vec2i> changed_;
  uint64_t layerRebuilds_ = 0;
  uint64_t layerUpdates_ = 0;
  Rect clip_{-1, -1, -1, -1};
};

}  // namespace gb
