/*
 * Draws pictures as float RGBA pixels and packs them into sprites. Shapes are closures returning a
 * signed distance, so they can be combined and turned before a pixel is touched; Paint and Glow
 * sample them at pixel centres and turn distance into coverage. Paint, Glow and Draw write through
 * Canvas::Blend, which clips, so later calls land on top of earlier ones. The noise functions hash
 * lattice positions and hold no state: equal arguments give equal values.
 */
#include "art/raster.hpp"

namespace gb::art {

// Source-over on straight alpha: both colours are weighted by their share, then divided by the new
// alpha. With a = 0.5 over an opaque pixel, k is 0.5 and outA 1, an even mix; over an empty pixel
// k is 0, so the source colour is not darkened by the black beneath.
void Canvas::Blend(int x, int y, Rgb c, float cov) {
  if (x < 0 || y < 0 || x >= w_ || y >= h_) return;
  float a = Clamp01(c.a * cov);
  if (a <= 0) return;
  Rgb& d = at(x, y);
  float outA = a + d.a * (1 - a);
  if (outA <= 0) {
    d = {0, 0, 0, 0};
    return;
  }
  float k = d.a * (1 - a);
  d.r = (c.r * a + d.r * k) / outA;
  d.g = (c.g * a + d.g * k) / outA;
  d.b = (c.b * a + d.b * k) / outA;
  d.a = outA;
}

void Canvas::FillWith(const FillFn& f) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) at(x, y) = f(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
}

void Canvas::Modulate(const std::function<float(float, float)>& f) {
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      Rgb& p = at(x, y);
      float k = f(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      p.r = Clamp01(p.r * k);
      p.g = Clamp01(p.g * k);
      p.b = Clamp01(p.b * k);
    }
}

void Canvas::Map(const std::function<Rgb(Rgb)>& f) {
  for (auto& p : px_) p = f(p);
}

void Canvas::Draw(const Canvas& src, int dx, int dy, float alpha) {
  for (int y = 0; y < src.h_; ++y)
    for (int x = 0; x < src.w_; ++x) Blend(x + dx, y + dy, src.at(x, y), alpha);
}

Canvas Canvas::Turned(int quarterTurns) const {
  // Remainders keep their sign in C++, so negatives are lifted: -1 becomes 3.
  int k = ((quarterTurns % 4) + 4) % 4;
  Canvas out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) {
      int sx = x, sy = y;
      // Counter-clockwise on screen (y down): destination (x, y) reads the
      // source pixel turned back clockwise.
      for (int i = 0; i < k; ++i) {
        // On a 64-pixel square, one turn makes destination (0, 0) read (63, 0): the top right
        // corner moves to the top left. The flip uses w_ alone, hence the need for a square.
        int nx = w_ - 1 - sy;
        int ny = sx;
        sx = nx;
        sy = ny;
      }
      out.at(x, y) = at(sx, sy);
    }
  return out;
}

Canvas Canvas::MirroredX() const {
  Canvas out(w_, h_);
  for (int y = 0; y < h_; ++y)
    for (int x = 0; x < w_; ++x) out.at(x, y) = at(w_ - 1 - x, y);
  return out;
}

std::vector<uint32_t> Canvas::ToRgba8() const {
  std::vector<uint32_t> out(px_.size());
  for (std::size_t i = 0; i < px_.size(); ++i) {
    const Rgb& p = px_[i];
    auto q = [](float v) { return static_cast<uint32_t>(std::lround(Clamp01(v) * 255.f)); };
    uint32_t a = q(p.a);
    // Red is the top byte and alpha the lowest: opaque red is 0xff0000ff. Fully transparent pixels
    // become 0, whatever colour they held.
    out[i] = a == 0 ? 0 : (q(p.r) << 24) | (q(p.g) << 16) | (q(p.b) << 8) | a;
  }
  return out;
}

// --- Shapes -----------------------------------------------------------------

Sdf Circle(float cx, float cy, float r) {
  return [=](float x, float y) { return std::hypot(x - cx, y - cy) - r; };
}

Sdf Box(float cx, float cy, float hw, float hh, float radius) {
  return [=](float x, float y) {
    // The box is shrunk by the radius and the distance grown back, which rounds the corners. With
    // hw = 10 and radius = 2, a point level with the centre and 10 to its right has qx = 2, so 2 -
    // 2 = 0: on the edge. The min term gives the negative distance inside.
    float qx = std::fabs(x - cx) - hw + radius;
    float qy = std::fabs(y - cy) - hh + radius;
    float ox = std::max(qx, 0.f), oy = std::max(qy, 0.f);
    return std::hypot(ox, oy) + std::min(std::max(qx, qy), 0.f) - radius;
  };
}

Sdf Capsule(float ax, float ay, float bx, float by, float r) {
  return [=](float x, float y) {
    float px = x - ax, py = y - ay, dx = bx - ax, dy = by - ay;
    float len2 = dx * dx + dy * dy;
    // The nearest point on the segment; if both ends coincide, h stays 0 and the capsule is a
    // circle.
    float h = len2 > 0 ? Clamp01((px * dx + py * dy) / len2) : 0;
    return std::hypot(px - dx * h, py - dy * h) - r;
  };
}

