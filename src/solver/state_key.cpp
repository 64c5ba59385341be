#include "solver/state_key.hpp"

#include <cstdint>
#include <cstdlib>

#include "board/map_player.hpp"
#include "data/map_data.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "movement/block_mover.hpp"
#include "movement/tank_controller.hpp"
#include "rules/beacon.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "rules/tank_ai.hpp"
#include "rules/turret_module_set.hpp"

namespace gb {

namespace {

// Tag numbers; a board object's kind is tag * 64 + its block or tank code.
int TagNumber(const std::string& tag) {
  if (tag == "Block") return 1;
  if (tag == "Tank") return 2;
  if (tag == "Turret") return 3;
  if (tag == "Beacon") return 4;
  if (tag == "Player") return 5;
  return 0;
}

int TemplateCode(const std::string& name) {
  // Templates are named "<kind> <code> <description>".
  auto space = name.find(' ');
  return space == std::string::npos ? 0 : std::atoi(name.c_str() + space + 1);
}

void Put8(std::string& s, int v) { s.push_back(static_cast<char>(static_cast<uint8_t>(v))); }
void Put32(std::string& s, int v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>(static_cast<uint8_t>(u >> (8 * i))));
}
// Codes and cells fit a byte; anything larger (a hand-made map with odd codes) takes four.
void PutSmall(std::string& s, int v) {
  if (v >= 0 && v < 255) {
    Put8(s, v);
  } else {
    Put8(s, 255);
    Put32(s, v);
  }
}
// A run of codes, the same bytes as PutSmall for each, written in one go
// when every code fits a byte.
void PutCodes(std::string& s, const std::vector<int>& codes) {
  // Both loops have no early exit, so the compiler can run them a vector
  // register at a time.
  unsigned wide = 0;
  for (int c : codes) wide |= static_cast<unsigned>(c) >= 255u;
  if (wide) {
    for (int v : codes) PutSmall(s, v);
    return;
  }
  const std::size_t at = s.size();
  s.resize(at + codes.size());
  char* out = s.data() + at;
  for (std::size_t i = 0; i < codes.size(); ++i) out[i] = static_cast<char>(static_cast<uint8_t>(codes[i]));
}
// The same bytes written through a pointer into room made beforehand: a key
// is read after every action, and appending byte by byte cost more than the
// rest of the reading.
void Put8(char*& p, int v) { *p++ = static_cast<char>(static_cast<uint8_t>(v)); }
void Put32(char*& p, int v) {
  const uint32_t u = static_cast<uint32_t>(v);
  for (int i = 0; i < 4; ++i) *p++ = static_cast<char>(static_cast<uint8_t>(u >> (8 * i)));
}
void PutSmall(char*& p, int v) {
  if (v >= 0 && v < 255) {
    Put8(p, v);
  } else {
    Put8(p, 255);
    Put32(p, v);
  }
}
// The most bytes the writers above put down for the board's counters and
// flags, and for one board object.
constexpr std::size_t kMostHeadBytes = 64;
constexpr std::size_t kMostObjectBytes = 96;

uint8_t Bits(std::initializer_list<bool> flags) {
  uint8_t b = 0, bit = 1;
  for (bool f : flags) {
    if (f) b |= bit;
    bit = static_cast<uint8_t>(bit << 1);
  }
  return b;
}

}  // namespace

StateKeyReader::StateKeyReader(const Scene& scene)
    : board_(scene.FindObjectOfType<MapPlayer>()),
      map_(scene.FindObjectOfType<MapData>()),
      rules_(scene.FindObjectOfType<GameFlow>()) {}

StateKey StateKeyReader::Read() {
  StateKey k;
  Read(k);
  return k;
}

