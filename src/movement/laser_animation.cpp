/*
 * Start finds the two layers on the object and its first child and notes their alphas. Update then
 * counts the duration down, lowers the alphas and calls End, which either hides the object or
 * destroys it. ShowAgain puts a hidden one back in the state Start would leave, using a Look read
 * from the template, and Begun holds Update back for the rest of that frame.
 */
#include "movement/laser_animation.hpp"

#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_batch.hpp"
#include "engine/sprite_renderer.hpp"

namespace gb {

namespace {

// A layer that has neither sprite nor batch gives 0, so it counts as already faded and does not
// delay End.
float Alpha(const SpriteRenderer* sprite, const SpriteBatch* batch) {
  return sprite ? sprite->color.a : batch ? batch->color.a : 0;
}

}  // namespace

void LaserAnimation::Start() {
  additiveLaser = gameObject()->GetComponent<SpriteRenderer>();
  additiveBeam = gameObject()->GetComponent<SpriteBatch>();
  GameObject* soft = gameObject()->GetChild(0);
  translucentLaser = soft ? soft->GetComponent<SpriteRenderer>() : nullptr;
  translucentBeam = soft ? soft->GetComponent<SpriteBatch>() : nullptr;
  if (duration < 2) duration = 2;
  alpha1 = Alpha(additiveLaser, additiveBeam);
  alpha2 = Alpha(translucentLaser, translucentBeam);
}

void LaserAnimation::SetColours(Color bright, Color soft) {
  if (additiveLaser) additiveLaser->color = bright;
  if (additiveBeam) additiveBeam->color = bright;
  if (translucentLaser) translucentLaser->color = soft;
  if (translucentBeam) translucentBeam->color = soft;
}

LaserAnimation::Look LaserAnimation::Look::Of(const GameObject& original) {
  Look look;
  if (const LaserAnimation* a = original.GetComponent<LaserAnimation>()) {
    look.duration = a->duration;
    look.fadeEffect = a->fadeEffect;
    look.fadeoutSpeed = a->fadeoutSpeed;
  }
  // The layers Start finds on a copy.
  if (const SpriteRenderer* bright = original.GetComponent<SpriteRenderer>()) look.bright = bright->color;
  if (const GameObject* soft = original.GetChild(0))
    if (const SpriteRenderer* r = soft->GetComponent<SpriteRenderer>()) look.soft = r->color;
  return look;
}

// Start must have run before this, because the colours and alphas go through the layer pointers it
// found.
void LaserAnimation::ShowAgain(const Look& look, Vec3 position, float rotation) {
  // What Start does on a new copy, on the layers it found at the first.
  duration = look.duration < 2 ? 2 : look.duration;
  fadeEffect = look.fadeEffect;
  fadeoutSpeed = look.fadeoutSpeed;
  SetColours(look.bright, look.soft);
  alpha1 = Alpha(additiveLaser, additiveBeam);
  alpha2 = Alpha(translucentLaser, translucentBeam);
  if (additiveBeam) additiveBeam->pieces.clear();
  if (translucentBeam) translucentBeam->pieces.clear();
  shownAgainAt = engine().frameCount();
  GameObject* o = gameObject();
  o->SetPosition(position);
  o->SetRotation(rotation);
  o->SetActive(true);
  scene().RenewDrawOrder(o);
}

bool LaserAnimation::Begun() const { return started() && shownAgainAt != engine().frameCount(); }

void LaserAnimation::End() {
  // Both conditions are needed: a reusable object without a parent is still destroyed.
  if (reusable && gameObject()->parent()) {
    gameObject()->SetActive(false);
    // A hidden beam holds no pieces (saved boards copy it as it is); it
    // keeps their room for the next.
    if (additiveBeam) additiveBeam->pieces.clear();
    if (translucentBeam) translucentBeam->pieces.clear();
  } else {
    Destroy(gameObject());
  }
}

void LaserAnimation::Update() {
  // Shown again during this frame: a new copy would not update before the next.
  if (!Begun()) return;
  if (duration >= 1) {
    --duration;
    return;
  }
  if (!fadeEffect) {
    End();
    return;
  }
  // The alpha may dip below zero for one update before it is set to exactly 0, which the equality
  // test below relies on. From 1 in steps of 0.08, the thirteenth leaves about -0.04 and the
  // fourteenth gives 0.
  if (alpha1 > 0)
    alpha1 -= fadeoutSpeed;
  else
    alpha1 = 0;
  if (alpha2 > 0)
    alpha2 -= fadeoutSpeed / 2;
  else
    alpha2 = 0;
  // Fading overwrites the tint with white, which is why ShowAgain has to restore both colours and
  // not just the alphas.
  SetColours(Color(1, 1, 1, alpha1), Color(1, 1, 1, alpha2));
  if (alpha1 == 0 && alpha2 == 0) End();
}

void LaserAnimation::RemapReferences(const ReferenceMap& m) {
  m.Fix(additiveLaser);
  m.Fix(translucentLaser);
  m.Fix(additiveBeam);
  m.Fix(translucentBeam);
}

}  // namespace gb
