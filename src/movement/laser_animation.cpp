#include "movement/laser_animation.hpp"

#include "engine/game_object.hpp"
#include "engine/sprite_renderer.hpp"

namespace gb {

void LaserAnimation::Start() {
  additiveLaser = gameObject()->GetComponent<SpriteRenderer>();
  GameObject* soft = gameObject()->GetChild(0);
  translucentLaser = soft ? soft->GetComponent<SpriteRenderer>() : nullptr;
  if (duration < 2) duration = 2;
  alpha1 = additiveLaser ? additiveLaser->color.a : 0;
  alpha2 = translucentLaser ? translucentLaser->color.a : 0;
}

void LaserAnimation::Update() {
  if (duration >= 1) {
    --duration;
    return;
  }
  if (!fadeEffect) {
    Destroy(gameObject());
    return;
  }
  if (alpha1 > 0)
    alpha1 -= fadeoutSpeed;
  else
    alpha1 = 0;
  if (alpha2 > 0)
    alpha2 -= fadeoutSpeed / 2;
  else
    alpha2 = 0;
  if (additiveLaser) additiveLaser->color = Color(1, 1, 1, alpha1);
  if (translucentLaser) translucentLaser->color = Color(1, 1, 1, alpha2);
  if (alpha1 == 0 && alpha2 == 0) Destroy(gameObject());
}

void LaserAnimation::RemapReferences(const ReferenceMap& m) {
  m.Fix(additiveLaser);
  m.Fix(translucentLaser);
}

}  // namespace gb
