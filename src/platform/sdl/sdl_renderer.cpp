#include "platform/sdl/sdl_renderer.hpp"

#include <algorithm>
#include <cmath>

#include "engine/tile_layer.hpp"
#include "engine/ui/input_field.hpp"
#include "engine/ui/selectable.hpp"

namespace gb {

namespace {

Uint8 To8(float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); }

void Tint(SDL_Texture* t, Color c) {
  SDL_SetTextureColorMod(t, To8(c.r), To8(c.g), To8(c.b));
  SDL_SetTextureAlphaMod(t, To8(c.a));
}

Color Times(Color a, Color b) { return {a.r * b.r, a.g * b.g, a.b * b.b, a.a * b.a}; }

}  // namespace

SdlRenderer::SdlRenderer(SDL_Renderer* renderer, const Assets& assets, TextRenderer& text)
    : r_(renderer), assets_(assets), text_(text) {
  SDL_SetRenderDrawBlendMode(r_, SDL_BLENDMODE_BLEND);
}

SdlRenderer::~SdlRenderer() {
  for (SDL_Texture* t : textures_)
    if (t) SDL_DestroyTexture(t);
  text_.ReleaseTextures();
}

std::size_t SdlRenderer::textureCount() const {
  return static_cast<std::size_t>(std::count_if(textures_.begin(), textures_.end(), [](SDL_Texture* t) { return t; }));
}

SDL_Texture* SdlRenderer::Texture(SpriteId id) {
  if (assets_.spriteGeneration() != generation_) {
    // A sprite was added or replaced: textures are made again as they are drawn.
    for (SDL_Texture*& t : textures_)
      if (t) SDL_DestroyTexture(t), t = nullptr;
    generation_ = assets_.spriteGeneration();
  }
  const SpriteAsset* a = assets_.sprite(id);
  if (!a || a->width <= 0 || a->height <= 0 ||
      a->pixels.size() < static_cast<std::size_t>(a->width) * static_cast<std::size_t>(a->height))
    return nullptr;
  auto index = static_cast<std::size_t>(id - 1);
  if (textures_.size() <= index) textures_.resize(index + 1, nullptr);
  if (!textures_[index]) {
    // 0xRRGGBBAA words are SDL's packed RGBA8888 on any byte order.
    SDL_Texture* t = SDL_CreateTexture(r_, SDL_PIXELFORMAT_RGBA8888, SDL_TEXTUREACCESS_STATIC, a->width, a->height);
    if (!t) return nullptr;
    SDL_UpdateTexture(t, nullptr, a->pixels.data(), a->width * 4);
    SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
    textures_[index] = t;
  }
  return textures_[index];
}

void SdlRenderer::Fill(SDL_FRect r, Color c) {
  if (c.a <= 0) return;
  SDL_SetRenderDrawColor(r_, To8(c.r), To8(c.g), To8(c.b), To8(c.a));
  SDL_RenderFillRectF(r_, &r);
}