void StateKeyReader::Read(StateKey& out) {
  out.objects.clear();
  if (!valid()) {
    out.terrain.clear();
    out.terrainReading = 0;
    return;
  }

  // Terrain: every ground and wall code (most actions change none: the
  // last one read is used again when the codes are the same).
  if (!terrainValid_ || map_->grounds != lastGrounds_ || map_->walls != lastWalls_) {
    lastGrounds_ = map_->grounds;
    lastWalls_ = map_->walls;
    lastTerrain_.clear();
    lastTerrain_.reserve(map_->grounds.size() + map_->walls.size() + 8);
    PutCodes(lastTerrain_, map_->grounds);
    Put8(lastTerrain_, 0xfe);
    PutCodes(lastTerrain_, map_->walls);
    terrainValid_ = true;
    ++terrainReading_;
  }
  // A key read before from this reader with the same terrain keeps it.
  if (out.terrainReading != terrainReading_) {
    out.terrain = lastTerrain_;
    out.terrainReading = terrainReading_;
  }

  const auto& children = board_->gameObject()->children();
  std::string& s = out.objects;
  s.resize(kMostHeadBytes + kMostObjectBytes * (children.size() + 1));
  char* const start = s.data();
  char* p = start;
  // The player's tank: facing, fuel and energy, and its own pending work.
  const TankController* player = board_->playerTank;
  if (player) {
    PutSmall(p, player->facing());
    Put32(p, player->gas);
    Put32(p, player->energy);
    Put8(p, Bits({player->infiniteGas, player->infiniteEnergy, player->shouldCheckBombs, player->queuedAction,
                  player->isBot}));
  } else {
    Put8(p, 0xfd);
  }
  // The counters that decide the outcome, and the board's and the rules'
  // request flags (all clear on a settled board in play; a board that is
  // not gets a key of its own).
  Put32(p, board_->enemies);
  Put32(p, board_->beacons);
  Put8(p, Bits({board_->off, board_->dontValidate, board_->queuedAction, board_->inputLocked,
                board_->queuedNewExplosion, board_->paused, board_->recheckBridge, !board_->slidingBlocks.empty()}));
  Put8(p, Bits({rules_->queuedTankCheck, rules_->inputLocked, !rules_->laserFinished}));

  // Every board object in child order.
  if (kinds_.size() > children.size()) kinds_.clear();
  for (std::size_t i = 0; i < children.size(); ++i) {
    if (i < kinds_.size() && kinds_[i].object == children[i]) continue;
    kinds_.resize(i);
    for (std::size_t j = i; j < children.size(); ++j) {
      const GameObject* o = children[j];
      Kinds k;
      k.object = o;
      k.block = o->GetComponent<Block>();
      k.beacon = o->GetComponent<Beacon>();
      k.mover = o->GetComponent<BlockMover>();
      k.tank = o->GetComponent<TankAI>();
      k.turret = o->GetComponent<TurretModuleSet>();
      k.controller = o->GetComponent<TankController>();
      k.kind = TagNumber(o->tag) * 64 + (k.block ? k.block->blockIndex : TemplateCode(o->name));
      kinds_.push_back(k);
    }
    break;
  }
  PutSmall(p, static_cast<int>(children.size()));
  for (const Kinds& k : kinds_) {
    PutSmall(p, k.kind);
    const GameObject* o = k.object;
    // An inactive object never comes back without an undo, which the search
    // never presses: where it lay no longer matters.
    if (!o->activeInHierarchy()) {
      Put8(p, 0);
      continue;
    }
    const Vec2i c = RoundToCell(o->position());
    Put8(p, 1);
    PutSmall(p, c.x);
    PutSmall(p, c.y);
    if (k.beacon) Put8(p, k.beacon->deactivated);
    if (k.block) Put8(p, Bits({k.block->deactivated, k.block->destroyedByLaser, k.block->destroyedByExplosion}));
    if (k.turret) {
      const Vec4 m = k.turret->modulesInfo;
      for (float v : {m.x, m.y, m.z, m.w}) PutSmall(p, static_cast<int>(v));
    }
    if (k.tank) Put8(p, Bits({k.tank->queuedShot, k.tank->ready}));
    // A tank the controls can drive (a map may hold more than one): its
    // facing, fuel and energy decide what the next action does.
    if (k.controller) {
      const TankController& t = *k.controller;
      PutSmall(p, t.facing());
      Put32(p, t.gas);
      Put32(p, t.energy);
      Put8(p, Bits({t.infiniteGas, t.infiniteEnergy, t.shouldCheckBombs, t.queuedAction}));
    }
    if (k.mover) {
      const BlockMover& m = *k.mover;
      Put8(p, Bits({m.isFrozen, m.stillOnTurbo, m.queuedMovement, m.sliding, m.heavy, m.immovable}));
      if (m.isFrozen) {
        PutSmall(p, m.frozenFacingDirection);
        for (float v : {m.frozenTurretInfo.x, m.frozenTurretInfo.y, m.frozenTurretInfo.z, m.frozenTurretInfo.w})
          PutSmall(p, static_cast<int>(v));
      }
    }
  }
  s.resize(static_cast<std::size_t>(p - start));
}

}  // namespace gb
