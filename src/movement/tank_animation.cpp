/*
 * Picks sprites by facing and frame number. Start draws the first pose, Turn redraws for a new
 * facing, and Update steps the cannon through its idle frames. FiringAnimation shares the two
 * counters with Update, so a shot interrupts the idle cycle without a separate state.
 */
#include "movement/tank_animation.hpp"

#include "engine/sprite_renderer.hpp"

namespace gb {

namespace {
constexpr int kIdleFrames = 6;   // frames 0 to 5
constexpr int kFiringFrame = 6;
constexpr int kIdlePeriod = 5;
constexpr int kFiringHold = -15;  // the firing frame stays 20 frames in all

// An index outside the list gives sprite id 0, so a short or empty list is never read past its
// end.
SpriteId At(const std::vector<SpriteId>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : 0;
}
}  // namespace

const std::vector<SpriteId>& TankAnimation::CannonSet(int d) const {
  switch (d) {
    case 0: return sprites->cannonSpritesDown;
    case 1: return sprites->cannonSpritesUp;
    case 2: return sprites->cannonSpritesRight;
    default: return sprites->cannonSpritesLeft;
  }
}

const std::vector<SpriteId>& TankAnimation::TreadSet(int d) const {
  switch (d) {
    case 0: return sprites->treadSpritesDown;
    case 1: return sprites->treadSpritesUp;
    case 2: return sprites->treadSpritesRight;
    default: return sprites->treadSpritesLeft;
  }
}

void TankAnimation::ShowCannon(int frame) { cannon->sprite = At(CannonSet(facingRotation), frame); }
void TankAnimation::ShowTread() { tread->sprite = At(TreadSet(facingRotation), 0); }

void TankAnimation::Start() {
  noBody = body == nullptr;
  noCannon = cannon == nullptr;
  noTread = tread == nullptr;
  if (noBody) return;
  body->sprite = At(sprites->bodySprites, facingRotation);
  if (noCannon || noTread) return;
  ShowCannon(0);
  ShowTread();
}

void TankAnimation::Turn(int direction) {
  // Turning to the current facing draws nothing, so the first picture has to come from Start.
  if (direction == facingRotation) return;
  facingRotation = direction;
  if (!body) return;
  body->sprite = At(sprites->bodySprites, direction);
  if (!cannon || !tread) return;
  ShowCannon(spriteCounter);
  ShowTread();
}

void TankAnimation::FiringAnimation() {
  if (cannon) ShowCannon(kFiringFrame);
  // Keeping 6 here lets a Turn during the shot redraw the firing frame in the new direction. When
  // the hold ends, Update raises it to 7, which wraps to idle frame 0.
  spriteCounter = kFiringFrame;
  frameCounter = kFiringHold;
}

void TankAnimation::Update() {
  if (!cannon) return;
  if (++frameCounter < kIdlePeriod) return;
  frameCounter = 0;
  if (++spriteCounter >= kIdleFrames) spriteCounter = 0;
  ShowCannon(spriteCounter);
}

void TankAnimation::RemapReferences(const ReferenceMap& m) {
  m.Fix(body);
  m.Fix(cannon);
  m.Fix(tread);
}

}  // namespace gb
