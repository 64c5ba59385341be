/*
 * Turns a DrawList into SDL draw calls and keeps textures between frames: one per sprite, scaled
 * copies for the software renderer, and runs of tile layers merged into one picture. In each frame
 * Plan goes first and, on the software renderer, compares byte keys of the new list with those of
 * the last one drawn, to settle on nothing, the world's region or the whole screen. Draw follows
 * that plan, paints background, world and widgets in list order, then stores the keys and bounds
 * the next Plan compares with. Tint, blend mode, render target and clip are state that SDL keeps
 * between calls, so code that changes one either sets it before each use or puts it back.
 */
#include "platform/sdl/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/tile_layer.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/selectable.hpp"

namespace gb {

namespace {

Uint8 To8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

// The tint stays on the texture until it is set again, and one texture serves many draws, so each
// draw has to tint it first, white included.
void Tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, To8(c.r), To8(c.g), To8(c.b));
  SDL_SetTextureAlphaMod(t, To8(c.a));
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Assets& assets, TextRenderer& text)
    : r_(renderer), assets_(assets), text_(text) {
  // Fill relies on this mode for see-through colours; code that switches to NONE for a plain
  // overwrite comes back to BLEND afterwards.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info{};
  // Decides whether Plan may skip work and whether Copy keeps scaled pictures. If SDL cannot
  // describe the renderer this stays false, and every frame is drawn whole.
  software_ = SDL_GetRendererInfo(r_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

// Has to run while the SDL renderer and the text renderer still live: the textures belong to the
// first, and the second is called here. SdlHost resets this object before either of them.
SdlRenderer::~SdlRenderer() {
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  DropLayers(true);
  DropScaled(true);
  text_.ReleaseTextures();
}

// Multiplying before each xor makes the order of the numbers count, so a 16 by 32 part and a 32 by
// 16 one do not simply collide.
std::size_t SdlRenderer::ScaledKeyHash::operator()(const ScaledKey& k) const {
  std::size_t h = static_cast<std::size_t>(k.sprite);
  for (int v : {k.x, k.y, k.w, k.h, k.dw, k.dh}) h = h * 1000003u ^ static_cast<std::size_t>(v);
  return h;
}

// Draws an upright picture, or the part `src` of it (null: all of it), in `tint`. `t` must be the
// texture of sprite `id`, because the id and its revision are what a kept scaled picture is found
// and checked by.
void SdlRenderer::Copy(SpriteId id, SDL_Texture* t, const SDL_Rect* src, const SDL_FRect& dst, Color tint) {
  SDL_Texture* drawn = t;
  const SDL_Rect* part = src;
  SDL_FRect to = dst;
  // The software renderer draws whole pixels, dropping the fractions of a
  // size, and scales a blended copy through a temporary picture of the
  // size drawn, made and freed at each draw: here that picture is made
  // once (by the same scaling, so the pixels are the same) and copied as
  // it is from then on.
  const int w = static_cast<int>(dst.w), h = static_cast<int>(dst.h);
  // The key needs the real source size even when the whole picture is meant, both to tell parts
  // apart and to see whether any scaling happens at all.
  SDL_Rect whole{0, 0, 0, 0};
  if (!src) SDL_QueryTexture(t, nullptr, nullptr, &whole.w, &whole.h);
  const SDL_Rect& from = src ? *src : whole;
  // A copy at the source's own size needs no scaling and goes straight through. A 16 by 16 sprite
  // drawn at 40.7 by 40.7 is kept as a 40 by 40 picture; sides above 4096 are not kept, which
  // bounds the memory one entry can take.
  if (software_ && cacheScaledPictures && w > 0 && h > 0 && w <= 4096 && h <= 4096 && (w != from.w || h != from.h)) {
    const ScaledKey key{id, from.x, from.y, from.w, from.h, w, h};
    // This adds an entry even if no texture can be made below; the next draw then tries again, and
    // DropScaled removes entries left without a texture.
    Scaled& c = scaled_[key];
    const uint64_t revision = assets_.spriteRevision(id);
    // The sprite's pixels were replaced since this copy was scaled, so it shows the old picture.
    if (c.texture && c.revision != revision) {
      SDL_DestroyTexture(c.texture);
      c.texture = nullptr;
    }
    if (!c.texture) {
      SDL_Texture* made = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_TARGET, w, h);
      SDL_Texture* previous = SDL_GetRenderTarget(r_);
      if (made && SDL_SetRenderTarget(r_, made) == 0) {
        // The new texture's contents are undefined, so the pixels are copied over them, alpha
        // included, instead of blended. They are copied untinted, so that one kept picture serves
        // every tint.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_NONE);
        Tint(t, {1, 1, 1, 1});
        SDL_RenderCopy(r_, t, src, nullptr);
        // `t` is the sprite's shared texture; left at NONE, its clear pixels would overwrite the
        // screen in later draws.
        SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
        SDL_SetRenderTarget(r_, previous);
        SDL_SetTextureBlendMode(made, SDL_BLENDMODE_BLEND);
        c.texture = made;
        c.revision = revision;
      } else if (made) {
        SDL_DestroyTexture(made);
      }
    }
    // When making the picture failed, `drawn` is still the sprite itself and SDL scales it as
    // usual.
    if (c.texture) {
      c.used = frame_;
      drawn = c.texture;
      part = nullptr;
      // The target gets the same whole-pixel size as the kept picture, so this copy is one to one
      // and not scaled a second time.
      to.w = static_cast<float>(w);
      to.h = static_cast<float>(h);
    }
  }
  Tint(drawn, tint);
  SDL_RenderCopyF(r_, drawn, part, &to);
}

// Drops the scaled pictures not drawn for a while (another window size,
// another screen), or all of them.
void SdlRenderer::DropScaled(bool all) {
  // Counted in drawn frames, since only Draw raises frame_: about four seconds at 60 frames a
  // second, longer while unchanged frames are skipped.
  constexpr uint64_t kKeepFrames = 240;
  for (auto it = scaled_.begin(); it != scaled_.end();) {
    if (all || !it->second.texture || frame_ - it->second.used > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = scaled_.erase(it);
    } else {
      ++it;
    }
  }
}

// False for a sprite Texture has not made yet, as the flag is filled there; callers ask for the
// texture first. Id 0 wraps to a huge index and is false too.
bool SdlRenderer::Opaque(SpriteId id) const {
  auto index = static_cast<std::size_t>(id - 1);
  return index < opaque_.size() && opaque_[index];
}

std::size_t SdlRenderer::textureCount() const {
  return static_cast<std::size_t>(std::count_if(textures_.begin(), textures_.end(), [](SDL_Texture* t) { return t; }));
}

// Makes a sprite's texture at its first use and hands out the same one until the sprite's pixels
// are replaced. Null when the sprite is unknown, has no size, holds fewer pixels than its size
// needs, or SDL cannot make the texture; callers then draw a plain box or nothing.
SDL_Texture* SdlRenderer::Texture(SpriteId id) {
  const SpriteAsset* a = assets_.sprite(id);
  if (!a || a->width <= 0 || a->height <= 0 ||
      a->pixels.size() < static_cast<std::size_t>(a->width) * static_cast<std::size_t>(a->height))
    return nullptr;
  // Ids count from 1: sprite 1 uses slot 0. The three arrays grow together, so an index valid in
  // one is valid in all.
  auto index = static_cast<std::size_t>(id - 1);
  if (textures_.size() <= index) {
    textures_.resize(index + 1, nullptr);
    opaque_.resize(index + 1, 0);
    revisions_.resize(index + 1, 0);
  }
  // Only a sprite whose pixels were replaced is made again: the others'
  // textures stay as they are when sprites are added.
  const uint64_t revision = assets_.spriteRevision(id);
  if (textures_[index] && revisions_[index] != revision) {
    SDL_DestroyTexture(textures_[index]);
    textures_[index] = nullptr;
  }
  if (!textures_[index]) {
    // 0xRRGGBBAA words are SDL's packed RGBA8888 on any byte order.
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, a->width, a->height);
    if (!t) return nullptr;
    // The pitch is in bytes: one 32-bit word for each pixel, rows without gaps.
    SDL_UpdateTexture(t, nullptr, a->pixels.data(), a->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[index] = t;
    revisions_[index] = revision;
    // The low byte is alpha, so a single pixel at 0xfe is enough to make the sprite not opaque.
    // LayerRun uses this to tell whether layers may be merged.
    opaque_[index] = std::all_of(a->pixels.begin(), a->pixels.end(), [](uint32_t p) { return (p & 0xff) == 0xff; });
  }
  return textures_[index];
}

// Blends with the renderer's current draw mode, so a see-through colour needs BLEND set. A colour
// with no alpha is skipped before it reaches SDL.
void SdlRenderer::Fill(SDL_FRect r, Color c) {
  if (c.a <= 0) return;
  SDL_SetRenderDrawColor(r_, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
  SDL_RenderFillRectF(r_, &r);
}

// Limits drawing to `c` and tells whether anything can show there. On false SDL's clip may still
// be the previous one, so the caller must not draw. `screen` only serves to spot a clip that
// covers everything.
bool SdlRenderer::SetClip(const Rect& c, Vec2 screen) {
  // Neighbouring widgets often share a clip; the remembered answer spares the SDL calls. Draw
  // resets clip_ because it sets SDL's clip itself.
  if (c == clip_) return clipVisible_;
  clip_ = c;
  // Edges go outward to whole pixels, so a partly covered pixel is kept: x 10.4 with width 20.2
  // spans 10 to 31.
  int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
  int x1 = static_cast<int>(std::ceil(c.x + c.w)), y1 = static_cast<int>(std::ceil(c.y + c.h));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  if (region_.w > 0) {
    // Only the part drawn again this frame.
    SDL_Rect cut{0, 0, 0, 0};
    // SDL reports no overlap for an empty rectangle as well, so an empty clip is also answered
    // false here.
    clipVisible_ = SDL_IntersectRect(&r, &region_, &cut) == SDL_TRUE;
    if (clipVisible_) SDL_RenderSetClipRect(r_, &cut);
    return clipVisible_;
  }
  // An empty rectangle would turn SDL's clipping off: nothing is drawn instead.
  clipVisible_ = r.w > 0 && r.h > 0;
  // A clip as large as the screen cuts nothing, so clipping is switched off altogether.
  if (c.x <= 0 && c.y <= 0 && c.x + c.w >= screen.x && c.y + c.h >= screen.y) SDL_RenderSetClipRect(r_, nullptr);
  else if (clipVisible_) SDL_RenderSetClipRect(r_, &r);
  return clipVisible_;
}

namespace {

// Appends the value's raw bytes, which suits plain values only: a pointer adds its address, not
// what it points to. Padding inside a type could make equal values look different and cost a
// needless redraw.
template <class T>
void Put(std::string& out, const T& v) {
  out.append(reinterpret_cast<const char*>(&v), sizeof v);
}

// The length goes first so that neighbouring texts cannot run together: "ab" then "c" gives
// another key than "a" then "bc".
void PutText(std::string& out, const std::string& text) {
  Put(out, text.size());
  out += text;
}

}  // namespace

// Writes two byte strings that stand for the picture: `out` for the camera and the world, `ui` for
// everything whose change needs the whole frame. Whatever affects the drawing has to be in one of
// them; a property left out would let Plan answer None while the screen shows the old state.
void SdlRenderer::KeyOf(const DrawList& list, int64_t timeMicros, std::string& out, std::string& ui) {
  out.clear();
  ui.clear();
  // What is seen outside the world too: a change draws the frame whole.
  Put(ui, list.screen);
  Put(ui, list.hasCamera);
  Put(ui, list.background);
  // No picture changes but through a replaced sprite.
  Put(ui, assets_.replacedGeneration());
  // The camera belongs to the world's key, so a moving camera alone redraws the world's region and
  // not the whole frame.
  if (list.hasCamera) {
    Put(out, list.cameraCenter);
    Put(out, list.orthographicSize);
  }
  for (const WorldDraw& d : list.world) {
    Put(out, d.kind);
    if (d.kind == WorldDraw::Kind::Tiles) {
      // The address tells which layer it is and the revision whether its tiles changed, so the
      // cells need not be compared.
      Put(out, d.layer);
      Put(out, d.layer ? d.layer->revision() : 0);
    } else {
      Put(out, d.sprite);
      Put(out, d.rotation);
      Put(out, d.scale);
      Put(out, d.flipX);
      Put(out, d.flipY);
    }
    Put(out, d.position);
    Put(out, d.color);
  }
  for (const UiDraw& d : list.ui) {
    Put(ui, d.kind);
    Put(ui, d.rect);
    Put(ui, d.clip);
    Put(ui, d.color);
    Put(ui, d.canvasScale);
    if (d.kind == UiDraw::Kind::Image) {
      Put(ui, d.sprite);
      Put(ui, d.sliced);
      Put(ui, d.preserveAspect);
    } else if (d.label) {
      const Label& l = *d.label;
      PutText(ui, l.text);
      Put(ui, d.fontPixels);
      Put(ui, l.alignment);
      Put(ui, l.wrap);
      Put(ui, l.bold);
      Put(ui, l.bestFit);
      Put(ui, l.trimSpaces);
      Put(ui, l.minFontSize);
    }
    // The same test as DrawImage's for the focus ring; the two must agree, or moving the focus
    // would not redraw the ring.
    const bool ring = d.owner && d.owner->focused && d.owner->navigable && d.graphic && d.graphic == d.owner->targetGraphic;
    Put(ui, ring);
    if (const auto* f = dynamic_cast<const InputField*>(d.owner); f && d.label && f->textComponent == d.label) {
      Put(ui, f->editing());
      Put(ui, f->caret());
      Put(ui, f->selectionAnchor());
      Put(ui, f->selectionColor);
      Put(ui, f->caretColor);
      // The blink phase counts only while editing, so an idle field causes no redraws. It uses
      // DrawField's division: at 1.2 s, 1200000 / 530000 is 2, an even phase, and the caret shows.
      if (f->editing()) Put(ui, (timeMicros / 530000) % 2);
    }
  }
  Put(ui, focusColor);
}

// The pixel rectangle that holds everything the world draws, cut to the screen; empty without a
// camera or when nothing is in view. It may be too large but not too small, since Plan redraws
// nothing outside it.
SDL_Rect SdlRenderer::WorldBounds(const DrawList& list) const {
  if (!list.hasCamera) return {0, 0, 0, 0};
  const Vec2 screen = list.screen;
  // Pixels per world unit: orthographicSize is half the screen's height in units, so 720 pixels
  // with size 5 give 72. The lower bound keeps a size of 0 from dividing by zero.
  const float ppu = screen.y / (2 * std::max(0.001f, list.orthographicSize));
  const Vec2 c = list.cameraCenter;
  auto sx = [&](float wx) { return screen.x * 0.5f + (wx - c.x) * ppu; };
  auto sy = [&](float wy) { return screen.y * 0.5f - (wy - c.y) * ppu; };
  // Starts inside out, so the first picture sets all four edges; if none is added, right stays
  // below left and the result is empty.
  float l = 1e9f, t = 1e9f, r = -1e9f, b = -1e9f;
  auto add = [&](float x0, float y0, float x1, float y1) {
    l = std::min(l, x0), t = std::min(t, y0), r = std::max(r, x1), b = std::max(b, y1);
  };
  for (const WorldDraw& d : list.world) {
    if (d.kind == WorldDraw::Kind::Sprite) {
      const SpriteAsset* a = assets_.sprite(d.sprite);
      if (!a) continue;
      const Vec2 size = a->worldSize();
      const float w = size.x * std::fabs(d.scale.x) * ppu, h = size.y * std::fabs(d.scale.y) * ppu;
      // Turned any way about its pivot, the picture stays within this reach of it.
      const float px = std::max(a->pivot.x, 1 - a->pivot.x) * w, py = std::max(a->pivot.y, 1 - a->pivot.y) * h;
      // For a picture of 30 by 40 pixels with its pivot in the middle, the farthest corner is
      // hypot(15, 20) = 25 pixels away.
      const float reach = std::hypot(px, py);
      add(sx(d.position.x) - reach, sy(d.position.y) - reach, sx(d.position.x) + reach, sy(d.position.y) + reach);
    } else if (d.layer) {
      const CellView v = ViewOf(d, list);
      for (int y = v.y0; y <= v.y1; ++y)
        for (int x = v.x0; x <= v.x1; ++x) {
          const TileAsset* tile = assets_.tile(d.layer->GetTile({x, y}));
          if (!tile) continue;
          const SpriteAsset* a = assets_.sprite(tile->sprite);
          // A tile without a sprite counts as one cell, the size DrawCells fills for it.
          const Vec2 size = a ? a->worldSize() : Vec2{1, 1};
          // A cell is centred on its index: cell 0 runs from -0.5 to 0.5 around the layer's
          // position.
          const float cx = d.position.x + static_cast<float>(x), cy = d.position.y + static_cast<float>(y);
          add(sx(cx - size.x * 0.5f), sy(cy + size.y * 0.5f), sx(cx + size.x * 0.5f), sy(cy - size.y * 0.5f));
        }
    }
  }
  if (r < l || b < t) return {0, 0, 0, 0};
  // A pixel's margin for SDL's rounding of each picture's place.
  const int x0 = std::max(0, static_cast<int>(std::floor(l)) - 2), y0 = std::max(0, static_cast<int>(std::floor(t)) - 2);
  const int x1 = std::min(static_cast<int>(screen.x), static_cast<int>(std::ceil(r)) + 2);
  const int y1 = std::min(static_cast<int>(screen.y), static_cast<int>(std::ceil(b)) + 2);
  return x1 > x0 && y1 > y0 ? SDL_Rect{x0, y0, x1 - x0, y1 - y0} : SDL_Rect{0, 0, 0, 0};
}

// Decides how much of this frame is drawn and leaves the answer in planned_ and region_ for the
// Draw that follows. Renderers other than the software one, and the first frame, get Whole.
SdlRenderer::Redraw SdlRenderer::Plan(const DrawList& list, int64_t timeMicros) {
  planned_ = Redraw::Whole;
  region_ = {0, 0, 0, 0};
  if (!software_ || !drawnOnce_) return planned_;
  KeyOf(list, timeMicros, worldKey_, uiKey_);
  if (uiKey_ != shownUi_) return planned_;
  if (worldKey_ == shownWorld_) return planned_ = Redraw::None;
  // Only the world changed: what it covers, now and in the frame shown, is
  // drawn again, the widgets over it included.
  const SDL_Rect now = WorldBounds(list);
  // The old bounds count as well, so that a sprite which moved is wiped where it stood: shown at x
  // 100 to 200 and now at 150 to 260, the region runs from 100 to 260.
  SDL_Rect both = shownBounds_;
  if (now.w > 0 && both.w > 0) SDL_UnionRect(&now, &shownBounds_, &both);
  else if (now.w > 0) both = now;
  // The world changed only out of view. The shown keys stay those of the last drawn frame, so
  // later frames are still compared with what the screen holds.
  if (both.w <= 0 || both.h <= 0) return planned_ = Redraw::None;
  region_ = both;
  return planned_ = Redraw::World;
}

// Draws the list as the last Plan said; without a Plan before it, the frame is drawn whole.
// Coordinates count from the corner of the viewport the caller has set.
void SdlRenderer::Draw(const DrawList& list, int64_t timeMicros) {
  Color bg = list.hasCamera ? list.background : Color{0.05f, 0.06f, 0.08f, 1};
  // A region left from planning would cut the clips in SetClip, so it counts only for a World
  // redraw.
  if (planned_ != Redraw::World) region_ = {0, 0, 0, 0};
  SDL_RenderSetClipRect(r_, region_.w > 0 ? &region_ : nullptr);
  // SDL's clip was just set behind SetClip's back; this value makes the first widget's clip be
  // applied instead of taken as current.
  clip_ = {-1, -1, -1, -1};
  SDL_SetRenderDrawColor(r_, To8(bg.r), To8(bg.g), To8(bg.b), 255);
  SDL_Rect all{0, 0, static_cast<int>(list.screen.x), static_cast<int>(list.screen.y)};
  // An opaque fill needs no blending (the software renderer would blend
  // every pixel of the screen).
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  // A filled rectangle keeps to the clip and the viewport. SDL_RenderClear ignores both and would
  // wipe the picture kept outside the region, and the bars beside the screen.
  SDL_RenderFillRect(r_, &all);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  if (list.hasCamera) DrawWorld(list);
  for (const UiDraw& d : list.ui) {
    if (!SetClip(d.clip, list.screen)) continue;
    if (d.kind == UiDraw::Kind::Image) DrawImage(d);
    else DrawText(d, timeMicros);
  }
  SDL_RenderSetClipRect(r_, nullptr);
  text_.EndFrame();
  // The sweep for old scaled pictures walks the whole map, so it runs on every 60th drawn frame
  // only.
  if (++frame_ % 60 == 0) DropScaled(false);
  if (software_) {
    // Built again from the list just drawn, because Plan returns before making its keys on a first
    // frame and need not have run at all.
    KeyOf(list, timeMicros, shownWorld_, shownUi_);
    shownBounds_ = WorldBounds(list);
    drawnOnce_ = true;
  }
  // Back to the defaults, so that one plan does not carry over to a later Draw.
  planned_ = Redraw::Whole;
  region_ = {0, 0, 0, 0};
}

// The inclusive range of the layer's cells in view, with the camera values that place them.
// `d.layer` must not be null. A layer wholly out of view ends up with its last cell before its
// first.
SdlRenderer::CellView SdlRenderer::ViewOf(const WorldDraw& d, const DrawList& list) const {
  CellView v;
  v.screen = list.screen;
  v.center = list.cameraCenter;
  v.position = d.position;
  v.ppu = list.screen.y / (2 * std::max(0.001f, list.orthographicSize));
  // The world units the screen shows, for skipping cells out of view.
  const float halfW = v.screen.x * 0.5f / v.ppu, halfH = v.screen.y * 0.5f / v.ppu;
  const Vec2 c = v.center;
  CellBounds b = d.layer->cellBounds();
  // One cell more on each side, as cells reach half a unit past their centre. With 1280 by 720
  // pixels, size 5 and the camera at 0, half the width is 8.89 units, so x runs from -10 to 10
  // unless the layer ends sooner.
  v.x0 = std::max(b.min.x, static_cast<int>(std::floor(c.x - halfW - d.position.x)) - 1);
  v.x1 = std::min(b.min.x + b.size.x - 1, static_cast<int>(std::ceil(c.x + halfW - d.position.x)) + 1);
  v.y0 = std::max(b.min.y, static_cast<int>(std::floor(c.y - halfH - d.position.y)) - 1);
  v.y1 = std::min(b.min.y + b.size.y - 1, static_cast<int>(std::ceil(c.y + halfH - d.position.y)) + 1);
  return v;
}

// Every visible cell, `offset` pixels up and left of where the screen has it.
void SdlRenderer::DrawCells(const WorldDraw& d, const CellView& v, Vec2 offset) {
  auto sx = [&](float wx) { return v.screen.x * 0.5f + (wx - v.center.x) * v.ppu; };
  auto sy = [&](float wy) { return v.screen.y * 0.5f - (wy - v.center.y) * v.ppu; };
  for (int y = v.y0; y <= v.y1; ++y)
    for (int x = v.x0; x <= v.x1; ++x) {
      TileId id = d.layer->GetTile({x, y});
      const TileAsset* tile = id ? assets_.tile(id) : nullptr;
      if (!tile) continue;
      // The layer's colour and the tile's multiply, alpha included, so either one can fade the
      // cell.
      Color color = Times(d.color, tile->color);
      const SpriteAsset* a = assets_.sprite(tile->sprite);
      Vec2 size = a ? a->worldSize() : Vec2{1, 1};
      float cx = d.position.x + static_cast<float>(x), cy = d.position.y + static_cast<float>(y);
      // Edges rounded to whole pixels, so neighbouring cells meet without seams.
      float l = std::round(sx(cx - size.x * 0.5f)), r = std::round(sx(cx + size.x * 0.5f));
      // World y points up and the screen's down, so the top comes from the larger y. An edge at
      // 49.95 becomes 50 for both cells that share it.
      float top = std::round(sy(cy + size.y * 0.5f)), bottom = std::round(sy(cy - size.y * 0.5f));
      SDL_FRect dst{l - offset.x, top - offset.y, r - l, bottom - top};
      // A tile whose sprite is missing or has no texture still shows, as a box in its colour.
      if (SDL_Texture* t = a ? Texture(tile->sprite) : nullptr) {
        Tint(t, color);
        SDL_RenderCopyF(r_, t, nullptr, &dst);
      } else {
        Fill(dst, color);
      }
    }
}

// How many tile layers from list.world[first] on can be cached together
// (0: the first one cannot be cached). The first layer must have every
// visible picture exactly one cell in size and drawn without transparency
// in its colours; when it also covers every visible cell with opaque
// pictures, the tile layers drawn right after it over the same cells are
// blended into the same texture, as they would be on the screen.
std::size_t SdlRenderer::LayerRun(const DrawList& list, std::size_t first, const CellView& v, bool& opaque) {
  // Checks one layer's visible cells. An empty cell is allowed but clears `full`; a picture of
  // another size, a see-through colour or a missing texture rules the layer out. Later layers pass
  // null, as only the first has to cover everything.
  auto fitsCells = [&](const WorldDraw& d, const CellView& view, bool* allOpaque) {
    if (d.color.a < 1) return false;
    bool full = true;
    for (int y = view.y0; y <= view.y1; ++y)
      for (int x = view.x0; x <= view.x1; ++x) {
        TileId id = d.layer->GetTile({x, y});
        const TileAsset* tile = id ? assets_.tile(id) : nullptr;
        if (!tile) {
          full = false;
          continue;
        }
        const SpriteAsset* a = assets_.sprite(tile->sprite);
        // A picture larger than its cell would be overwritten by its neighbours' copies and could
        // not be renewed one cell at a time. Calling Texture here also fills the flag Opaque reads
        // next.
        if (!a || a->worldSize() != Vec2{1, 1} || tile->color.a < 1 || !Texture(tile->sprite)) return false;
        full = full && Opaque(tile->sprite);
      }
    if (allOpaque) *allOpaque = full;
    return true;
  };
  opaque = false;
  if (!fitsCells(list.world[first], v, &opaque)) return 0;
  std::size_t end = first + 1;
  // With see-through places in the first layer it is cached alone: merging others over clear
  // pixels and blending the result once more would not give the colours of direct drawing.
  if (!opaque) return end;
  for (; end < list.world.size(); ++end) {
    const WorldDraw& d = list.world[end];
    // The run is drawn in one go at the first layer's place, so a sprite between two layers ends
    // it, or that sprite would come out in the wrong order.
    if (d.kind != WorldDraw::Kind::Tiles || !d.layer || d.position != v.position) break;
    CellView next = ViewOf(d, list);
    // The texture covers only the first layer's visible cells, so a layer that reaches past them
    // cannot join.
    if (!next.empty() && (next.x0 < v.x0 || next.x1 > v.x1 || next.y0 < v.y0 || next.y1 > v.y1)) break;
    if (!fitsCells(d, next, nullptr)) break;
  }
  return end;
}

// Finds or makes the merged picture of list.world[first] up to, not including, `end`. It tries the
// cheapest way first: as it is, then only the changed cells, then all anew. Null means the caller
// draws the first layer directly. Use the pointer before the next call, which may add to layers_.
SdlRenderer::LayerCache* SdlRenderer::CachedLayers(const DrawList& list, std::size_t first, std::size_t end,
                                                   const CellView& v, bool opaque) {
  parts_.clear();
  for (std::size_t i = first; i < end; ++i) {
    const WorldDraw& d = list.world[i];
    parts_.push_back({d.layer, d.layer->revision(), d.color});
  }
  LayerCache* c = nullptr;
  // A cache goes by its first layer. One already used this frame is passed over, so two runs that
  // start with the same layer do not overwrite each other's picture.
  for (LayerCache& l : layers_)
    if (!l.drawn && !l.parts.empty() && l.parts.front().layer == parts_.front().layer) c = &l;
  if (!c) {
    layers_.emplace_back();
    c = &layers_.back();
  }
  c->drawn = true;
  // Added sprites change no tile's picture; replaced ones may.
  uint64_t generation = assets_.replacedGeneration();
  // Everything but the tiles has to match; a moved camera or a recoloured layer changes every
  // pixel and leads to a full rebuild.
  bool same = c->texture && c->generation == generation && c->view == v && c->opaque == opaque &&
              c->parts.size() == parts_.size();
  for (std::size_t i = 0; same && i < parts_.size(); ++i)
    same = c->parts[i].layer == parts_[i].layer && c->parts[i].color == parts_[i].color;
  if (same) {
    bool current = true;
    for (std::size_t i = 0; current && i < parts_.size(); ++i) current = c->parts[i].revision == parts_[i].revision;
    if (current) return c;
    // Animated cells change a few at a time: only those are drawn again.
    c->parts = parts_;
    // False comes back before anything was drawn, so the full rebuild below can simply take over.
    if (UpdateLayers(*c, list, first)) return c;
  }
  c->parts = parts_;
  c->generation = generation;
  c->view = v;
  c->opaque = opaque;
  if (BuildLayers(*c, list, first)) return c;
  c->parts.clear();  // so that it is tried again next frame
  return nullptr;
}

// Remembers the tile ids the texture now shows, layer after layer and row by row. UpdateLayers
// reads them in this same order, so the two loops must stay alike.
void SdlRenderer::SaveCells(LayerCache& c) {
  const CellView& v = c.view;
  c.cells.clear();
  for (const LayerCache::Part& p : c.parts)
    for (int y = v.y0; y <= v.y1; ++y)
      for (int x = v.x0; x <= v.x1; ++x) c.cells.push_back(p.layer->GetTile({x, y}));
}

// Draws the run's layers over the cells of `v` into the current target (the
// cache's texture): the first layer copied, the others blended.
void SdlRenderer::DrawStack(const LayerCache& c, const DrawList& list, std::size_t first, const CellView& v) {
  Vec2 offset{static_cast<float>(c.rect.x), static_cast<float>(c.rect.y)};
  const WorldDraw& base = list.world[first];
  // The blend mode sits on the sprites' shared textures, so it is switched for each tile the first
  // layer shows and switched back before the upper layers, which may use the same sprites.
  auto setBlend = [&](SDL_BlendMode mode) {
    for (int y = v.y0; y <= v.y1; ++y)
      for (int x = v.x0; x <= v.x1; ++x)
        if (TileId id = base.layer->GetTile({x, y}); id)
          if (const TileAsset* tile = assets_.tile(id))
            if (SDL_Texture* tex = Texture(tile->sprite)) SDL_SetTextureBlendMode(tex, mode);
  };
  // Blended onto clear black, a pixel of value 200 at half alpha would be stored as 100, then
  // halved again to 50 when the cache is drawn. Copied, it stays 200 and is halved once.
  setBlend(SDL_BLENDMODE_NONE);
  DrawCells(base, v, offset);
  setBlend(SDL_BLENDMODE_BLEND);
  // The callers arrive with NONE, set for clearing; BuildLayers counts on this line to bring BLEND
  // back.
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  for (std::size_t i = 1; i < c.parts.size(); ++i) DrawCells(list.world[first + i], v, offset);
}

// Redraws only the cells whose tiles differ from the saved ones, at the same view. False, with the
// texture untouched, when the saved cells do not fit, too many changed, or the target cannot be
// set.
bool SdlRenderer::UpdateLayers(LayerCache& c, const DrawList& list, std::size_t first) {
  const CellView& v = c.view;
  const int w = v.x1 - v.x0 + 1, h = v.y1 - v.y0 + 1;
  const auto perPart = static_cast<std::size_t>(w) * static_cast<std::size_t>(h);
  if (c.cells.size() != perPart * c.parts.size()) return false;
  changed_.clear();
  for (int y = v.y0; y <= v.y1; ++y)
    for (int x = v.x0; x <= v.x1; ++x) {
      // The cell's place in row order: in a view 21 cells wide, the fourth cell of the third row
      // is 2 * 21 + 3 = 45.
      auto k = static_cast<std::size_t>((y - v.y0) * w + (x - v.x0));
      for (std::size_t i = 0; i < c.parts.size(); ++i)
        if (c.parts[i].layer->GetTile({x, y}) != c.cells[i * perPart + k]) {
          // One differing layer is enough, since the cell's whole stack is drawn again.
          changed_.push_back({x, y});
          break;
        }
    }
  // Past half the cells a rebuild is taken instead: of 273 cells, 136 changes are still patched
  // and 137 are not. No change at all, as when only cells out of view changed, passes and draws
  // nothing.
  if (changed_.size() * 2 > perPart) return false;
  SDL_Texture* previous = SDL_GetRenderTarget(r_);
  if (SDL_SetRenderTarget(r_, c.texture) != 0) return false;
  auto sx = [&](float wx) { return v.screen.x * 0.5f + (wx - v.center.x) * v.ppu; };
  auto sy = [&](float wy) { return v.screen.y * 0.5f - (wy - v.center.y) * v.ppu; };
  const Vec2 p = v.position;
  for (Vec2i cell : changed_) {
    // Only the range shrinks to one cell; camera and scale stay, so its edges round to the same
    // pixels as in the full picture.
    CellView one = v;
    one.x0 = one.x1 = cell.x;
    one.y0 = one.y1 = cell.y;
    // Cleared first, in case the first layer's cell is now empty.
    float cx = p.x + static_cast<float>(cell.x), cy = p.y + static_cast<float>(cell.y);
    float l = std::round(sx(cx - 0.5f)), r = std::round(sx(cx + 0.5f));
    float top = std::round(sy(cy + 0.5f)), bottom = std::round(sy(cy - 0.5f));
    SDL_FRect box{l - static_cast<float>(c.rect.x), top - static_cast<float>(c.rect.y), r - l, bottom - top};
    // Set anew for each cell, because DrawStack leaves BLEND behind, and blending a clear colour
    // would erase nothing.
    SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
    SDL_RenderFillRectF(r_, &box);
    DrawStack(c, list, first, one);
  }
  SDL_SetRenderTarget(r_, previous);
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
  ++layerUpdates_;
  SaveCells(c);
  return true;
}

// Draws the whole run into the cache's texture, making one if the size changed. False when the
// picture has no size, is too large for the renderer, or render targets do not work; CachedLayers
// then gives up for this frame.
bool SdlRenderer::BuildLayers(LayerCache& c, const DrawList& list, std::size_t first) {
  ++layerRebuilds_;
  const CellView& v = c.view;
  const WorldDraw& base = list.world[first];
  auto sx = [&](float wx) { return v.screen.x * 0.5f + (wx - v.center.x) * v.ppu; };
  auto sy = [&](float wy) { return v.screen.y * 0.5f - (wy - v.center.y) * v.ppu; };
  // The same rounding as the cells' own edges.
  int l = static_cast<int>(std::round(sx(base.position.x + static_cast<float>(v.x0) - 0.5f)));
  int r = static_cast<int>(std::round(sx(base.position.x + static_cast<float>(v.x1) + 0.5f)));
  int t = static_cast<int>(std::round(sy(base.position.y + static_cast<float>(v.y1) + 0.5f)));
  int b = static_cast<int>(std::round(sy(base.position.y + static_cast<float>(v.y0) - 0.5f)));
  // The picture may reach past the screen: cells -10 to 10 at 72 pixels around x 640 span -116 to
  // 1396, so it is 1512 wide.
  int w = r - l, h = b - t;
  if (w <= 0 || h <= 0 || !SDL_RenderTargetSupported(r_)) return false;
  SDL_RendererInfo info{};
  SDL_GetRendererInfo(r_, &info);
  // SDL gives 0 when it knows no limit, so only positive values are compared.
  if ((info.max_texture_width > 0 && w > info.max_texture_width) ||
      (info.max_texture_height > 0 && h > info.max_texture_height))
    return false;
  if (c.texture && (c.rect.w != w || c.rect.h != h)) {
    SDL_DestroyTexture(c.texture);
    c.texture = nullptr;
  }
  if (!c.texture) {
    c.texture = SDL_CreateTexture(r_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
    if (!c.texture) return false;
  }
  c.rect = {l, t, w, h};
  SDL_Texture* previous = SDL_GetRenderTarget(r_);
  if (SDL_SetRenderTarget(r_, c.texture) != 0) return false;
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_NONE);
  // Clear black, so that empty cells let what lies below show through.
  SDL_SetRenderDrawColor(r_, 0, 0, 0, 0);
  SDL_RenderClear(r_);
  // The first layer's cells never overlap, so each one is copied as it is,
  // alpha and all; the texture is blended over the world once, as the
  // cells would have been.
  DrawStack(c, list, first, v);
  SDL_SetRenderTarget(r_, previous);
  // An opaque first layer covers every pixel of the picture, so the copy to the screen can skip
  // blending without changing the result.
  SDL_SetTextureBlendMode(c.texture, c.opaque ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
  SaveCells(c);
  return true;
}

// Frees the merged pictures not used since the last call, or all of them, and resets the marks of
// the rest. It runs at the end of DrawWorld, so a frame without a camera leaves the caches alone.
void SdlRenderer::DropLayers(bool all) {
  // Walks backwards, so erasing one entry does not move those still to be visited.
  for (std::size_t i = layers_.size(); i-- > 0;) {
    LayerCache& c = layers_[i];
    if (all || !c.drawn) {
      if (c.texture) SDL_DestroyTexture(c.texture);
      layers_.erase(layers_.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      c.drawn = false;
    }
  }
}

// Draws the world in list order, later entries over earlier ones. Runs of tile layers come from
// the cache where they can; sprites are drawn one by one.
void SdlRenderer::DrawWorld(const DrawList& list) {
  const Vec2 screen = list.screen;
  const float ppu = screen.y / (2 * std::max(0.001f, list.orthographicSize));
  const Vec2 c = list.cameraCenter;
  auto sx = [&](float wx) { return screen.x * 0.5f + (wx - c.x) * ppu; };
  auto sy = [&](float wy) { return screen.y * 0.5f - (wy - c.y) * ppu; };

  for (std::size_t i = 0; i < list.world.size(); ++i) {
    const WorldDraw& d = list.world[i];
    if (d.kind == WorldDraw::Kind::Sprite) {
      const SpriteAsset* a = assets_.sprite(d.sprite);
      SDL_Texture* t = Texture(d.sprite);
      if (!a || !t || d.color.a <= 0) continue;
      Vec2 size = a->worldSize();
      float w = size.x * std::fabs(d.scale.x) * ppu, h = size.y * std::fabs(d.scale.y) * ppu;
      if (w <= 0 || h <= 0) continue;
      // A negative scale mirrors as well, so together with the flip flag the two cancel out.
      bool fx = d.flipX != (d.scale.x < 0), fy = d.flipY != (d.scale.y < 0);
      // The pivot, measured from the top-left of the picture as drawn.
      float px = (fx ? 1 - a->pivot.x : a->pivot.x) * w;
      // The pivot's y counts from the bottom: 0.25 on a picture 40 pixels high lies 30 pixels
      // below its top, or 10 when flipped.
      float py = (fy ? a->pivot.y : 1 - a->pivot.y) * h;
      SDL_FRect dst{sx(d.position.x) - px, sy(d.position.y) - py, w, h};
      // A generous margin, because a turned picture can stick out of the upright rectangle tested
      // here.
      float reach = std::max(w, h) * 1.5f;
      if (dst.x > screen.x + reach || dst.y > screen.y + reach || dst.x + w < -reach || dst.y + h < -reach) continue;
      // Whole turns such as 360 or -720 count as upright too.
      float turn = std::fmod(d.rotation, 360.0f);
      if (turn == 0 && !fx && !fy) {
        // Upright pictures go the plain way, which is much cheaper than a
        // rotated copy on the software renderer.
        Copy(d.sprite, t, nullptr, dst, d.color);
        continue;
      }
      Tint(t, d.color);
      SDL_FPoint pivot{px, py};
      int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
      // The engine turns counter-clockwise, the screen's y points down.
      SDL_RenderCopyExF(r_, t, nullptr, &dst, -d.rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
    } else if (d.layer) {
      CellView v = ViewOf(d, list);
      if (v.empty()) continue;
      bool opaque = false;
      std::size_t end = cacheTileLayers ? LayerRun(list, i, v, opaque) : 0;
      if (LayerCache* cache = end > i ? CachedLayers(list, i, end, v, opaque) : nullptr) {
        SDL_RenderCopy(r_, cache->texture, nullptr, &cache->rect);
        // The loop's own step then moves on to the first entry after the run.
        i = end - 1;
        continue;
      }
      DrawCells(d, v, {0, 0});
    }
  }
  // Runs after all layers have been marked; with caching switched off it frees every merged
  // picture.
  DropLayers(!cacheTileLayers);
}

// Draws a widget's picture as a plain box, nine slices or one stretched copy, then the focus ring
// on top. Without a sprite or a texture the box is filled with the widget's colour.
void SdlRenderer::DrawImage(const UiDraw& d) {
  SDL_FRect dst{d.rect.x, d.rect.y, d.rect.w, d.rect.h};
  const SpriteAsset* a = d.sprite ? assets_.sprite(d.sprite) : nullptr;
  SDL_Texture* t = a ? Texture(d.sprite) : nullptr;
  if (!t) {
    Fill(dst, d.color);
  } else if (d.sliced && (a->border[0] > 0 || a->border[1] > 0 || a->border[2] > 0 || a->border[3] > 0)) {
    // Nine slices: the corners keep their size (scaled with the canvas),
    // the edges stretch along one axis, the middle along both.
    float sl = a->border[0], sb = a->border[1], sr = a->border[2], st = a->border[3];
    float k = d.canvasScale;
    // Shrinks the borders when the box is too small for them: 12 and 12 at canvas scale 2 need 48
    // pixels, so a box 24 wide gives fit 0.5 and 12 pixels each. The tiny lower bound avoids
    // dividing by zero without borders.
    float fit = std::min({1.0f, dst.w / std::max(1e-3f, (sl + sr) * k), dst.h / std::max(1e-3f, (sb + st) * k)});
    float dl = sl * k * fit, dr = sr * k * fit, dt = st * k * fit, db = sb * k * fit;
    float srcX[4] = {0, sl, a->width - sr, static_cast<float>(a->width)};
    float srcY[4] = {0, st, a->height - sb, static_cast<float>(a->height)};
    float dstX[4] = {dst.x, dst.x + dl, dst.x + dst.w - dr, dst.x + dst.w};
    float dstY[4] = {dst.y, dst.y + dt, dst.y + dst.h - db, dst.y + dst.h};
    for (int j = 0; j < 3; ++j)
      for (int i = 0; i < 3; ++i) {
        SDL_Rect s{static_cast<int>(srcX[i]), static_cast<int>(srcY[j]), static_cast<int>(srcX[i + 1] - srcX[i]),
                   static_cast<int>(srcY[j + 1] - srcY[j])};
        // Sizes come from rounded edges, not rounded widths, so neighbouring slices meet without a
        // gap or an overlap.
        SDL_FRect o{std::round(dstX[i]), std::round(dstY[j]), std::round(dstX[i + 1]) - std::round(dstX[i]),
                    std::round(dstY[j + 1]) - std::round(dstY[j])};
        // A side without a border gives slices of no size, which are left out.
        if (s.w <= 0 || s.h <= 0 || o.w <= 0 || o.h <= 0) continue;
        Copy(d.sprite, t, &s, o, d.color);
      }
  } else {
    if (d.preserveAspect && a->width > 0 && a->height > 0) {
      // The smaller ratio fits the picture inside the box, centred: 50 by 50 in a box of 200 by
      // 100 is doubled to 100 by 100, with 50 pixels free on either side.
      float k = std::min(dst.w / a->width, dst.h / a->height);
      float w = a->width * k, h = a->height * k;
      dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    Copy(d.sprite, t, nullptr, dst, d.color);
  }
  // The keyboard focus shows as a ring around the widget's target graphic.
  if (d.owner && d.owner->focused && d.owner->navigable && d.graphic && d.graphic == d.owner->targetGraphic) {
    // At canvas scale 1 the ring is 3 pixels thick with a gap of 3, so it reaches 6 pixels outside
    // the widget; the widget's clip still applies.
    float w = std::max(2.0f, std::round(2.5f * d.canvasScale));
    float g = std::round(3 * d.canvasScale);
    SDL_FRect o{d.rect.x - g - w, d.rect.y - g - w, d.rect.w + 2 * (g + w), d.rect.h + 2 * (g + w)};
    Fill({o.x, o.y, o.w, w}, focusColor);
    Fill({o.x, o.y + o.h - w, o.w, w}, focusColor);
    // The sides leave out the corners, which the top and bottom bars have filled; a see-through
    // colour would otherwise blend there twice.
    Fill({o.x, o.y + w, w, o.h - 2 * w}, focusColor);
    Fill({o.x + o.w - w, o.y + w, w, o.h - 2 * w}, focusColor);
  }
}

void SdlRenderer::DrawText(const UiDraw& d, int64_t timeMicros) {
  if (!d.label) return;
  // Only the label that holds the field's text goes to DrawField; other labels with the same owner
  // are drawn as plain text.
  if (const auto* f = dynamic_cast<const InputField*>(d.owner); f && f->textComponent == d.label) {
    DrawField(d, timeMicros);
    return;
  }
  text_.DrawLabel(r_, *d.label, {d.rect.x, d.rect.y, d.rect.w, d.rect.h}, d.fontPixels, d.canvasScale, d.color);
}

// Draws an input field's line in the order selection, text, caret, so that the selection lies
// behind the letters. DrawText has already made sure that the owner is an InputField and the label
// is set.
void SdlRenderer::DrawField(const UiDraw& d, int64_t timeMicros) {
  const auto* f = static_cast<const InputField*>(d.owner);
  const Label& l = *d.label;
  int px = std::max(4, static_cast<int>(std::lround(d.fontPixels)));
  const std::string& text = l.text;
  float total = text_.Measure(text, px, l.bold);
  // The caret counts characters, not bytes, and is held within the text now in the label.
  int caret = std::clamp(f->caret(), 0, utf8::Length(text));
  // The width of the text before a character. The index is turned into bytes first, because a
  // letter such as é takes two bytes in UTF-8 and must not be cut in half.
  auto xAt = [&](int index) { return text_.Measure(text.substr(0, utf8::ByteOffset(text, index)), px, l.bold); };
  float caretX = xAt(caret);
  float x0 = d.rect.x + InputField::TextOffset(d.rect.w, total, caretX, l.alignment);
  float lineH = static_cast<float>(text_.LineHeight(px, l.bold));
  float y = d.rect.y + (d.rect.h - lineH) * 0.5f;
  // The field's own text never spills out of its box.
  Rect clip = d.clip.Intersect({d.rect.x - 2, d.rect.y, d.rect.w + 4, d.rect.h});
  // The huge screen size keeps SetClip from taking this clip for the whole screen and switching
  // clipping off. The narrower clip stays until the next widget asks for its own.
  if (!SetClip(clip, {1e9f, 1e9f})) return;
  if (f->editing() && f->hasSelection()) {
    // The caret can be on either side of the anchor, depending on which way the text was selected.
    float a = xAt(std::min(f->caret(), f->selectionAnchor())), b = xAt(std::max(f->caret(), f->selectionAnchor()));
    Fill({x0 + a, y, b - a, lineH}, f->selectionColor);
  }
  int w = 0, h = 0;
  if (SDL_Texture* t = text_.LineTexture(r_, text, px, l.bold, &w, &h)) {
    Tint(t, d.color);
    SDL_FRect dst{std::round(x0), std::round(y), static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(r_, t, nullptr, &dst);
  }
  // Shown in even phases of 0.53 s. KeyOf uses the same division, which is what gets the frame
  // redrawn when the caret turns on or off.
  bool blinkOn = (timeMicros / 530000) % 2 == 0;
  if (f->editing() && blinkOn) {
    float cw = std::max(1.0f, std::round(1.5f * d.canvasScale));
    Color cc = f->caretColor;
    // The caret fades along with the field's text.
    cc.a *= d.color.a;
    Fill({std::round(x0 + caretX), y + lineH * 0.1f, cw, lineH * 0.8f}, cc);
  }
}

}  // namespace gb