void SdlRenderer::SetClip(const Rect& c, Vec2 screen) {
  if (c == clip_) return;
  clip_ = c;
  if (c.x <= 0 && c.y <= 0 && c.x + c.w >= screen.x && c.y + c.h >= screen.y) {
    SDL_RenderSetClipRect(r_, nullptr);
    return;
  }
  int x0 = static_cast<int>(std::floor(c.x)), y0 = static_cast<int>(std::floor(c.y));
  int x1 = static_cast<int>(std::ceil(c.x + c.w)), y1 = static_cast<int>(std::ceil(c.y + c.h));
  SDL_Rect r{x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
  SDL_RenderSetClipRect(r_, &r);
}

void SdlRenderer::Draw(const DrawList& list, int64_t timeMicros) {
  Color bg = list.hasCamera ? list.background : Color{0.05f, 0.06f, 0.08f, 1};
  SDL_RenderSetClipRect(r_, nullptr);
  clip_ = {-1, -1, -1, -1};
  SDL_SetRenderDrawColor(r_, To8(bg.r), To8(bg.g), To8(bg.b), 255);
  SDL_Rect all{0, 0, static_cast<int>(list.screen.x), static_cast<int>(list.screen.y)};
  SDL_RenderFillRect(r_, &all);
  if (list.hasCamera) DrawWorld(list);
  for (const UiDraw& d : list.ui) {
    SetClip(d.clip, list.screen);
    if (d.clip.w <= 0 || d.clip.h <= 0) continue;
    if (d.kind == UiDraw::Kind::Image) DrawImage(d);
    else DrawText(d, timeMicros);
  }
  SDL_RenderSetClipRect(r_, nullptr);
  text_.EndFrame();
}

void SdlRenderer::DrawWorld(const DrawList& list) {
  const Vec2 screen = list.screen;
  const float ppu = screen.y / (2 * std::max(0.001f, list.orthographicSize));
  const Vec2 c = list.cameraCenter;
  auto sx = [&](float wx) { return screen.x * 0.5f + (wx - c.x) * ppu; };
  auto sy = [&](float wy) { return screen.y * 0.5f - (wy - c.y) * ppu; };
  // The world units the screen shows, for skipping cells out of view.
  const float halfW = screen.x * 0.5f / ppu, halfH = screen.y * 0.5f / ppu;

  for (const WorldDraw& d : list.world) {
    if (d.kind == WorldDraw::Kind::Sprite) {
      const SpriteAsset* a = assets_.sprite(d.sprite);
      SDL_Texture* t = Texture(d.sprite);
      if (!a || !t || d.color.a <= 0) continue;
      Vec2 size = a->worldSize();
      float w = size.x * std::fabs(d.scale.x) * ppu, h = size.y * std::fabs(d.scale.y) * ppu;
      if (w <= 0 || h <= 0) continue;
      bool fx = d.flipX != (d.scale.x < 0), fy = d.flipY != (d.scale.y < 0);
      // The pivot, measured from the top-left of the picture as drawn.
      float px = (fx ? 1 - a->pivot.x : a->pivot.x) * w;
      float py = (fy ? a->pivot.y : 1 - a->pivot.y) * h;
      SDL_FRect dst{sx(d.position.x) - px, sy(d.position.y) - py, w, h};
      float reach = std::max(w, h) * 1.5f;
      if (dst.x > screen.x + reach || dst.y > screen.y + reach || dst.x + w < -reach || dst.y + h < -reach) continue;
      SDL_FPoint pivot{px, py};
      int flip = (fx ? SDL_FLIP_HORIZONTAL : 0) | (fy ? SDL_FLIP_VERTICAL : 0);
      Tint(t, d.color);
      // The engine turns counter-clockwise, the screen's y points down.
      SDL_RenderCopyExF(r_, t, nullptr, &dst, -d.rotation, &pivot, static_cast<SDL_RendererFlip>(flip));
    } else if (d.layer) {
      CellBounds b = d.layer->cellBounds();
      int x0 = std::max(b.min.x, static_cast<int>(std::floor(c.x - halfW - d.position.x)) - 1);
      int x1 = std::min(b.min.x + b.size.x - 1, static_cast<int>(std::ceil(c.x + halfW - d.position.x)) + 1);
      int y0 = std::max(b.min.y, static_cast<int>(std::floor(c.y - halfH - d.position.y)) - 1);
      int y1 = std::min(b.min.y + b.size.y - 1, static_cast<int>(std::ceil(c.y + halfH - d.position.y)) + 1);
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x) {
          TileId id = d.layer->GetTile({x, y});
          const TileAsset* tile = id ? assets_.tile(id) : nullptr;
          if (!tile) continue;
          Color color = Times(d.color, tile->color);
          const SpriteAsset* a = assets_.sprite(tile->sprite);
          Vec2 size = a ? a->worldSize() : Vec2{1, 1};
          float cx = d.position.x + static_cast<float>(x), cy = d.position.y + static_cast<float>(y);
          // Edges rounded to whole pixels, so neighbouring cells meet without seams.
          float l = std::round(sx(cx - size.x * 0.5f)), r = std::round(sx(cx + size.x * 0.5f));
          float top = std::round(sy(cy + size.y * 0.5f)), bottom = std::round(sy(cy - size.y * 0.5f));
          SDL_FRect dst{l, top, r - l, bottom - top};
          if (SDL_Texture* t = a ? Texture(tile->sprite) : nullptr) {
            Tint(t, color);
            SDL_RenderCopyF(r_, t, nullptr, &dst);
          } else {
            Fill(dst, color);
          }
        }
    }
  }
}

