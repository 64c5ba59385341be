#pragma once
// A block: ordinary blocks, splitters, bombs, wrecks and frozen tanks and
// turrets. What it does lies in the flags of its template.

#include <array>
#include <vector>

#include "board/board_object.hpp"
#include "engine/assets.hpp"
#include "engine/math.hpp"

namespace gb {

class SpriteRenderer;
class GameFlow;
class MapPlayer;
class MapData;

class Block : public ComponentBase<Block, BoardObject> {
 public:
  bool immovable = false;
  bool destroyable = false;
  bool heavy = false;
  bool floating = false;
  bool bridge = false;
  int blockIndex = 0;
  bool isAnimated = false;
  bool isSplitter = false;
  bool isFrozenTank = false;
  std::array<bool, 4> splitDirections{};  // by side: 0 top, 1 bottom, 2 right, 3 left
  std::vector<SpriteId> animationFrames;
  std::vector<SpriteId> specialFrames;  // a splitter's picture per colour index
  GameObject* explosionEffect = nullptr;
  bool destroyedByLaser = false;
  bool destroyedByExplosion = false;

  SpriteRenderer* spriteRenderer = nullptr;
  GameFlow* gameFlow = nullptr;
  MapPlayer* mapPlayer = nullptr;
  MapData* mapdata = nullptr;
  Vec2i currentPos{};
  int laserHits = 0;
  bool laserSplit = false;
  int previousDirection = -1;
  int frameCounter = 0;
  int spriteCounter = 0;
  bool deactivated = false;

  void Start() override;
  void Update() override;
  void OnDisable() override;

  // The bomb leaves without exploding (the board replaces it).
  void DeactivateBomb();
  void SetTurretArmorSprite(int spriteIndex, bool configureCannon, Vec4 modules);
  void SetFrozenTankRotation(int rotation, bool isBot);
  // A laser strikes side `direction` (0 top, 1 bottom, 2 right, 3 left).
  void LaserHit(int direction, int colorIndex);

  void RemapReferences(const ReferenceMap& m) override;

 private:
  void FindReferences();

 public:
  bool operator==(const Block&) const = default;
};

}  // namespace gb
