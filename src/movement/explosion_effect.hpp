#pragma once
// An explosion or ice burst: plays its sound once, grows until it passes
// its largest size, then removes itself.

#include "engine/component.hpp"

namespace gb {

class SpriteRenderer;
class GameFlow;

class ExplosionEffect : public ComponentBase<ExplosionEffect> {
 public:
  float maxScale = 2;
  float speed = 0.01f;
  int soundIndex = 0;
  SpriteRenderer* spriteRenderer = nullptr;
  bool finished = false;
  GameFlow* gameFlow = nullptr;

  void Start() override;
  void Update() override;
  void RemapReferences(const ReferenceMap& m) override;
};

}  // namespace gb