void SdlRenderer::DrawImage(const UiDraw& d) {
  SDL_FRect dst{d.rect.x, d.rect.y, d.rect.w, d.rect.h};
  const SpriteAsset* a = d.sprite ? assets_.sprite(d.sprite) : nullptr;
  SDL_Texture* t = a ? Texture(d.sprite) : nullptr;
  if (!t) {
    Fill(dst, d.color);
  } else if (d.sliced && (a->border[0] > 0 || a->border[1] > 0 || a->border[2] > 0 || a->border[3] > 0)) {
    Tint(t, d.color);
    // Nine slices: the corners keep their size (scaled with the canvas),
    // the edges stretch along one axis, the middle along both.
    float sl = a->border[0], sb = a->border[1], sr = a->border[2], st = a->border[3];
    float k = d.canvasScale;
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
        SDL_FRect o{std::round(dstX[i]), std::round(dstY[j]), std::round(dstX[i + 1]) - std::round(dstX[i]),
                    std::round(dstY[j + 1]) - std::round(dstY[j])};
        if (s.w <= 0 || s.h <= 0 || o.w <= 0 || o.h <= 0) continue;
        SDL_RenderCopyF(r_, t, &s, &o);
      }
  } else {
    if (d.preserveAspect && a->width > 0 && a->height > 0) {
      float k = std::min(dst.w / a->width, dst.h / a->height);
      float w = a->width * k, h = a->height * k;
      dst = {dst.x + (dst.w - w) * 0.5f, dst.y + (dst.h - h) * 0.5f, w, h};
    }
    Tint(t, d.color);
    SDL_RenderCopyF(r_, t, nullptr, &dst);
  }
  // The keyboard focus shows as a ring around the widget's target graphic.
  if (d.owner && d.owner->focused && d.owner->navigable && d.graphic && d.graphic == d.owner->targetGraphic) {
    float w = std::max(2.0f, std::round(2.5f * d.canvasScale));
    float g = std::round(3 * d.canvasScale);
    SDL_FRect o{d.rect.x - g - w, d.rect.y - g - w, d.rect.w + 2 * (g + w), d.rect.h + 2 * (g + w)};
    Fill({o.x, o.y, o.w, w}, focusColor);
    Fill({o.x, o.y + o.h - w, o.w, w}, focusColor);
    Fill({o.x, o.y + w, w, o.h - 2 * w}, focusColor);
    Fill({o.x + o.w - w, o.y + w, w, o.h - 2 * w}, focusColor);
  }
}

void SdlRenderer::DrawText(const UiDraw& d, int64_t timeMicros) {
  if (!d.label) return;
  if (const auto* f = dynamic_cast<const InputField*>(d.owner); f && f->textComponent == d.label) {
    DrawField(d, timeMicros);
    return;
  }
  text_.DrawLabel(r_, *d.label, {d.rect.x, d.rect.y, d.rect.w, d.rect.h}, d.fontPixels, d.canvasScale, d.color);
}

void SdlRenderer::DrawField(const UiDraw& d, int64_t timeMicros) {
  const auto* f = static_cast<const InputField*>(d.owner);
  const Label& l = *d.label;
  int px = std::max(4, static_cast<int>(std::lround(d.fontPixels)));
  const std::string& text = l.text;
  float total = text_.Measure(text, px, l.bold);
  int caret = std::clamp(f->caret(), 0, utf8::Length(text));
  auto xAt = [&](int index) { return text_.Measure(text.substr(0, utf8::ByteOffset(text, index)), px, l.bold); };
  float caretX = xAt(caret);
  float x0 = d.rect.x + InputField::TextOffset(d.rect.w, total, caretX, l.alignment);
  float lineH = static_cast<float>(text_.LineHeight(px, l.bold));
  float y = d.rect.y + (d.rect.h - lineH) * 0.5f;
  // The field's own text never spills out of its box.
  Rect clip = d.clip.Intersect({d.rect.x - 2, d.rect.y, d.rect.w + 4, d.rect.h});
  SetClip(clip, {1e9f, 1e9f});
  if (f->editing() && f->hasSelection()) {
    float a = xAt(std::min(f->caret(), f->selectionAnchor())), b = xAt(std::max(f->caret(), f->selectionAnchor()));
    Fill({x0 + a, y, b - a, lineH}, f->selectionColor);
  }
  int w = 0, h = 0;
  if (SDL_Texture* t = text_.LineTexture(r_, text, px, l.bold, &w, &h)) {
    Tint(t, d.color);
    SDL_FRect dst{std::round(x0), std::round(y), static_cast<float>(w), static_cast<float>(h)};
    SDL_RenderCopyF(r_, t, nullptr, &dst);
  }
  bool blinkOn = (timeMicros / 530000) % 2 == 0;
  if (f->editing() && blinkOn) {
    float cw = std::max(1.0f, std::round(1.5f * d.canvasScale));
    Color cc = f->caretColor;
    cc.a *= d.color.a;
    Fill({std::round(x0 + caretX), y + lineH * 0.1f, cw, lineH * 0.8f}, cc);
  }
}

}  // namespace gb