Sdf Polygon(std::vector<float> xy) {
  return [pts = std::move(xy)](float x, float y) {
    std::size_t n = pts.size() / 2;
    float d = 1e9f;
    bool inside = false;
    for (std::size_t i = 0, j = n - 1; i < n; j = i++) {
      float xi = pts[2 * i], yi = pts[2 * i + 1], xj = pts[2 * j], yj = pts[2 * j + 1];
      float ex = xj - xi, ey = yj - yi, wx = x - xi, wy = y - yi;
      float len2 = ex * ex + ey * ey;
      float h = len2 > 0 ? Clamp01((wx * ex + wy * ey) / len2) : 0;
      d = std::min(d, std::hypot(wx - ex * h, wy - ey * h));
      // Even-odd test: each edge crossed to the right of the point flips the flag, so winding does
      // not matter. The unequal comparison counts a shared corner once and skips level edges,
      // which keeps yj - yi from being zero.
      if (((yi > y) != (yj > y)) && (x < (xj - xi) * (y - yi) / (yj - yi) + xi)) inside = !inside;
    }
    return inside ? -d : d;
  };
}

Sdf Ring(float cx, float cy, float r, float thickness) {
  return [=](float x, float y) { return std::fabs(std::hypot(x - cx, y - cy) - r) - thickness * 0.5f; };
}

// Min and max keep the sign right, but can understate the distance where the shapes meet, and
// Paint measures outlines and bevels by that distance.
Sdf Union(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::min(a(x, y), b(x, y)); };
}
Sdf Intersect(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), b(x, y)); };
}
Sdf Subtract(Sdf a, Sdf b) {
  return [a = std::move(a), b = std::move(b)](float x, float y) { return std::max(a(x, y), -b(x, y)); };
}
Sdf Offset(Sdf a, float by) {
  return [a = std::move(a), by](float x, float y) { return a(x, y) - by; };
}

Sdf Turn(Sdf a, int quarterTurns, float cx, float cy) {
  int k = ((quarterTurns % 4) + 4) % 4;
  if (k == 0) return a;
  return [a = std::move(a), k, cx, cy](float x, float y) {
    float dx = x - cx, dy = y - cy;
    for (int i = 0; i < k; ++i) {
      // A point 10 above the centre, (0, -10), becomes (10, 0), so what faced right now points up.
      float nx = -dy, ny = dx;  // turn the sample point back clockwise
      dx = nx;
      dy = ny;
    }
    return a(cx + dx, cy + dy);
  };
}

// --- Painting ---------------------------------------------------------------

void Paint(Canvas& c, const Sdf& shape, const Style& s) {
  const float lx = -0.6f, ly = -0.8f;  // toward the light (top left, mostly top)
  int w = c.width(), h = c.height();
  if (s.shadow > 0) {
    for (int y = 0; y < h; ++y)
      for (int x = 0; x < w; ++x) {
        // Sampling up and to the left moves the shadow down and to the right: shadow = 5 shifts it
        // 3 across and 5 down. This pass finishes before the shape is painted, so the shape covers
        // it.
        float d = shape(static_cast<float>(x) + 0.5f - s.shadow * 0.6f, static_cast<float>(y) + 0.5f - s.shadow);
        float cov = 1 - Smooth(-s.shadowSoftness, s.shadowSoftness, d);
        if (cov > 0) c.Blend(x, y, Rgb{0.02f, 0.02f, 0.05f, s.shadowAlpha * s.opacity}, cov);
      }
  }
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      float px = static_cast<float>(x) + 0.5f, py = static_cast<float>(y) + 0.5f;
      float d = shape(px, py);
      // A one-pixel ramp across the edge: d = 0.5 gives 0, d = 0 gives 0.5 and d = -0.5 gives 1.
      float cov = Clamp01(0.5f - d);
      if (cov <= 0) continue;
      Rgb col = s.fillFn ? s.fillFn(px, py) : s.fill;
      float depth = -d;
      if (s.bevel > 0 && depth < s.outlineWidth + s.bevel) {
        // Central differences give the outward direction of the edge. Where they nearly cancel, as
        // at a circle's centre, there is no direction to light and the fill is kept.
        float gx = shape(px + 0.5f, py) - shape(px - 0.5f, py);
        float gy = shape(px, py + 0.5f) - shape(px, py - 0.5f);
        float gl = std::hypot(gx, gy);
        if (gl > 1e-4f) {
          float lit = (gx * lx + gy * ly) / gl;
          // Strongest where the outline ends, fading inward: with outlineWidth = 2 and bevel = 4,
          // t is 1 at depth 2, 0.5 at 4 and 0 at 6.
          float t = 1 - Clamp01((depth - s.outlineWidth) / s.bevel);
          col = Shade(col, std::clamp(lit * s.bevelStrength * t, -0.9f, 0.9f));
        }
      }
      if (s.outlineWidth > 0 && s.outline.a > 0) {
        float o = Clamp01(s.outlineWidth + 0.5f - depth);
        // The outline's alpha sets how strongly it tints; the pixel keeps the fill's alpha, so a
        // translucent shape stays translucent at its rim.
        col = Mix(col, WithAlpha(s.outline, col.a), o * s.outline.a);
      }
      c.Blend(x, y, col, cov * s.opacity);
    }
}

