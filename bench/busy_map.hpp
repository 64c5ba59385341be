#pragma once
// A busy 24 x 24 map with turrets: every ground code, walls on every third
// cell, blocks on every seventh, a turret every 45 cells, texts in both
// languages. The benchmarks' large map file.

#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"

namespace gbbench {

inline gb::MapFormat BusyMap() {
  gb::MapData m;
  m.SetDefault(1);
  m.sizeX = m.sizeY = 24;
  const int cells = 24 * 24;
  m.grounds.assign(cells, 0);
  m.walls.assign(cells, 0);
  m.blocks.assign(cells, 0);
  m.tanks.assign(cells, 0);
  for (int k = 0; k < cells; ++k) {
    m.grounds[k] = k % (gb::ground::kLast + 1);
    m.walls[k] = k % 3 == 0 ? k % (gb::wall::kLast + 1) : 0;
    m.blocks[k] = k % 7 == 0 ? 1 + k % 20 : 0;
  }
  m.tanks[0] = gb::tank::kPlayer;
  for (int k = 30; k < cells; k += 45) {
    m.tanks[k] = gb::tank::kEnemyTurret;
    m.turretInfo1.push_back(gb::module::kCannon);
    m.turretInfo2.push_back(gb::module::kArmor);
    m.turretInfo3.push_back(gb::module::kNone);
    m.turretInfo4.push_back(gb::module::kCannon);
  }
  m.MAP_NAME = {"Long way round", "O caminho mais longo"};
  m.MAP_HINT = {"The mirrors turn", "Os espelhos giram"};
  return gb::MapFormat(m);
}

}  // namespace gbbench
