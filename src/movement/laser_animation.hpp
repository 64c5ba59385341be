#pragma once
// A laser segment, or a beam of many (its layers sprite batches, a piece a
// cell): stays unchanged for `duration` frames, then fades its bright and
// soft layers and removes itself, or, when `reusable` and under a holder of
// pictures, hides itself to be shown again by the next beam (ShowAgain).

#include <cstdint>

#include "engine/component.hpp"
#include "engine/math.hpp"

namespace gb {

class GameObject;
class SpriteBatch;
class SpriteRenderer;

class LaserAnimation : public ComponentBase<LaserAnimation> {
 public:
  int duration = 35;
  bool fadeEffect = true;
  float fadeoutSpeed = 0.08f;
  // The layers: a segment's sprites, or a beam's batches (on the object
  // and on its first child alike).
  SpriteRenderer* additiveLaser = nullptr;
  SpriteRenderer* translucentLaser = nullptr;
  SpriteBatch* additiveBeam = nullptr;
  SpriteBatch* translucentBeam = nullptr;
  float alpha1 = 1, alpha2 = 1;
  bool reusable = false;
  // The frame it was last shown again in: it starts counting at the next
  // frame, as a new copy would.
  uint64_t shownAgainAt = 0;

  // How a new copy of a segment's template begins its life.
  struct Look {
    int duration = 35;
    bool fadeEffect = true;
    float fadeoutSpeed = 0.08f;
    Color bright, soft;  // its two layers' colours
    static Look Of(const GameObject& original);
    bool operator==(const Look&) const = default;
  };
  // Puts a hidden segment back at the start of its life as a new copy of
  // its template would begin it, at `position` and `rotation`, drawn over
  // what is already shown. A beam comes back without pieces.
  void ShowAgain(const Look& look, Vec3 position, float rotation);

  // Whether its life has begun: not in the frame it was made or shown
  // again in (a new copy starts at the next frame).
  bool Begun() const;

  void Start() override;
  void Update() override;
  void RemapReferences(const ReferenceMap& m) override;

 private:
  void End();
  void SetColours(Color bright, Color soft);

 public:
  bool operator==(const LaserAnimation&) const = default;
};

}  // namespace gb
