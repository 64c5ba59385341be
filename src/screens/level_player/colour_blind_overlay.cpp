#include "screens/level_player/colour_blind_overlay.hpp"

#include <algorithm>

#include "data/codes.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "movement/laser_animation.hpp"
#include "rules/beacon.hpp"
#include "rules/block.hpp"
#include "rules/tank_ai.hpp"
#include "rules/turret_module_set.hpp"

namespace gb {

namespace {
constexpr int kMarkOrder = 16;  // over every board sprite
constexpr int kBeamOrder = 15;  // over the beams' bright cores
constexpr float kCorner = 0.3f;
}  // namespace

SpriteRenderer* ColourBlindOverlay::Next() {
  if (used_ == static_cast<int>(pool_.size())) {
    GameObject* o = scene().CreateObject("Colour-blind mark", gameObject());
    pool_.push_back(o->AddComponent<SpriteRenderer>());
  }
  SpriteRenderer* r = pool_[static_cast<std::size_t>(used_++)];
  r->gameObject()->SetActive(true);
  r->color = Color::White();
  return r;
}

const SpriteRenderer* ColourBlindOverlay::mark(int i) const {
  return i >= 0 && i < used_ ? pool_[static_cast<std::size_t>(i)] : nullptr;
}

void ColourBlindOverlay::Update() {
  used_ = 0;
  auto put = [this](SpriteId sprite, const GameObject* over, Vec2 offset, int order = kMarkOrder) {
    if (!sprite) return;
    SpriteRenderer* r = Next();
    r->sprite = sprite;
    r->sortingOrder = order;
    const Vec3 p = over->position();
    r->gameObject()->SetPosition({p.x + offset.x, p.y + offset.y, p.z});
    r->gameObject()->SetRotation(0);
  };
  const Vec2 topRight{kCorner, kCorner}, bottomLeft{-kCorner, -kCorner};
  for (TankAI* t : scene().FindObjectsOfType<TankAI>())
    put(t->isEnemy ? marks.enemy : marks.friendly, t->gameObject(), topRight);
  for (TurretModuleSet* t : scene().FindObjectsOfType<TurretModuleSet>())
    if (t->gameTurret && (t->isEnemy || t->isFriendly))
      put(t->isEnemy ? marks.enemy : marks.friendly, t->gameObject(), topRight);
  for (Beacon* b : scene().FindObjectsOfType<Beacon>()) {
    if (b->enemy || b->friendly) put(b->enemy ? marks.enemy : marks.friendly, b->gameObject(), topRight);
    put(b->deactivated ? marks.beaconOff : marks.beaconOn, b->gameObject(), bottomLeft);
  }
  for (Block* b : scene().FindObjectsOfType<Block>()) {
    const int code = b->blockIndex;
    const SpriteId s = code == block::kRedBomb      ? marks.redBomb
                       : code == block::kYellowBomb ? marks.yellowBomb
                       : code == block::kIceBomb    ? marks.iceBomb
                                                    : 0;
    put(s, b->gameObject(), {0, 0});
  }
  // In the order the beams draw: a segment shown again draws over older ones.
  std::vector<LaserAnimation*> segments = scene().FindObjectsOfType<LaserAnimation>();
  std::stable_sort(segments.begin(), segments.end(), [](const LaserAnimation* a, const LaserAnimation* b) {
    const uint64_t sa = a->additiveLaser ? a->additiveLaser->sequence() : 0;
    const uint64_t sb = b->additiveLaser ? b->additiveLaser->sequence() : 0;
    return sa < sb;
  });
  for (LaserAnimation* l : segments) {
    const SpriteRenderer* beam = l->additiveLaser;
    if (!beam || !l->Begun()) continue;
    SpriteId pattern = 0;
    for (std::size_t i = 0; i < 3; ++i) {
      if (beam->sprite == beams.full[i]) pattern = marks.full[i];
      if (beam->sprite == beams.half[i]) pattern = marks.half[i];
    }
    if (!pattern) continue;
    SpriteRenderer* r = Next();
    r->sprite = pattern;
    r->sortingOrder = kBeamOrder;
    r->color = Color(1, 1, 1, beam->color.a);
    const GameObject* o = beam->gameObject();
    r->gameObject()->SetPosition(o->position());
    r->gameObject()->SetRotation(o->rotation());
    r->gameObject()->SetLocalScale(o->localScale());
  }
  for (std::size_t i = static_cast<std::size_t>(used_); i < pool_.size(); ++i) pool_[i]->gameObject()->SetActive(false);
}

}  // namespace gb
