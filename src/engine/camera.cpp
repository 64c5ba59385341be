/*
 * Converts between world units and screen pixels, flipping y because screen y grows downward.
 */
#include "engine/camera.hpp"

#include "engine/game_object.hpp"

namespace gb {

Vec2 Camera::WorldToScreen(Vec2 world, Vec2 screen) const {
  Vec2 c = gameObject()->position().xy();
  // With orthographicSize 5 and a screen 1000 pixels high, 1000 / 10 gives 100 pixels per unit.
  float ppu = screen.y / (2 * orthographicSize);
  return {screen.x * 0.5f + (world.x - c.x) * ppu, screen.y * 0.5f - (world.y - c.y) * ppu};
}

Vec2 Camera::ScreenToWorld(Vec2 s, Vec2 screen) const {
  Vec2 c = gameObject()->position().xy();
  float upp = UnitsPerPixel(screen);
  return {c.x + (s.x - screen.x * 0.5f) * upp, c.y - (s.y - screen.y * 0.5f) * upp};
}

}  // namespace gb
