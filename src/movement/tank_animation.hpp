#pragma once
// Draws a tank facing one of four directions: body, cannon (six-frame idle
// cycle, firing frame 6) and treads.

#include <vector>

#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/shared_vector.hpp"

namespace gb {

class SpriteRenderer;

class TankAnimation : public ComponentBase<TankAnimation> {
 public:
  int facingRotation = 0;
  SpriteRenderer* body = nullptr;
  SpriteRenderer* cannon = nullptr;
  SpriteRenderer* tread = nullptr;
  // Filled once, when the template is made; copies share them.
  SharedVector<SpriteId> bodySprites;
  SharedVector<SpriteId> cannonSpritesDown, cannonSpritesUp, cannonSpritesRight, cannonSpritesLeft;
  SharedVector<SpriteId> treadSpritesDown, treadSpritesUp, treadSpritesRight, treadSpritesLeft;
  bool noBody = false, noCannon = false, noTread = false;
  int frameCounter = 0;
  int spriteCounter = 0;

  void Start() override;
  void Update() override;
  void Turn(int direction);
  void FiringAnimation();

  void RemapReferences(const ReferenceMap& m) override;

 private:
  const SharedVector<SpriteId>& CannonSet(int direction) const;
  const SharedVector<SpriteId>& TreadSet(int direction) const;
  void ShowCannon(int frame);
  void ShowTread();

 public:
  bool operator==(const TankAnimation&) const = default;
};

}  // namespace gb
