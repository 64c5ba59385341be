/*
 * Shows a turret's modules, makes it react to lasers on its armour and keeps it listed with
 * GameFlow. Start derives the pictures from modulesInfo, directly for a game turret and through
 * ShowEditorModules for the editor's. LaserHit pushes the turret on the first strike, and Update
 * forgets the strikes, so those arriving between two updates are judged together. Disabling and
 * enabling take the turret out of its side's list and put it back.
 */
#include "rules/turret_module_set.hpp"

#include <algorithm>

#include "engine/check.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "rules/game_flow.hpp"

namespace gb {

namespace {

// Bits for the armour mask, not directions: LaserHit, kOpposite and kPush number the sides 0 to 3
// instead.
constexpr int kUp = 1, kRight = 2, kDown = 4, kLeft = 8;

// Packs the armoured sides into an index from 0 to 15. Modules (2, 2, 0, 1) give 1 + 2 = 3, and
// kArmorByMask[3] is picture 5; the cannon on the left adds nothing.
int ArmouredMask(Vec4 m) {
  return (m.x == 2 ? kUp : 0) | (m.y == 2 ? kRight : 0) | (m.z == 2 ? kDown : 0) | (m.w == 2 ? kLeft : 0);
}

// Armour picture by armoured sides (up 1, right 2, down 4, left 8).
constexpr int kArmorByMask[16] = {-1, 9, 11, 5, 10, 13, 7, 1, 8, 4, 12, 0, 6, 2, 3, -1};

constexpr int kOpposite[4] = {1, 0, 3, 2};
// Push direction of a struck side.
constexpr Vec2i kPush[4] = {{0, -1}, {0, 1}, {-1, 0}, {1, 0}};

void Show(GameObject* o, bool on) {
  if (o) o->SetActive(on);
}

}  // namespace

int TurretModuleSet::ArmorIndex(Vec4 modules) { return kArmorByMask[ArmouredMask(modules)]; }

void TurretModuleSet::Start() {
  gameFlow = FindObjectOfType<GameFlow>();
  modules = gameObject()->children();
  // Emptied first so that running Start again does not list the same cannons twice.
  cannons.clear();
  for (GameObject* m : modules)
    if (auto* c = m->GetComponent<TurretCannon>()) cannons.push_back(c);
  // A missing child becomes null, which Show ignores, so a turret with fewer children still
  // starts.
  auto child = [&](std::size_t i) { return i < modules.size() ? modules[i] : nullptr; };
  if (GameObject* armor = child(4)) spriteRenderer = armor->GetComponent<SpriteRenderer>();
  const float m[4] = {modulesInfo.x, modulesInfo.y, modulesInfo.z, modulesInfo.w};
  for (std::size_t i = 0; i < 4; ++i) Show(child(i), m[i] == 1);
  const int mask = ArmouredMask(modulesInfo);
  const int armoured = __builtin_popcount(static_cast<unsigned>(mask));
  if (gameTurret) {
    Show(child(4), armoured > 0);
    const int index = kArmorByMask[mask];
    // Masks 0 and 15 give -1; the sprite and armorIndex then stay as they were. The size test
    // covers a short armorSprites list.
    if (index >= 0 && static_cast<std::size_t>(index) < armorSprites.size()) {
      if (spriteRenderer) spriteRenderer->sprite = armorSprites[static_cast<std::size_t>(index)];
      armorIndex = index;
    }
  } else {
    ShowEditorModules(modules, modulesInfo);
  }
}

void TurretModuleSet::ShowEditorModules(const std::vector<GameObject*>& modules, Vec4 vector) {
  auto child = [&](std::size_t i) { return i < modules.size() ? modules[i] : nullptr; };
  const float m[4] = {vector.x, vector.y, vector.z, vector.w};
  for (std::size_t i = 0; i < 4; ++i) Show(child(i), m[i] == 1);
  const int mask = ArmouredMask(vector);
  const int armoured = __builtin_popcount(static_cast<unsigned>(mask));
  // The armour pictures are reset before the table is searched, so that one left from an earlier
  // vector does not stay visible. Armour on all four sides matches no piece and shows none.
  Show(child(4), armoured == 3);
  Show(child(7), armoured == 1);
  Show(child(5), false);
  Show(child(6), false);
  struct Piece {
    int mask;
    std::size_t child;
    float angle;
  };
  static constexpr Piece kPieces[] = {
      {kRight | kDown | kLeft, 4, 90}, {kUp | kRight | kDown, 4, 180}, {kUp | kDown | kLeft, 4, 0},
      {kUp | kRight | kLeft, 4, 270},  {kUp, 7, 270},                  {kRight, 7, 180},
      {kDown, 7, 90},                  {kLeft, 7, 0},                   {kUp | kDown, 6, 90},
      {kLeft | kRight, 6, 0},          {kLeft | kDown, 5, 90},          {kDown | kRight, 5, 180},
      {kRight | kUp, 5, 270},          {kUp | kLeft, 5, 0},
  };
  // Armour up and down, for example, gives mask 1 + 4 = 5, which selects child 6 turned to 90.
  for (const Piece& p : kPieces) {
    if (p.mask != mask) continue;
    if (GameObject* o = child(p.child)) {
      Show(o, true);
      o->SetLocalRotation(p.angle);
    }
  }
}

void TurretModuleSet::Update() {
  if (laserHits > 0) {
    laserHits = 0;
    previousDirection = -1;
  }
}

void TurretModuleSet::LaserHit(int direction, int colorIndex) {
  if (!gameFlow) gameFlow = FindObjectOfType<GameFlow>();
  // The range test must precede the lookups in kPush and kOpposite, which have four entries each.
  if (!gameFlow || !GB_CHECK(direction >= 0 && direction <= 3, "a beam strikes one of four sides")) return;
  currentPos = RoundToCell(gameObject()->position());
  if (laserHits <= 0) {
    ++laserHits;
    previousDirection = direction;
    const Vec2i d = kPush[direction];
    // The push starts from the neighbouring cell on the struck side. A turret at (3, 4) struck on
    // top has d = (0, -1), so the push comes from (3, 5). The laser is spawned in the turret's
    // former cell, and only if the push succeeded.
    if (gameFlow->PushBlock(currentPos - d, d)) gameFlow->SpawnLaser(currentPos, d, colorIndex);
    return;
  }
  if (log().Keeps(LogLevel::Information))
    log().Info("LASER HITS: " + std::to_string(laserHits) + "Direction: " + std::to_string(direction) +
               "\nPrevious direction: " + std::to_string(previousDirection));
  // Later strikes before the next update push nothing. One on the side opposite the first, such as
  // 1 after 0, cancels the latest push; one on another side has no effect.
  if (previousDirection == kOpposite[direction]) gameFlow->CancelLatestPush();
}

void TurretModuleSet::ProcessQueuedCheck() {
  if (isEnemy) return;
  if (!gameFlow) gameFlow = FindObjectOfType<GameFlow>();
  if (gameFlow) gameFlow->ExplodeRedBombs(RoundToCell(gameObject()->position()));
}

void TurretModuleSet::OnDisable() {
  NoteDisabled();
  if (!gameTurret) return;
  if (!gameFlow) gameFlow = FindObjectOfType<GameFlow>();
  if (!gameFlow) return;
  auto& list = isEnemy ? gameFlow->enemyTurrets : gameFlow->friendlyTurrets;
  auto it = std::find(list.begin(), list.end(), this);
  if (it != list.end()) list.erase(it);
}

void TurretModuleSet::OnEnable() {
  if (!wasDisabled) return;
  if (!gameFlow) gameFlow = FindObjectOfType<GameFlow>();
  if (!gameFlow) return;
  auto& list = isEnemy ? gameFlow->enemyTurrets : gameFlow->friendlyTurrets;
  // The search keeps a turret from being listed twice and so examined twice in each sight check.
  if (std::find(list.begin(), list.end(), this) == list.end()) list.push_back(this);
}

void TurretModuleSet::RemapReferences(const ReferenceMap& m) {
  for (GameObject*& o : modules) m.Fix(o);
  for (TurretCannon*& c : cannons) m.Fix(c);
  m.Fix(spriteRenderer);
}

}  // namespace gb
