/*
 * Blinks a beacon while it is lit and keeps the map player's count of beacons still to be
 * switched: lit enemy ones and unlit friendly ones. Start adds the beacon, Activate and Deactivate
 * move the count on a real change of state only, and OnDisable and OnEnable take a lit enemy
 * beacon out and back in.
 */
#include "rules/beacon.hpp"

#include "board/map_player.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"

namespace gb {

namespace {
constexpr int kBlinkPeriod = 17;
}

void Beacon::Show(SpriteId s) {
  if (spriteRenderer) spriteRenderer->sprite = s;
}

void Beacon::Start() {
  mapPlayer = FindObjectOfType<MapPlayer>();
  spriteRenderer = gameObject()->GetComponent<SpriteRenderer>();
  // Only enemy beacons start lit, so both counted kinds begin in the state that has to change.
  deactivated = !enemy;
  Show(deactivated ? spriteFrames[2] : spriteFrames[0]);
  if ((enemy || friendly) && mapPlayer) {
    ++mapPlayer->beacons;
    mapPlayer->UpdateUI(PanelCounter::Beacons, 0);
  }
}

void Beacon::Update() {
  if (deactivated) return;
  if (++frameCounter < kBlinkPeriod) return;
  frameCounter = 0;
  // Flips between 0 and 1, so blinking never reaches picture 2, the unlit one.
  spriteCounter = 1 - spriteCounter;
  Show(spriteFrames[static_cast<std::size_t>(spriteCounter)]);
}

void Beacon::Deactivate() {
  if (deactivated) return;
  deactivated = true;
  Show(spriteFrames[2]);
  if (!mapPlayer) return;
  if (enemy) --mapPlayer->beacons;
  if (friendly) ++mapPlayer->beacons;
  mapPlayer->UpdateUI(PanelCounter::Beacons, 0);
}

void Beacon::Activate() {
  if (!deactivated) return;
  deactivated = false;
  Show(spriteFrames[0]);
  frameCounter = spriteCounter = 0;
  if (!mapPlayer) return;
  if (enemy) {
    ++mapPlayer->beacons;
    mapPlayer->UpdateUI(PanelCounter::Beacons, 0);
  } else if (friendly) {
    --mapPlayer->beacons;
    mapPlayer->UpdateUI(PanelCounter::Beacons, 0);
  } else {
    mapPlayer->Victory();
  }
}

void Beacon::OnDisable() {
  NoteDisabled();
  if (!mapPlayer) return;
  // Losing any beacon that is not an enemy's means defeat, lit or not.
  if (!enemy) {
    mapPlayer->Defeat(1);
  } else if (!deactivated) {
    --mapPlayer->beacons;
    mapPlayer->UpdateUI(PanelCounter::Beacons, 0);
  }
}

void Beacon::OnEnable() {
  // The first enabling is left to Start, which does the counting; adding here too would count
  // twice.
  if (!wasDisabled || !mapPlayer) return;
  if (enemy && !deactivated) {
    ++mapPlayer->beacons;
    mapPlayer->UpdateUI(PanelCounter::Beacons, 0);
  }
}

void Beacon::RemapReferences(const ReferenceMap& m) { m.Fix(spriteRenderer); }

}  // namespace gb
