#pragma once
// A laser segment: stays unchanged for `duration` frames, then fades its
// bright and soft layers and removes itself.

#include "engine/component.hpp"

namespace gb {

class SpriteRenderer;

class LaserAnimation : public ComponentBase<LaserAnimation> {
 public:
  int duration = 35;
  bool fadeEffect = true;
  float fadeoutSpeed = 0.08f;
  SpriteRenderer* additiveLaser = nullptr;
  SpriteRenderer* translucentLaser = nullptr;
  float alpha1 = 1, alpha2 = 1;

  void Start() override;
  void Update() override;
  void RemapReferences(const ReferenceMap& m) override;
  bool operator==(const LaserAnimation&) const = default;
};

}  // namespace gb
