/*
 * Turns events on the board into short-lived sprites, a camera shake, a tinted flash and sounds.
 * The event methods make their sprites through Picture and then adjust the returned component,
 * which moves, fades and destroys its own object from its own Update. Shake and flash work
 * differently: Shake only sets counters and strengths, and BoardImpacts::Update runs them down.
 * All timing counts updates, not seconds. Wall pieces come from QuartersOf, which caches them
 * among the assets by name.
 */
#include "screens/level_player/board_impacts.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "data/tile_set.hpp"
#include "engine/audio.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"

namespace gb {

namespace {

Vec3 At(Vec2 p) { return {p.x, p.y, 0}; }
Vec2 Centre(Vec2i c) { return {static_cast<float>(c.x), static_cast<float>(c.y)}; }

// Blocks of glass or ice shatter into frost; everything else burns.
bool Shatters(Impact what, int code) {
  // Only block codes are compared below; the code of any other impact is ignored, so it cannot
  // match a block's by chance.
  if (what != Impact::Block) return false;
  return code == 8 || code == 9 || code == 20 || (code >= block::kFrozenNeutralTurret && code <= block::kFrozenFriendlyBot);
}

}  // namespace

// ---------------------------------------------------------------------------
// One picture

void ImpactPicture::Start() {
  // Picture has already set the renderer; the lookup serves a component added without one.
  if (!renderer) renderer = gameObject()->GetComponent<SpriteRenderer>();
  Show();
}

// The picture is chosen by age and the last one is held. With 3 frames at 5 updates each and a
// life of 19, ages 0-4, 5-9 and 10-14 show one each, and ages 15-18 stay on the third.
void ImpactPicture::Show() {
  if (!renderer) return;
  const bool waiting = delay > 0;
  renderer->SetEnabled(!waiting && !frames.empty());
  if (waiting || frames.empty()) return;
  const auto k = std::min<std::size_t>(static_cast<std::size_t>(age_ / std::max(1, framesEach)), frames.size() - 1);
  renderer->sprite = frames[k];
  const float t = life > 0 ? static_cast<float>(age_) / static_cast<float>(life) : 1;
  // Full strength up to fadeFrom, then a straight fall to nothing at the end of life. With life 20
  // and fadeFrom 0.5, age 15 gives t = 0.75 and a fade of 1 - 0.25 / 0.5 = 0.5.
  const float fade = t <= fadeFrom ? 1 : std::max(0.f, 1 - (t - fadeFrom) / std::max(0.01f, 1 - fadeFrom));
  renderer->color.a = alpha * fade;
}

void ImpactPicture::Update() {
  // Age stands still while waiting, so life counts from the first appearance. The update that
  // brings delay to 0 already shows the picture, at age 0.
  if (delay > 0) {
    --delay;
    Show();
    return;
  }
  if (++age_ >= life) {
    Destroy(gameObject());
    return;
  }
  GameObject* o = gameObject();
  Vec3 p = o->position();
  o->SetPosition({p.x + velocity.x, p.y + velocity.y, p.z});
  // Gravity acts after the move, so the first step uses the full starting velocity.
  velocity.y -= gravity;
  if (spin != 0) o->SetRotation(o->rotation() + spin);
  if (grow != 0) {
    const Vec3 s = o->localScale();
    // One scale is read from x and written to both axes, so a picture is always kept square in
    // scale once it grows. The floor of 0.05 stops a shrinking one from reaching zero or turning
    // inside out.
    const float k = std::max(0.05f, s.x + grow);
    o->SetLocalScale({k, k, 1});
  }
  Show();
}

void ImpactPicture::RemapReferences(const ReferenceMap& m) { m.Fix(renderer); }

// ---------------------------------------------------------------------------
// The board's impacts

float BoardImpacts::Random(float lo, float hi) {
  // A generator of the pictures' own: the game's random numbers stay the rules'.
  random_ ^= random_ << 13;
  // An xorshift step: the state must never be zero, or it would stay zero. The nonzero starting
  // value guarantees that.
  random_ ^= random_ >> 17;
  random_ ^= random_ << 5;
  // The low 24 bits fit a float exactly, so both lo and hi can come out.
  return lo + (hi - lo) * static_cast<float>(random_ & 0xffffff) / static_cast<float>(0xffffff);
}

// Makes the object and leaves life, fade and motion at their defaults for the caller to change
// straight away. The object destroys itself later, so the returned pointer must not be kept.
ImpactPicture* BoardImpacts::Picture(Vec2 at, const std::vector<SpriteId>& frames, int order, int delay) {
  Scene& s = scene();
  GameObject* o = s.CreateObject("Impact", pictures ? pictures : gameObject());
  o->SetPosition(At(at));
  // Shown in the very frame it is made, unless it waits.
  SpriteRenderer* r = o->AddComponent<SpriteRenderer>(frames.empty() ? 0 : frames.front(), order);
  r->SetEnabled(delay == 0 && !frames.empty());
  ImpactPicture* p = o->AddComponent<ImpactPicture>();
  p->frames = frames;
  p->renderer = r;
  p->delay = delay;
  ++made_;
  return p;
}

void BoardImpacts::Explosion(Vec2 at, bool ice, float size, int delay) {
  const std::vector<SpriteId>& frames = ice ? iceExplosion : explosion;
  ImpactPicture* fire = Picture(at, frames, sortingOrder + 1, delay);
  fire->framesEach = 5;
  // Five updates a frame and four more on the last: six frames give 34. An empty list counts as
  // one frame.
  fire->life = 5 * static_cast<int>(std::max<std::size_t>(frames.size(), 1)) + 4;
  fire->fadeFrom = 0.6f;
  fire->grow = 0.02f;
  fire->gameObject()->SetLocalScale({size, size, 1});
  fire->gameObject()->SetRotation(Random(0, 360));
  if (ice || !smoke) return;
  // Smoke rises from what burned.
  ImpactPicture* puff = Picture({at.x + Random(-0.1f, 0.1f), at.y}, {smoke}, sortingOrder, delay + 8);
  // The puff starts 8 updates after the fire and is drawn beneath it. Beside a six-frame fire that
  // ends at 34, it lasts until 8 + 36 = 44.
  puff->life = 36;
  puff->alpha = 0.8f;
  puff->fadeFrom = 0.3f;
  puff->velocity = {Random(-0.004f, 0.004f), 0.012f};
  puff->grow = 0.012f;
  puff->gameObject()->SetLocalScale({size * 0.8f, size * 0.8f, 1});
}

void BoardImpacts::Destroyed(Vec2i cell, Impact what, int code) {
  Explosion(Centre(cell), Shatters(what, code), what == Impact::Block ? 1.1f : 1.35f, 0);
}

void BoardImpacts::Blast(Vec2i centre, bool ice) {
  const MapData* map = board ? board->mapdata : nullptr;
  // The heart first, the ring around it a frame or two later.
  for (int dy = -1; dy <= 1; ++dy)
    for (int dx = -1; dx <= 1; ++dx) {
      const Vec2i c{centre.x + dx, centre.y + dy};
      // A blast at the edge loses the cells outside the map: in a corner, four explosions remain
      // of nine. Without a map nothing is cut off.
      if (map && !map->InBounds(c.x, c.y)) continue;
      const bool heart = dx == 0 && dy == 0;
      // The heart starts at once, the four side cells after 1 update and the four diagonal ones
      // after 2.
      Explosion(Centre(c), ice, heart ? 1.6f : 1.15f, heart ? 0 : 1 + (dx != 0 && dy != 0 ? 1 : 0));
    }
  if (glare) {
    ImpactPicture* g = Picture(Centre(centre), {glare}, sortingOrder + 2);
    g->life = 14;
    g->fadeFrom = 0.15f;
    g->alpha = ice ? 0.6f : 0.9f;
    g->grow = 0.06f;
    g->gameObject()->SetLocalScale({3.2f, 3.2f, 1});
  }
  // The preference covers the flash too, because Shake starts both.
  if (screenShake) {
    if (ice)
      Shake(10, 0.05f, {0.75f, 0.9f, 1, 0.22f});
    else
      Shake(16, 0.16f, {1, 0.92f, 0.75f, 0.35f});
  }
}

void BoardImpacts::Shake(int frames, float cells, Color flash) {
  // The resting place is taken only when no shake is running. Taken mid-shake it would include the
  // current offset, and the camera would end up displaced.
  if (camera && shakeLeft_ == 0) rest_ = camera->gameObject()->position();
  // A chain of blasts keeps the strongest shake going; it never adds up.
  if (frames >= shakeLeft_) shakeTotal_ = shakeLeft_ = frames;
  // A weaker blast cannot calm a stronger one: an ice blast (10 frames, 0.05) arriving with 12
  // frames left at 0.16 changes neither the count nor the strength.
  shakeCells_ = std::max(shakeCells_ * (shakeLeft_ > 0 ? 1.f : 0.f), cells);
  const MapData* map = board ? board->mapdata : nullptr;
  if (!white || !map) return;
  // The flash object is made once and then only switched on and off.
  if (!flash_) {
    GameObject* o = scene().CreateObject("Board flash", pictures ? pictures : gameObject());
    flash_ = o->AddComponent<SpriteRenderer>(white, sortingOrder + 3);
  }
  const SpriteAsset* a = engine().assets().sprite(white);
  const Vec2 size = a ? a->worldSize() : Vec2{1, 1};
  GameObject* o = flash_->gameObject();
  // Cells are centred on whole coordinates, so a map 10 wide spans -0.5 to 9.5 and its middle is
  // 4.5.
  o->SetPosition({0.5f * static_cast<float>(map->sizeX - 1), 0.5f * static_cast<float>(map->sizeY - 1), 0});
  o->SetLocalScale({static_cast<float>(map->sizeX) / std::max(size.x, 0.01f),
                    static_cast<float>(map->sizeY) / std::max(size.y, 0.01f), 1});
  flash_->color = flash;
  flash_->SetEnabled(true);
  // A flash still running keeps its peak if that was brighter, though the tint is the new one's.
  flashAlpha_ = std::max(flash.a, flashLeft_ > 0 ? flashAlpha_ : 0.f);
  // The flash takes two thirds of the shake, rounded down: 10 of 16 frames, 6 of 10.
  flashTotal_ = flashLeft_ = std::max(flashLeft_, frames * 2 / 3);
}

void BoardImpacts::WallBroken(Vec2i cell, int wallCode, TileId shown) {
  const TileAsset* tile = engine().assets().tile(shown);
  const SpriteId whole = tile ? tile->sprite : 0;
  const Vec2 at = Centre(cell);
  if (wallCode == wall::kGate) {
    // A gate slides open: its picture sinks away where it stood.
    ImpactPicture* p = Picture(at, {whole}, sortingOrder);
    p->life = 14;
    p->fadeFrom = 0.2f;
    p->grow = -0.05f;
    return;
  }
  // Anything else falls apart: its four quarters fly out and drop, in dust.
  const std::vector<SpriteId> parts = Quarters(whole);
  // Directions by quarter, in the order QuartersOf returns them; y points up here, so the top two
  // come first. Changing one order means changing the other.
  static constexpr float kOut[4][2] = {{-1, 1}, {1, 1}, {-1, -1}, {1, -1}};
  // If the picture is missing or too small to cut, the list is empty and only the dust shows.
  for (std::size_t q = 0; q < parts.size(); ++q) {
    ImpactPicture* p = Picture({at.x + 0.25f * kOut[q][0], at.y + 0.25f * kOut[q][1]}, {parts[q]}, sortingOrder);
    p->life = 26 + static_cast<int>(Random(0, 8));
    p->fadeFrom = 0.45f;
    // Each piece leaves toward its own side, and all four rise before they fall: at 0.03 upward,
    // gravity of 0.006 stops the climb after five updates.
    p->velocity = {kOut[q][0] * Random(0.015f, 0.035f), Random(0.02f, 0.05f)};
    p->gravity = 0.006f;
    p->spin = Random(-9, 9);
    p->grow = -0.012f;
  }
  if (smoke) {
    ImpactPicture* dust = Picture(at, {smoke}, sortingOrder + 1);
    dust->life = 24;
    dust->alpha = 0.7f;
    dust->fadeFrom = 0.25f;
    dust->grow = 0.03f;
  }
}

std::vector<SpriteId> BoardImpacts::Quarters(SpriteId whole) { return QuartersOf(engine().assets(), whole); }

std::vector<SpriteId> QuartersOf(Assets& assets, SpriteId whole) {
  const SpriteAsset* w = assets.sprite(whole);
  // Below two pixels a half would be empty. An odd width or height loses its last column or row:
  // 65 gives halves of 32.
  if (!w || w->width < 2 || w->height < 2) return {};
  std::vector<SpriteId> out;
  const int hw = w->width / 2, hh = w->height / 2;
  for (int q = 0; q < 4; ++q) {
    const std::string name = "impact/quarter/" + std::to_string(whole) + "/" + std::to_string(q);
    // The name is the cache key, so each quarter is built once per picture and later calls only
    // look it up.
    if (SpriteId id = assets.FindSprite(name)) {
      out.push_back(id);
      continue;
    }
    SpriteAsset part;
    part.name = name;
    part.width = hw;
    part.height = hh;
    part.pixelsPerUnit = w->pixelsPerUnit;
    part.pixels.resize(static_cast<std::size_t>(hw * hh));
    // Quarter 1 of a 64 x 64 picture starts at (32, 0), quarter 2 at (0, 32).
    const int x0 = (q % 2) * hw, y0 = (q / 2) * hh;  // rows from the top
    for (int y = 0; y < hh; ++y)
      for (int x = 0; x < hw; ++x)
        part.pixels[static_cast<std::size_t>(y * hw + x)] = w->pixels[static_cast<std::size_t>((y0 + y) * w->width + x0 + x)];
    out.push_back(assets.AddSprite(std::move(part)));
    // Adding may move the pictures: look the whole one up again.
    w = assets.sprite(whole);
    if (!w) break;
  }
  return out;
}

// Tiles that share a sprite cost nothing extra, thanks to the lookup by name. A family left out of
// this list still breaks correctly, but its quarters are made when the wall falls.
void PrepareWallQuarters(Assets& assets, const TileSet& tiles) {
  for (const std::vector<TileId>* family :
       {&tiles.metal, &tiles.metalAnimated, &tiles.metalAnimated2, &tiles.rusty, &tiles.rustyAnimated,
        &tiles.rustyAnimated2, &tiles.notchedMetal, &tiles.metalMirrors, &tiles.rustyMirrors, &tiles.rotatingMirrors,
        &tiles.reinforcedMetal, &tiles.specialWalls, &tiles.frozenMetal, &tiles.breakableWalls})
    for (TileId t : *family)
      if (const TileAsset* tile = assets.tile(t)) QuartersOf(assets, tile->sprite);
}

void BoardImpacts::PlayerStepped(Vec2i) {
  if (step) step->Play();
}

void BoardImpacts::Update() {
  if (board && board->panel.endPanel != lastEnd_) {
    const EndPanel now = board->panel.endPanel;
    // A sting plays only when the panel goes from None to an ending, not from one ending to
    // another. Going back to None makes the next ending sound again.
    if (lastEnd_ == EndPanel::None) {
      if (board->panel.victory() && victory) victory->Play();
      if (board->panel.defeat() && defeat) defeat->Play();
    }
    lastEnd_ = now;
  }
  if (shakeLeft_ > 0 && camera) {
    --shakeLeft_;
    // The reach shrinks evenly to nothing. Offsets are added to the resting place, not to the last
    // position, so they never build up, and the final frame restores it exactly.
    const float k = shakeCells_ * static_cast<float>(shakeLeft_) / static_cast<float>(std::max(1, shakeTotal_));
    GameObject* c = camera->gameObject();
    if (shakeLeft_ == 0) {
      c->SetPosition(rest_);
      shakeCells_ = 0;
    } else {
      c->SetPosition({rest_.x + Random(-k, k), rest_.y + Random(-k, k), rest_.z});
    }
  }
  if (flashLeft_ > 0 && flash_) {
    --flashLeft_;
    flash_->color.a = flashAlpha_ * static_cast<float>(flashLeft_) / static_cast<float>(std::max(1, flashTotal_));
    if (flashLeft_ == 0) flash_->SetEnabled(false);
  }
}

void BoardImpacts::RemapReferences(const ReferenceMap& m) {
  m.Fix(board);
  m.Fix(camera);
  m.Fix(pictures);
  m.Fix(step);
  m.Fix(victory);
  m.Fix(defeat);
  m.Fix(flash_);
}

}  // namespace gb
