/*
 * Adds a fixed step to the x and y scale on each Update, hides the sprite once the limit is passed
 * and destroys the object one Update later.
 */
#include "movement/explosion_effect.hpp"

#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "rules/game_flow.hpp"

namespace gb {

void ExplosionEffect::Start() {
  spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
  gameFlow = FindObjectOfType<GameFlow>();
  if (gameFlow) gameFlow->PlaySound(soundIndex);
}

void ExplosionEffect::Update() {
  if (finished) {
    Destroy(gameObject());
    return;
  }
  Vec3 s = gameObject()->localScale();
  gameObject()->SetLocalScale({s.x + speed, s.y + speed, s.z});
  // Only x is tested: from scale 1, a step of 0.01 passes 2 after about a hundred updates.
  if (gameObject()->localScale().x > maxScale) {
    finished = true;
    if (spriteRenderer) spriteRenderer->SetEnabled(false);
  }
}

void ExplosionEffect::RemapReferences(const ReferenceMap& m) {
  m.Fix(spriteRenderer);
  m.Fix(gameFlow);
}

}  // namespace gb
