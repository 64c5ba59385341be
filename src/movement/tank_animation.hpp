#pragma once
// Draws a tank facing one of four directions: body, cannon (six-frame idle
// cycle, firing frame 6) and treads.

#include <vector>

#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/copy_on_write.hpp"

namespace gb {

class SpriteRenderer;

// A tank's pictures: the body by facing, the cannon's frames and the tread
// by direction.
struct TankSprites {
  std::vector<SpriteId> bodySprites;
  std::vector<SpriteId> cannonSpritesDown, cannonSpritesUp, cannonSpritesRight, cannonSpritesLeft;
  std::vector<SpriteId> treadSpritesDown, treadSpritesUp, treadSpritesRight, treadSpritesLeft;
  bool operator==(const TankSprites&) const = default;
};

class TankAnimation : public ComponentBase<TankAnimation> {
 public:
  int facingRotation = 0;
  SpriteRenderer* body = nullptr;
  SpriteRenderer* cannon = nullptr;
  SpriteRenderer* tread = nullptr;
  // Filled once, when the template is made; copies share them.
  CopyOnWrite<TankSprites> sprites;
  bool noBody = false, noCannon = false, noTread = false;
  int frameCounter = 0;
  int spriteCounter = 0;

  void Start() override;
  void Update() override;
  void Turn(int direction);
  void FiringAnimation();

  void RemapReferences(const ReferenceMap& m) override;

 private:
  const std::vector<SpriteId>& CannonSet(int direction) const;
  const std::vector<SpriteId>& TreadSet(int direction) const;
  void ShowCannon(int frame);
  void ShowTread();

 public:
  bool operator==(const TankAnimation&) const = default;
};

}  // namespace gb
