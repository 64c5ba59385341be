#pragma once
// Small value types shared by the engine and the game: vectors, colours, rectangles.

#include <cmath>
#include <cstdint>

namespace gb {

struct Vec2 {
  float x = 0, y = 0;
  constexpr Vec2() = default;
  constexpr Vec2(float x_, float y_) : x(x_), y(y_) {}
  constexpr Vec2 operator+(Vec2 o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2 operator-(Vec2 o) const { return {x - o.x, y - o.y}; }
  constexpr Vec2 operator*(float s) const { return {x * s, y * s}; }
  constexpr Vec2 operator*(Vec2 o) const { return {x * o.x, y * o.y}; }
  constexpr bool operator==(const Vec2&) const = default;
};

struct Vec3 {
  float x = 0, y = 0, z = 0;
  constexpr Vec3() = default;
  constexpr Vec3(float x_, float y_, float z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr Vec3 operator+(Vec3 o) const { return {x + o.x, y + o.y, z + o.z}; }
  constexpr Vec3 operator-(Vec3 o) const { return {x - o.x, y - o.y, z - o.z}; }
  constexpr Vec3 operator*(float s) const { return {x * s, y * s, z * s}; }
  constexpr bool operator==(const Vec3&) const = default;
  constexpr Vec2 xy() const { return {x, y}; }
};

// A four-float vector; the turret module vectors use x up, y right, z down, w left.
struct Vec4 {
  float x = 0, y = 0, z = 0, w = 0;
  constexpr bool operator==(const Vec4&) const = default;
};

struct Vec2i {
  int x = 0, y = 0;
  constexpr Vec2i() = default;
  constexpr Vec2i(int x_, int y_) : x(x_), y(y_) {}
  constexpr Vec2i operator+(Vec2i o) const { return {x + o.x, y + o.y}; }
  constexpr Vec2i operator-(Vec2i o) const { return {x - o.x, y - o.y}; }
  constexpr bool operator==(const Vec2i&) const = default;
};

// Cells are also stored as (x, y, 0) triples where the rules say so.
struct Vec3i {
  int x = 0, y = 0, z = 0;
  constexpr Vec3i() = default;
  constexpr Vec3i(int x_, int y_, int z_ = 0) : x(x_), y(y_), z(z_) {}
  constexpr bool operator==(const Vec3i&) const = default;
  constexpr Vec2i xy() const { return {x, y}; }
};

// The cell an object stands on: its position rounded to the nearest integers
// (halves away from zero, as the board's round-to-nearest does for positions
// that are always whole numbers in practice).
// Rounds half away from zero, as std::lround does, without a library call:
// the fraction left after truncating is exact in floating point.
inline int RoundHalfAway(float v) {
  int i = static_cast<int>(v);
  const float fraction = v - static_cast<float>(i);
  if (fraction >= 0.5f)
    ++i;
  else if (fraction <= -0.5f)
    --i;
  return i;
}

inline Vec2i RoundToCell(Vec3 p) { return {RoundHalfAway(p.x), RoundHalfAway(p.y)}; }

struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float r_, float g_, float b_, float a_ = 1) : r(r_), g(g_), b(b_), a(a_) {}
  constexpr bool operator==(const Color&) const = default;
  static constexpr Color White() { return {1, 1, 1, 1}; }
  static constexpr Color Black() { return {0, 0, 0, 1}; }
  static constexpr Color Clear() { return {0, 0, 0, 0}; }
  // The engine's standard yellow.
  static constexpr Color Yellow() { return {1, 0.922f, 0.016f, 1}; }
};

// Axis-aligned rectangle, y growing upward (canvas and world alike).
struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
  constexpr bool Contains(Vec2 p) const { return p.x >= x && p.x < x + w && p.y >= y && p.y < y + h; }
  constexpr Vec2 min() const { return {x, y}; }
  constexpr Vec2 max() const { return {x + w, y + h}; }
  constexpr Vec2 center() const { return {x + w * 0.5f, y + h * 0.5f}; }
  constexpr bool operator==(const Rect&) const = default;
  Rect Intersect(const Rect& o) const {
    float x0 = std::fmax(x, o.x), y0 = std::fmax(y, o.y);
    float x1 = std::fmin(x + w, o.x + o.w), y1 = std::fmin(y + h, o.y + o.h);
    return {x0, y0, std::fmax(0.f, x1 - x0), std::fmax(0.f, y1 - y0)};
  }
};

}  // namespace gb
