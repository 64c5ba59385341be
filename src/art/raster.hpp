#pragma once
// A small raster toolkit for drawing our pictures: a float RGBA canvas,
// anti-aliased shapes given as signed distance functions (negative inside),
// outlines, bevels lit from the top left, drop shadows, gradients and
// periodic noise with fixed seeds (so ground tiles repeat seamlessly).
//
// Canvas coordinates: x to the right, y downward, pixel centres at +0.5.

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "engine/assets.hpp"

namespace gb::art {

constexpr float kPi = 3.14159265358979f;

struct Rgb {
  float r = 0, g = 0, b = 0, a = 1;
};

constexpr Rgb Hex(uint32_t rrggbb, float a = 1) {
  return {static_cast<float>((rrggbb >> 16) & 255) / 255.f, static_cast<float>((rrggbb >> 8) & 255) / 255.f,
          static_cast<float>(rrggbb & 255) / 255.f, a};
}
inline float Clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
inline float Smooth(float e0, float e1, float v) {
  float t = Clamp01((v - e0) / (e1 - e0));
  return t * t * (3 - 2 * t);
}
inline Rgb Mix(Rgb a, Rgb b, float t) {
  return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
}
// k > 0 lightens toward white, k < 0 darkens toward black (k in -1..1).
inline Rgb Shade(Rgb c, float k) {
  if (k >= 0) return {c.r + (1 - c.r) * k, c.g + (1 - c.g) * k, c.b + (1 - c.b) * k, c.a};
  float m = 1 + k;
  return {c.r * m, c.g * m, c.b * m, c.a};
}
inline Rgb WithAlpha(Rgb c, float a) { return {c.r, c.g, c.b, a}; }
inline Rgb Scale(Rgb c, float k) { return {c.r * k, c.g * k, c.b * k, c.a}; }

using Sdf = std::function<float(float, float)>;
using FillFn = std::function<Rgb(float, float)>;

class Canvas {
 public:
  explicit Canvas(int w = 64, int h = 64) : w_(w), h_(h), px_(static_cast<std::size_t>(w * h), Rgb{0, 0, 0, 0}) {}
  int width() const { return w_; }
  int height() const { return h_; }
  Rgb& at(int x, int y) { return px_[static_cast<std::size_t>(y * w_ + x)]; }
  const Rgb& at(int x, int y) const { return px_[static_cast<std::size_t>(y * w_ + x)]; }

  // Composites `c` with coverage `cov` over the pixel (straight alpha).
  void Blend(int x, int y, Rgb c, float cov = 1);
  // Fills every pixel from a function of the pixel centre.
  void FillWith(const FillFn& f);
  // Multiplies the colour (not alpha) of every pixel by a factor field.
  void Modulate(const std::function<float(float, float)>& f);
  // Draws another canvas over this one at an offset.
  void Draw(const Canvas& src, int dx = 0, int dy = 0, float alpha = 1);
  // Turns the picture by quarter turns counter-clockwise (square canvases).
  Canvas Turned(int quarterTurns) const;
  Canvas MirroredX() const;
  // Recolours every pixel by a function of its colour.
  void Map(const std::function<Rgb(Rgb)>& f);

  std::vector<uint32_t> ToRgba8() const;

 private:
  int w_, h_;
  std::vector<Rgb> px_;
};

// --- Shapes -----------------------------------------------------------------
Sdf Circle(float cx, float cy, float r);
Sdf Box(float cx, float cy, float hw, float hh, float radius = 0);
Sdf Capsule(float ax, float ay, float bx, float by, float r);
// A polygon given as points (any winding); exact distance.
Sdf Polygon(std::vector<float> xy);
Sdf Ring(float cx, float cy, float r, float thickness);
Sdf Union(Sdf a, Sdf b);
Sdf Intersect(Sdf a, Sdf b);
Sdf Subtract(Sdf a, Sdf b);
Sdf Offset(Sdf a, float by);  // grows (by > 0) or shrinks a shape
// The shape turned by quarter turns counter-clockwise (as seen on screen)
// about (cx, cy): draw a picture facing right and turn it to other facings.
Sdf Turn(Sdf a, int quarterTurns, float cx = 32, float cy = 32);

// --- Painting ---------------------------------------------------------------
struct Style {
  Rgb fill{1, 1, 1, 1};
  FillFn fillFn;              // overrides `fill` when set
  Rgb outline{0, 0, 0, 0};    // drawn inside the edge
  float outlineWidth = 0;
  float bevel = 0;            // width of the lit/shaded rim inside the outline
  float bevelStrength = 0.35f;
  float shadow = 0;           // drop shadow offset toward the bottom right
  float shadowAlpha = 0.35f;
  float shadowSoftness = 2.5f;
  float opacity = 1;
};

void Paint(Canvas& c, const Sdf& shape, const Style& s);
inline void Fill(Canvas& c, const Sdf& shape, Rgb colour) {
  Style s;
  s.fill = colour;
  Paint(c, shape, s);
}
// A soft glow around a shape: alpha falls off over `radius` pixels.
void Glow(Canvas& c, const Sdf& shape, Rgb colour, float radius, float strength = 1);

// --- Noise ------------------------------------------------------------------
// Value noise in 0..1, periodic with `period` lattice cells over `size`
// pixels, so a 64-pixel tile filled from it repeats without seams.
float PeriodicNoise(float x, float y, int period, float size, uint32_t seed);
// Several octaves of periodic noise, 0..1.
float Fbm(float x, float y, int basePeriod, float size, uint32_t seed, int octaves = 4);
// Distance to the nearest of a periodic grid of jittered points (cell noise),
// in pixels; `second` gets the second nearest.
float CellNoise(float x, float y, int period, float size, uint32_t seed, float* second = nullptr);

// A small deterministic generator for scattering details.
class Rng {
 public:
  explicit Rng(uint32_t seed) : s_(seed * 2654435761u + 0x9e3779b9u) {}
  uint32_t Next() {
    s_ ^= s_ << 13;
    s_ ^= s_ >> 17;
    s_ ^= s_ << 5;
    return s_;
  }
  float Uniform(float lo = 0, float hi = 1) { return lo + (hi - lo) * static_cast<float>(Next() % 1000003) / 1000003.f; }
  int Int(int lo, int hi) { return lo + static_cast<int>(Next() % static_cast<uint32_t>(hi - lo + 1)); }

 private:
  uint32_t s_;
};

// Packs a canvas into a sprite asset.
SpriteAsset ToSprite(const Canvas& c, std::string name, Vec2 pivot = {0.5f, 0.5f});

}  // namespace gb::art
