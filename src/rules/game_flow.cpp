/*
 * Answers what stands on a cell, pushes rows of objects, and works out from the walls the maps
 * that lasers are traced on. Start sizes those maps and lists the tanks and turrets, so it has to
 * run before they are used. PushBlock leaves the objects it met in blocksFound, which is how
 * CancelLatestPush can undo a push when a second beam strikes from the other side. Update ends a
 * finished beam before it runs any tank check that blocks have asked for.
 */
#include "rules/game_flow.hpp"

#include <algorithm>
#include <iterator>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/audio.hpp"
#include "engine/check.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "movement/block_mover.hpp"
#include "rules/block.hpp"
#include "rules/tank_ai.hpp"
#include "rules/turret_cannon.hpp"
#include "rules/turret_module_set.hpp"

namespace gb {

namespace {
// Cell centres lie one unit apart, so the search circles of neighbouring cells do not meet.
constexpr float kCellRadius = 0.25f;

Vec2 Center(Vec2i c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }

// For a laser, a beacon does not count as something in the way.
bool IsBoardTag(const std::string& tag, bool isLaser) {
  return tag == "Block" || tag == "Tank" || tag == "Turret" || (!isLaser && tag == "Beacon");
}
}  // namespace

void GameFlow::Start() {
  mapPlayer = FindObjectOfType<MapPlayer>();
  mapdata = FindObjectOfType<MapData>();
  lenght = mapdata ? static_cast<int>(mapdata->walls.size()) : 0;
  for (auto* m : {&blockMap, &mirrorMap, &breakableMap, &breakableNotchedMap, &horizontalMap, &verticalMap,
                  &mirror0Map, &mirror1Map, &mirror2Map, &rotatingMirror0Map, &rotatingMirror1Map,
                  &rotatingMirror2Map, &rotatingMirror3Map})
    *m = std::vector<uint8_t>(static_cast<std::size_t>(lenght), 0);
  laserMapSize_ = SIZE_MAX;  // the maps are blank, whatever the walls
  if (!GB_CHECK(mapPlayer, "the rules controller stands beside the board controller")) return;
  // The shooters, in the order the set-up created them.
  for (GameObject* o : mapPlayer->gameObject()->children()) {
    if (auto* t = o->GetComponent<TurretModuleSet>()) {
      (t->isEnemy ? enemyTurrets : friendlyTurrets).push_back(t);
    } else if (auto* a = o->GetComponent<TankAI>()) {
      // Bots are left out of the lists, so HasQueuedShot does not look at them.
      if (a->isBot) continue;
      (a->isEnemy ? enemyTanks : friendlyTanks).push_back(a);
    }
  }
}

void GameFlow::Update() {
  if (!laserFinished) FinishLaser();
  if (!occupiedCells.empty()) occupiedCells.clear();
  // While a new explosion is queued the check waits; the flag stays set, so a later update picks
  // it up.
  if (queuedTankCheck && !(mapPlayer && mapPlayer->queuedNewExplosion)) CheckTanks();
}

// Resets crossed_ only on the cells the beam's two lists name, so the lists must be emptied after
// the loop and not before. Cells off the map or beyond the end of crossed_ are skipped.
void GameFlow::FinishLaser() {
  for (const auto* list : {&horizontalCoords, &verticalCoords})
    for (Vec2i c : *list)
      if (mapdata && mapdata->InBounds(c.x, c.y) && static_cast<std::size_t>(mapdata->Index(c.x, c.y)) < crossed_.size())
        crossed_[static_cast<std::size_t>(mapdata->Index(c.x, c.y))] = 0;
  horizontalCoords.clear();
  verticalCoords.clear();
  inputLocked = false;
  laserFinished = true;
}

// Fills found_, a list shared with CountBlock, so each query overwrites the result of the one
// before. With several objects on a cell, the first one the physics reports is taken.
GameObject* GameFlow::FirstObjectAt(Vec2i position) const {
  scene().physics().OverlapCircle(Center(position), kCellRadius, found_);
  return found_.empty() ? nullptr : found_.front()->gameObject();
}

bool GameFlow::HasBlock(Vec2i position, bool isLaser) const {
  GameObject* o = FirstObjectAt(position);
  return o && IsBoardTag(o->tag, isLaser);
}

// A null compareTo asks whether the cell is empty.
bool GameFlow::CompareBlock(Vec2i position, const GameObject* compareTo) const {
  return FirstObjectAt(position) == compareTo;
}

int GameFlow::CountBlock(Vec2i position, bool isLaser) const {
  scene().physics().OverlapCircle(Center(position), kCellRadius, found_);
  int n = 0;
  for (CircleCollider* c : found_)
    if (IsBoardTag(c->gameObject()->tag, isLaser)) ++n;
  // The logged number covers every collider found, so it can be higher than the count returned.
  if (log().Keeps(LogLevel::Information)) log().Info("But actually found " + std::to_string(found_.size()));
  return n;
}

bool GameFlow::IsOccupied(Vec2i cell) const {
  return std::find(occupiedCells.begin(), occupiedCells.end(), cell) != occupiedCells.end();
}

// Walks from the cell after currentPos and collects objects until it meets a cell without one.
// Only if that cell is on the map and free of walls does anything move, so a refused push moves
// nothing.
bool GameFlow::PushBlock(Vec2i currentPos, Vec2i dir) {
  mayHoldValid_ = false;  // objects may move
  // Cleared at the start, so the list belongs to the latest push alone. A refused push leaves
  // behind what it had met by then.
  blocksFound.clear();
  bool heavyFound = false;
  int count = 0;
  Vec2i p = currentPos;
  for (;;) {
    p = p + dir;
    GameObject* o = FirstObjectAt(p);
    if (!o) {
      // Walls matter only on the cell that ends the row, where the last object would land. Leaving
      // the map counts as blocked.
      if (!mapdata || !mapdata->InBounds(p.x, p.y) ||
          mapdata->walls[static_cast<std::size_t>(mapdata->Index(p.x, p.y))] >= 1)
        return false;
      // Goes from the far end back, so the object ahead has its movement queued before the one
      // behind it.
      for (auto it = blocksFound.rbegin(); it != blocksFound.rend(); ++it)
        if (auto* m = (*it)->GetComponent<BlockMover>()) m->QueueMovement(dir, true);
      return true;
    }
    if (o->tag == "Block") {
      Block* b = o->GetComponent<Block>();
      if (b && b->immovable) return false;
      heavyFound |= b && b->heavy;
      blocksFound.push_back(o);
      ++count;
    } else if (o->tag == "Tank" || o->tag == "Player") {
      blocksFound.push_back(o);
      ++count;
    } else if (o->tag == "Turret") {
      blocksFound.push_back(o);
      // A turret counts as heavy without having a flag of its own.
      heavyFound = true;
      ++count;
    } else if (o->tag == "Beacon") {
      return false;
    }
    // A heavy object moves only when it is alone. Three light blocks in a row can be pushed
    // together, but a light block with a heavy one behind it cannot, in either order.
    if (count >= 2 && heavyFound) return false;
  }
}

// Queues a zero movement for each object of the latest push. The list is then emptied, so a second
// call does nothing.
void GameFlow::CancelLatestPush() {
  for (GameObject* o : blocksFound)
    if (auto* m = o->GetComponent<BlockMover>()) m->QueueMovement({0, 0}, true);
  blocksFound.clear();
}

// A slot that is out of range or has no sound is passed over silently, so callers need no check.
void GameFlow::PlaySound(int slot) {
  if (slot >= 0 && static_cast<std::size_t>(slot) < sounds.size() && sounds[static_cast<std::size_t>(slot)])
    sounds[static_cast<std::size_t>(slot)]->Play();
}

bool GameFlow::SoundPlaying(int slot) const {
  return slot >= 0 && static_cast<std::size_t>(slot) < sounds.size() && sounds[static_cast<std::size_t>(slot)] &&
         sounds[static_cast<std::size_t>(slot)]->isPlaying();
}

void GameFlow::RecalculateLaserMap() {
  if (!GB_CHECK(mapdata, "lasers are traced on a board set up on a map")) return;
  // The maps follow the walls alone: nothing to do when they are the walls
  // the maps were last worked out from.
  if (laserMapSize_ == blockMap.size() && laserMapWalls_.get() == mapdata->walls) return;
  laserMapWalls_ = mapdata->walls;
  laserMapSize_ = blockMap.size();
  const std::size_t size = blockMap.size();
  // Cells past the end of the walls stay 0, and walls past the end of the maps are ignored.
  const std::size_t n = std::min(mapdata->walls.size(), size);
  SharedVector<uint8_t>* const maps[] = {&blockMap,           &horizontalMap,      &verticalMap,
                                         &breakableNotchedMap, &breakableMap,       &mirrorMap,
                                         &mirror0Map,          &mirror1Map,         &mirror2Map,
                                         &rotatingMirror0Map,  &rotatingMirror1Map, &rotatingMirror2Map,
                                         &rotatingMirror3Map};
  constexpr std::size_t kMaps = std::size(maps);
  // The maps are worked out in plain vectors and handed over at the end, so each shared map is
  // replaced once and not written cell by cell.
  std::vector<uint8_t> worked[kMaps];
  for (auto& m : worked) m.assign(size, 0);
  for (std::size_t i = 0; i < n; ++i) {
    // One wall can be in several maps: a breakable notched horizontal wall sets both horizontalMap
    // and breakableNotchedMap. The rusty and mirror tests use ranges, so they rely on the order of
    // the wall codes, and a new code placed inside a range joins its maps.
    const int w = mapdata->walls[i];
    // In the order of `maps`.
    const bool flags[kMaps] = {
        w == wall::kMetal || w == wall::kReinforced || w == wall::kGate || w == wall::kSpecialSecond ||
            w == wall::kDamagedReinforced || w == wall::kFrozenMetal,
        w == wall::kNotchedHorizontal || w == wall::kBreakableNotchedHorizontal,
        w == wall::kNotchedVertical || w == wall::kBreakableNotchedVertical,
        w == wall::kBreakableNotchedHorizontal || w == wall::kBreakableNotchedVertical,
        (w >= wall::kRusty && w <= wall::kRustyMirror1) || w == wall::kBreakableIce || w == wall::kBreakablePlain ||
            w == wall::kBreakableIceSecond,
        (w >= wall::kMetalMirror2 && w <= wall::kMetalMirror1) || (w >= wall::kRustyMirror2 && w <= wall::kRustyMirror1) ||
            wall::IsRotatingMirror(w),
        w == wall::kMetalMirror0 || w == wall::kRustyMirror0 || w == wall::kRotatingMirror0,
        w == wall::kMetalMirror1 || w == wall::kRustyMirror1 || w == wall::kRotatingMirror1,
        w == wall::kMetalMirror2 || w == wall::kRustyMirror2 || w == wall::kRotatingMirror2,
        w == wall::kRotatingMirror0,
        w == wall::kRotatingMirror1,
        w == wall::kRotatingMirror2,
        w == wall::kRotatingMirror3};
    for (std::size_t k = 0; k < kMaps; ++k) worked[k][i] = flags[k];
  }
  for (std::size_t k = 0; k < kMaps; ++k) *maps[k] = std::move(worked[k]);
}

// Stops at the first queued shot it finds. Shooters that are inactive or disabled do not count,
// even with a shot queued.
bool GameFlow::HasQueuedShot() const {
  for (const auto* list : {&enemyTanks, &friendlyTanks})
    for (const TankAI* t : *list)
      if (t && t->queuedShot && t->isActiveAndEnabled()) return true;
  for (const auto* list : {&enemyTurrets, &friendlyTurrets})
    for (const TurretModuleSet* t : *list) {
      if (!t || !t->isActiveAndEnabled()) continue;
      if (!t->modules.empty()) {  // started: its cannons are known
        for (const TurretCannon* c : t->cannons)
          if (c->queuedShot) return true;
        continue;
      }
      // A turret that has not started has no list of cannons yet, so they are looked up among its
      // direct children.
      for (GameObject* child : t->gameObject()->children())
        if (auto* c = child->GetComponent<TurretCannon>(); c && c->queuedShot) return true;
    }
  return false;
}

void GameFlow::RemapReferences(const ReferenceMap& m) {
  m.Fix(pictures);
  m.Fix(mapPlayer);
  m.Fix(mapdata);
}

}  // namespace gb
