#pragma once
// Explosions and freezing on the board: a bomb's blast on the 3 x 3 block
// around it, an ice burst freezing water and the tanks and turrets around
// it, and the wrecks and frozen blocks those leave behind. Carried out when
// the board controller applies its queued actions; its NukeExplosion,
// IceExplosion, DestroyTurret and Freeze* forward here.

#include "engine/math.hpp"

namespace gb {

class MapPlayer;
class TankAI;
class TankController;
class TurretModuleSet;

class BoardExplosions {
 public:
  explicit BoardExplosions(MapPlayer& board) : board_(board) {}

  void NukeExplosion(Vec3i coords);
  void IceExplosion(Vec3i coords, bool underWater);
  void DestroyTurret(TurretModuleSet* turret);
  void FreezeTurret(TurretModuleSet* turret);
  void FreezePlayerTank(TankController* tank);
  void FreezeTank(TankAI* tank);

 private:
  // Every explosion counts itself into the batch being carried out.
  void BatchStart();

  MapPlayer& board_;
};

}  // namespace gb