// The interior gets full strength too, so call this before Paint if the shape should stay on top.
// Squaring t makes the fall-off steep: halfway out, a quarter remains.
void Glow(Canvas& c, const Sdf& shape, Rgb colour, float radius, float strength) {
  for (int y = 0; y < c.height(); ++y)
    for (int x = 0; x < c.width(); ++x) {
      float d = shape(static_cast<float>(x) + 0.5f, static_cast<float>(y) + 0.5f);
      float t = d <= 0 ? 1 : std::max(0.f, 1 - d / radius);
      if (t > 0) c.Blend(x, y, colour, t * t * strength);
    }
}

// --- Noise ------------------------------------------------------------------

static float Lattice(int x, int y, uint32_t seed) {
  // Unsigned arithmetic wraps by definition, negative coordinates included. The 24 bits kept below
  // fit a float exactly.
  uint32_t h = static_cast<uint32_t>(x) * 374761393u + static_cast<uint32_t>(y) * 668265263u + seed * 2246822519u;
  h = (h ^ (h >> 13)) * 1274126177u;
  h ^= h >> 16;
  return static_cast<float>(h & 0xffffff) / static_cast<float>(0xffffff);
}

float PeriodicNoise(float x, float y, int period, float size, uint32_t seed) {
  float fx = x / size * static_cast<float>(period), fy = y / size * static_cast<float>(period);
  int ix = static_cast<int>(std::floor(fx)), iy = static_cast<int>(std::floor(fy));
  float tx = fx - static_cast<float>(ix), ty = fy - static_cast<float>(iy);
  // With period 8 and size 64, x = 60 lies between columns 7 and 8, and 8 wraps to 0, the column
  // that starts the next tile.
  auto wrap = [period](int v) { return ((v % period) + period) % period; };
  float a = Lattice(wrap(ix), wrap(iy), seed), b = Lattice(wrap(ix + 1), wrap(iy), seed);
  float cc = Lattice(wrap(ix), wrap(iy + 1), seed), d = Lattice(wrap(ix + 1), wrap(iy + 1), seed);
  tx = tx * tx * (3 - 2 * tx);
  ty = ty * ty * (3 - 2 * ty);
  return (a + (b - a) * tx) * (1 - ty) + (cc + (d - cc) * tx) * ty;
}

float Fbm(float x, float y, int basePeriod, float size, uint32_t seed, int octaves) {
  float sum = 0, amp = 0.5f, norm = 0;
  int p = basePeriod;
  for (int i = 0; i < octaves; ++i) {
    sum += amp * PeriodicNoise(x, y, p, size, seed + static_cast<uint32_t>(i) * 101u);
    // Dividing by the summed weights (0.9375 for four octaves) brings the result back to 0..1; at
    // least one octave is needed. Doubling the period keeps whole cells in the tile, so each
    // octave still repeats.
    norm += amp;
    amp *= 0.5f;
    p *= 2;
  }
  return sum / norm;
}

float CellNoise(float x, float y, int period, float size, uint32_t seed, float* second) {
  float cell = size / static_cast<float>(period);
  int ix = static_cast<int>(std::floor(x / cell)), iy = static_cast<int>(std::floor(y / cell));
  float best = 1e9f, next = 1e9f;
  for (int oy = -1; oy <= 1; ++oy)
    for (int ox = -1; ox <= 1; ++ox) {
      int cx = ix + ox, cy = iy + oy;
      // The hash takes the wrapped cell but the position below uses the unwrapped one, so a point
      // across the seam is the same point one tile over.
      int wx = ((cx % period) + period) % period, wy = ((cy % period) + period) % period;
      float jx = Lattice(wx, wy, seed), jy = Lattice(wx, wy, seed + 7u);
      float fx = (static_cast<float>(cx) + 0.15f + 0.7f * jx) * cell;
      float fy = (static_cast<float>(cy) + 0.15f + 0.7f * jy) * cell;
      float d = std::hypot(x - fx, y - fy);
      if (d < best) {
        next = best;
        best = d;
      } else if (d < next) {
        next = d;
      }
    }
  if (second) *second = next;
  return best;
}

SpriteAsset ToSprite(const Canvas& c, std::string name, Vec2 pivot) {
  SpriteAsset s;
  s.name = std::move(name);
  s.width = c.width();
  s.height = c.height();
  s.pixels = c.ToRgba8();
  s.pixelsPerUnit = 64;
  s.pivot = pivot;
  return s;
}

}  // namespace gb::art
