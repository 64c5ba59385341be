/*
 * Fills four slots from one right-facing arrow, turned by quarter turns, and draws only the
 * pictures that the assets do not already hold by name.
 */
#include "art/hint_arrow.hpp"

#include <string>

#include "art/raster.hpp"

namespace gb::art {

namespace {
constexpr int kSize = 64;  // a cell
}  // namespace

std::array<SpriteId, 4> HintArrowsFor(Assets& a) {
  // Drawn facing right, then turned: right 0, up 1, left 2, down 3 quarter
  // turns counter-clockwise.
  const Sdf right = Union(Box(24, 32, 14, 7, 2), Polygon({34, 12, 58, 32, 34, 52}));
  // Indexed by direction code: code 0 is down, which takes 3 turns. kNames must keep the same
  // order.
  constexpr int kTurns[4] = {3, 1, 0, 2};
  constexpr const char* kNames[4] = {"hint/arrow-down", "hint/arrow-up", "hint/arrow-right", "hint/arrow-left"};
  std::array<SpriteId, 4> out{};
  for (std::size_t d = 0; d < 4; ++d) {
    if ((out[d] = a.FindSprite(kNames[d]))) continue;
    Canvas c(kSize, kSize);
    Style s;
    s.fill = Hex(0xffd23c);
    s.outline = Hex(0x1a1208);
    s.outlineWidth = 3;
    s.shadow = 2;
    Paint(c, Turn(right, kTurns[d], kSize / 2.f, kSize / 2.f), s);
    out[d] = a.AddSprite(ToSprite(c, kNames[d]));
  }
  return out;
}

}  // namespace gb::art
