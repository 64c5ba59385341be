#pragma once
// A turret: up to four modules around a heavy body, one per side (x up,
// y right, z down, w left; 1 a cannon, 2 armour, anything else bare).
// Children 0 to 3 are the up, right, down and left cannons (each with a
// TurretCannon), child 4 shows the armour picture; the editor's picture has
// children 5 (two adjacent armoured sides), 6 (two opposite) and 7 (one).

#include <vector>

#include "board/board_object.hpp"
#include "engine/assets.hpp"
#include "engine/math.hpp"
#include "rules/turret_cannon.hpp"

namespace gb {

class SpriteRenderer;
class GameFlow;

class TurretModuleSet : public ComponentBase<TurretModuleSet, BoardObject> {
 public:
  bool gameTurret = true;  // false for the editor's picture
  Vec4 modulesInfo{};
  std::vector<SpriteId> armorSprites;  // 14, see ArmorIndex
  bool isEnemy = false;
  bool isFriendly = false;  // neither: neutral
  int armorIndex = -1;

  std::vector<GameObject*> modules;
  // The cannon components of the children, found at start: asking for them
  // by type every frame (whether a shot waits) was a tenth of a search.
  std::vector<TurretCannon*> cannons;
  SpriteRenderer* spriteRenderer = nullptr;
  GameFlow* gameFlow = nullptr;
  Vec2i currentPos{};
  int laserHits = 0;
  int previousDirection = -1;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  // An armoured side was struck (side 0 top, 1 bottom, 2 right, 3 left).
  void LaserHit(int direction, int colorIndex);
  // The arrival check: a turret that is not an enemy sets off red bombs.
  void ProcessQueuedCheck();

  // The armour picture for a module vector: 0 up right left, 1 up right
  // down, 2 up down left, 3 right down left, 4 up left, 5 up right, 6 down
  // left, 7 right down, 8 left, 9 up, 10 down, 11 right, 12 left right,
  // 13 up down; -1 for no armour or armour all round.
  static int ArmorIndex(Vec4 modules);
  // A module vector on a turret picture with the editor's children: the
  // cannons (0 to 3) where the vector has one, and one of the armour
  // pictures 4 (three sides), 5 (two adjacent), 6 (two opposite) or 7 (one),
  // turned to face the armoured sides.
  static void ShowEditorModules(const std::vector<GameObject*>& modules, Vec4 vector);

  void RemapReferences(const ReferenceMap& m) override;

 protected:
  void DelayedCheckArrived() override { ProcessQueuedCheck(); }
};

}  // namespace gb
