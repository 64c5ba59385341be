#pragma once
// A beacon: a switch on a cell. Enemy beacons must be off and friendly ones
// on to win by beacons; the player's own beacon wins the level when lit.

#include <array>

#include "board/board_object.hpp"
#include "engine/assets.hpp"

namespace gb {

class SpriteRenderer;
class MapPlayer;

class Beacon : public ComponentBase<Beacon, BoardObject> {
 public:
  // A beacon's start sets its state, and the computer tanks' start-up
  // checks switch beacons: every beacon starts first, wherever it stands,
  // so the same board gives the same result.
  Beacon() { startOrder_ = -1; }

  bool enemy = false;
  bool friendly = false;
  std::array<SpriteId, 3> spriteFrames{};  // 0, 1 lit animation; 2 off
  bool deactivated = false;

  SpriteRenderer* spriteRenderer = nullptr;
  MapPlayer* mapPlayer = nullptr;
  int frameCounter = 0;
  int spriteCounter = 0;

  void Start() override;
  void Update() override;
  void OnEnable() override;
  void OnDisable() override;

  void Activate();
  void Deactivate();

  void RemapReferences(const ReferenceMap& m) override;

 private:
  void Show(SpriteId s);
};

}  // namespace gb
