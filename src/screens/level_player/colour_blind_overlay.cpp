/*
 * Redraws the marks from scratch on every update by searching the scene for tanks, turrets,
 * beacons, blocks and beams. Sprites and beam batches come from two pools that only grow; used_
 * and beamsUsed_ start at zero, rise as Next and NextBeam hand out entries, and at the end
 * everything beyond them is switched off. Until the next update, mark and beamMarks expose just
 * the entries in use.
 */
#include "screens/level_player/colour_blind_overlay.hpp"

#include <algorithm>

#include "data/codes.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_batch.hpp"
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

// Adds an object only when every pooled one is taken, so creation stops once the busiest frame has
// passed. Sprite, order and place still hold old values, and the caller must set them.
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

// Null beyond the marks of the last update, even where the pool holds more.
const SpriteRenderer* ColourBlindOverlay::mark(int i) const {
  return i >= 0 && i < used_ ? pool_[static_cast<std::size_t>(i)] : nullptr;
}

SpriteBatch* ColourBlindOverlay::NextBeam() {
  if (beamsUsed_ == static_cast<int>(beamPool_.size())) {
    GameObject* o = scene().CreateObject("Colour-blind beam marks", gameObject());
    beamPool_.push_back(o->AddComponent<SpriteBatch>(kBeamOrder));
  }
  SpriteBatch* b = beamPool_[static_cast<std::size_t>(beamsUsed_++)];
  b->gameObject()->SetActive(true);
  // The batch still holds the pieces of the beam it served before.
  b->pieces.clear();
  return b;
}

const SpriteBatch* ColourBlindOverlay::beamMarks(int i) const {
  return i >= 0 && i < beamsUsed_ ? beamPool_[static_cast<std::size_t>(i)] : nullptr;
}

void ColourBlindOverlay::Update() {
  used_ = 0;
  auto put = [this](SpriteId sprite, const GameObject* over, Vec2 offset, int order = kMarkOrder) {
    // Sprite 0 means no mark, and returning before Next leaves the pool untouched.
    if (!sprite) return;
    SpriteRenderer* r = Next();
    r->sprite = sprite;
    r->sortingOrder = order;
    const Vec3 p = over->position();
    r->gameObject()->SetPosition({p.x + offset.x, p.y + offset.y, p.z});
    // Marks stay upright however the object beneath is turned.
    r->gameObject()->SetRotation(0);
  };
  const Vec2 topRight{kCorner, kCorner}, bottomLeft{-kCorner, -kCorner};
  for (TankAI* t : scene().FindObjectsOfType<TankAI>())
    put(t->isEnemy ? marks.enemy : marks.friendly, t->gameObject(), topRight);
  // A turret on neither side gets no mark.
  for (TurretModuleSet* t : scene().FindObjectsOfType<TurretModuleSet>())
    if (t->gameTurret && (t->isEnemy || t->isFriendly))
      put(t->isEnemy ? marks.enemy : marks.friendly, t->gameObject(), topRight);
  // Team and state sit in opposite corners so that both can be read. The state mark is tried for
  // every beacon, the team mark only for one that has a team.
  for (Beacon* b : scene().FindObjectsOfType<Beacon>()) {
    if (b->enemy || b->friendly) put(b->enemy ? marks.enemy : marks.friendly, b->gameObject(), topRight);
    put(b->deactivated ? marks.beaconOff : marks.beaconOn, b->gameObject(), bottomLeft);
  }
  for (Block* b : scene().FindObjectsOfType<Block>()) {
    const int code = b->blockIndex;
    // Blocks other than these three bombs give 0, which put drops.
    const SpriteId s = code == block::kRedBomb      ? marks.redBomb
                       : code == block::kYellowBomb ? marks.yellowBomb
                       : code == block::kIceBomb    ? marks.iceBomb
                                                    : 0;
    put(s, b->gameObject(), {0, 0});
  }
  // In the order the beams draw: a beam shown again draws over older ones.
  auto drawOrder = [](const LaserAnimation* l) -> uint64_t {
    // A beam with neither renderer sorts as 0 and is skipped further down.
    return l->additiveBeam ? l->additiveBeam->sequence() : l->additiveLaser ? l->additiveLaser->sequence() : 0;
  };
  std::vector<LaserAnimation*> shown = scene().FindObjectsOfType<LaserAnimation>();
  std::stable_sort(shown.begin(), shown.end(),
                   [&](const LaserAnimation* a, const LaserAnimation* b) { return drawOrder(a) < drawOrder(b); });
  beamsUsed_ = 0;
  // The index ties the two sets together: beam picture i, full or half, takes pattern i of the
  // same kind. An unknown picture gets none.
  auto patternOf = [this](SpriteId sprite) -> SpriteId {
    for (std::size_t i = 0; i < 3; ++i) {
      if (sprite == beams.full[i]) return marks.full[i];
      if (sprite == beams.half[i]) return marks.half[i];
    }
    return 0;
  };
  for (LaserAnimation* l : shown) {
    if (!l->Begun() || (!l->additiveBeam && !l->additiveLaser)) continue;
    // A batch is taken only at the first piece that has a pattern, so a beam without any uses
    // none.
    SpriteBatch* out = nullptr;
    // Within this loop this hides the outer put, which places single sprites.
    auto put = [&](SpriteId sprite, Vec2 at, float rotation) {
      const SpriteId pattern = patternOf(sprite);
      if (!pattern) return;
      if (!out) out = NextBeam();
      out->pieces.push_back({pattern, at, rotation});
    };
    // A single segment is a beam of one piece at its object's place.
    if (l->additiveBeam)
      for (const SpriteBatch::Piece& p : l->additiveBeam->pieces) put(p.sprite, p.position, p.rotation);
    else
      put(l->additiveLaser->sprite, {0, 0}, 0);
    if (!out) continue;
    const GameObject* o = l->gameObject();
    // The beam's own alpha is copied, so the pattern fades along with it.
    out->color = Color(1, 1, 1, l->additiveBeam ? l->additiveBeam->color.a : l->additiveLaser->color.a);
    // Pieces keep the beam's local coordinates, so the batch needs the same position, rotation and
    // scale to lie over it.
    out->gameObject()->SetPosition(o->position());
    out->gameObject()->SetRotation(o->rotation());
    out->gameObject()->SetLocalScale(o->localScale());
  }
  // Without these two loops, marks of things that have gone would stay on the board.
  for (std::size_t i = static_cast<std::size_t>(beamsUsed_); i < beamPool_.size(); ++i)
    beamPool_[i]->gameObject()->SetActive(false);
  for (std::size_t i = static_cast<std::size_t>(used_); i < pool_.size(); ++i) pool_[i]->gameObject()->SetActive(false);
}

}  // namespace gb
