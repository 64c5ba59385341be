#include "rules/block.hpp"

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "rules/game_flow.hpp"

namespace gb {

namespace {
constexpr int kAnimationPeriod = 10;
}

void Block::FindReferences() {
  gameFlow = FindObjectOfType<GameFlow>();
  mapPlayer = FindObjectOfType<MapPlayer>();
  mapdata = FindObjectOfType<MapData>();
}

void Block::Start() {
  FindReferences();
  spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
  if (isAnimated && animationFrames.empty()) isAnimated = false;
  if (!mapPlayer) Destroy(gameObject());
}

void Block::Update() {
  if (laserHits > 0) {
    previousDirection = -1;
    laserHits = 0;
  }
  laserSplit = false;
  if (!isAnimated) return;
  if (++frameCounter < kAnimationPeriod) return;
  frameCounter = 0;
  spriteCounter = (spriteCounter + 1) % static_cast<int>(animationFrames.size());
  if (spriteRenderer) spriteRenderer->sprite = animationFrames[static_cast<std::size_t>(spriteCounter)];
}

void Block::OnDisable() {
  NoteDisabled();
  if (deactivated || (mapPlayer && mapPlayer->dontValidate)) return;
  currentPos = RoundToCell(gameObject()->position());
  if (!mapdata) FindReferences();
  if (!mapdata) return;
  int g = -1;
  if (mapdata->InBounds(currentPos.x, currentPos.y))
    g = mapdata->grounds[static_cast<std::size_t>(mapdata->Index(currentPos.x, currentPos.y))];
  Vec3i cell{currentPos.x, currentPos.y, 0};
  bool queued = false;
  if (blockIndex == block::kYellowBomb || blockIndex == block::kRedBomb) {
    if (!ground::IsLiquid(g) || destroyedByExplosion) {
      if (mapPlayer) mapPlayer->QueueExplosion(cell, false, false);
      queued = true;
    }
  } else if (blockIndex == block::kIceBomb) {
    if (destroyedByExplosion) {
      if (mapPlayer) mapPlayer->QueueExplosion(cell, true, false);
      queued = true;
    } else if (g == ground::kWater) {
      if (mapPlayer) mapPlayer->QueueExplosion(cell, true, true);
      queued = true;
    } else if (g != ground::kLava) {
      if (mapPlayer) mapPlayer->QueueExplosion(cell, true, false);
      queued = true;
    }
  }
  if (queued && !destroyedByLaser && explosionEffect && gameFlow)
    Instantiate(explosionEffect, gameObject()->position(), 0, gameFlow->gameObject());
  if (gameFlow) gameFlow->queuedTankCheck = true;
}

void Block::DeactivateBomb() {
  deactivated = true;
  DeactivateObject();
}

void Block::SetTurretArmorSprite(int spriteIndex, bool configureCannon, Vec4 modules) {
  GameObject* armor = gameObject()->GetChild(0);
  if (armor) {
    if (spriteIndex == -1) {
      armor->SetActive(false);
    } else if (auto* r = armor->GetComponent<SpriteRenderer>();
               r && spriteIndex >= 0 && static_cast<std::size_t>(spriteIndex) < animationFrames.size()) {
      r->sprite = animationFrames[static_cast<std::size_t>(spriteIndex)];
    }
  }
  if (!configureCannon) return;
  const float m[4] = {modules.x, modules.y, modules.z, modules.w};
  for (int i = 0; i < 4; ++i)
    if (m[i] == 1)
      if (GameObject* c = gameObject()->GetChild(static_cast<std::size_t>(i + 1))) c->SetActive(true);
}

void Block::SetFrozenTankRotation(int rotation, bool isBot) {
  if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
  auto frame = [&](int i) -> SpriteId {
    return i >= 0 && static_cast<std::size_t>(i) < animationFrames.size() ? animationFrames[static_cast<std::size_t>(i)]
                                                                           : 0;
  };
  if (spriteRenderer) spriteRenderer->sprite = frame(rotation);
  if (isBot) return;
  for (int part = 0; part < 2; ++part)
    if (GameObject* c = gameObject()->GetChild(static_cast<std::size_t>(part)))
      if (auto* r = c->GetComponent<SpriteRenderer>()) r->sprite = frame(rotation + 4 * (part + 1));
}

// Seam for the hit rules: what a laser does to a block.
void Block::LaserHit(int, int) {}

void Block::RemapReferences(const ReferenceMap& m) { m.Fix(spriteRenderer); }

}  // namespace gb
