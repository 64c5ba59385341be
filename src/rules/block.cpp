/*
 * Decides what a block does when a laser strikes it and when it leaves the board. LaserHit stops
 * the beam, splits it, destroys the block or pushes it, mostly through GameFlow. OnDisable queues
 * a bomb's explosion with the map player and asks GameFlow for a tank check. The strike fields
 * gather what happened within one frame, and Update clears them for the next.
 */
#include "rules/block.hpp"

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/check.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "rules/game_flow.hpp"

namespace gb {

namespace {
constexpr int kAnimationPeriod = 10;
constexpr int kSoundStopped = 1;
constexpr int kSoundLaserPush = 12;
// Both tables are indexed by the struck side: top, bottom, right, left.
constexpr int kOppositeSide[4] = {side::kBottom, side::kTop, side::kLeft, side::kRight};
// Push direction of a struck side: top pushes down, bottom up, right side left, left side right.
constexpr Vec2i kPushDirection[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};
}  // namespace

void Block::FindReferences() {
  gameFlow = FindObjectOfType<GameFlow>();
  mapPlayer = FindObjectOfType<MapPlayer>();
  mapdata = FindObjectOfType<MapData>();
}

void Block::Start() {
  FindReferences();
  spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
  // Update divides by the number of frames, so an empty list must switch the animation off.
  if (isAnimated && animationFrames.empty()) isAnimated = false;
  if (!mapPlayer) Destroy(gameObject());
}

void Block::Update() {
  // Strikes cancel or are ignored only within a frame, so the record ends here.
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
  // Stays -1 off the map, which matches neither water nor lava below.
  int g = -1;
  if (mapdata->InBounds(currentPos.x, currentPos.y))
    g = mapdata->grounds[static_cast<std::size_t>(mapdata->Index(currentPos.x, currentPos.y))];
  Vec3i cell{currentPos.x, currentPos.y, 0};
  bool queued = false;
  if (blockIndex == block::kYellowBomb || blockIndex == block::kRedBomb) {
    // These bombs go off unless they left over liquid; one destroyed by an explosion goes off even
    // there.
    if (!ground::IsLiquid(g) || destroyedByExplosion) {
      if (mapPlayer) mapPlayer->QueueExplosion(cell, false, false);
      queued = true;
    }
  } else if (blockIndex == block::kIceBomb) {
    // An ice bomb caught in an explosion goes off on any ground. Otherwise water sets the last
    // flag, lava queues nothing, and other ground acts as an explosion would.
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
  // LaserHit has already created the effect for a block that a laser destroyed, so it is not made
  // twice.
  if (queued && !destroyedByLaser && explosionEffect && gameFlow)
    Instantiate(explosionEffect, gameObject()->position(), 0, gameFlow->gameObject());
  // Set for ordinary blocks too. Being a flag, it lets all blocks that leave before the next
  // GameFlow update share one check.
  if (gameFlow) gameFlow->queuedTankCheck = true;
}

void Block::DeactivateBomb() {
  // Has to be set first, because OnDisable returns early on it and so queues no explosion.
  deactivated = true;
  DeactivateObject();
}

// Child 0 is the armour and children 1 to 4 are the cannons for x, y, z and w. An index of -1
// hides the armour, and one out of range leaves its picture alone. Cannons are only switched on,
// never off.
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

// Frames come in groups of four: the body, then child 0, then child 1. Rotation 2 therefore uses
// frames 2, 6 and 10. Bots change only the body, and a missing frame gives sprite 0.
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

void Block::LaserHit(int direction, int colorIndex) {
  if (!gameFlow) FindReferences();
  if (!gameFlow || !GB_CHECK(direction >= 0 && direction <= 3, "a beam strikes one of four sides")) return;
  // A block that is immovable yet destroyable passes this test and is destroyed below.
  if (immovable && !destroyable) {
    gameFlow->PlaySound(kSoundStopped);
    return;
  }
  currentPos = RoundToCell(gameObject()->position());
  if (laserHits > 0) {
    // Struck again in the same frame: from the opposite side the two beams
    // cancel out; either way nothing else happens.
    if (previousDirection == kOppositeSide[direction]) gameFlow->CancelLatestPush();
    return;
  }
  // Struck on a closed side, a splitter goes on as an ordinary block and may be destroyed or
  // pushed.
  if (isSplitter && splitDirections[static_cast<std::size_t>(direction)]) {
    if (laserSplit) return;
    // Set before firing, as a beam can come back to this splitter while it is still being traced;
    // without it two splitters could feed each other endlessly.
    laserSplit = true;
    // A new beam leaves through every other open side, each traced whole
    // before the next one starts.
    static constexpr int kOutgoing[4] = {dir::kUp, dir::kDown, dir::kRight, dir::kLeft};
    for (int s = 0; s < 4; ++s)
      if (s != direction && splitDirections[static_cast<std::size_t>(s)])
        gameFlow->FireLaser(currentPos, kOutgoing[s], colorIndex);
    if (!spriteRenderer) spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
    if (spriteRenderer && colorIndex >= 0 && static_cast<std::size_t>(colorIndex) < specialFrames.size())
      spriteRenderer->sprite = specialFrames[static_cast<std::size_t>(colorIndex)];
    // An animated splitter shows the coloured picture for 30 updates, counting from -20 up to 10,
    // before its animation goes on.
    frameCounter = -20;
    return;
  }
  previousDirection = direction;
  ++laserHits;
  if (destroyable) {
    destroyedByLaser = true;
    if (explosionEffect) Instantiate(explosionEffect, gameObject()->position(), 0, gameFlow->gameObject());
    if (!block::IsBomb(blockIndex) && !cr_running && mapPlayer && mapPlayer->effects)
      mapPlayer->effects->Destroyed(currentPos, Impact::Block, blockIndex);
    DeactivateObject();
    return;
  }
  // PushBlock first looks one cell past its starting point, so it starts one cell back. A block at
  // (3, 2) struck on the left has d = (1, 0): the start is (2, 2) and the first cell looked at is
  // (3, 2). The beam goes on only if the push succeeds, but the sound plays either way.
  const Vec2i d = kPushDirection[direction];
  if (gameFlow->PushBlock(currentPos - d, d)) gameFlow->SpawnLaser(currentPos, d, colorIndex);
  gameFlow->PlaySound(kSoundLaserPush);
}

void Block::RemapReferences(const ReferenceMap& m) { m.Fix(spriteRenderer); }

}  // namespace gb
