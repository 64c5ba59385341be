// Laser tracing: a beam walks cell by cell across the wall layer, reflects
// off one-sided mirrors, passes notched walls along their open axis, breaks
// what is breakable and hands the first board object it meets to HitBlock.

#include <cmath>
#include <typeinfo>

#include "board/map_player.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/game_object.hpp"
#include "engine/log.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_batch.hpp"
#include "engine/sprite_renderer.hpp"
#include "movement/laser_animation.hpp"
#include "rules/game_flow.hpp"

namespace gb {

namespace {

constexpr int kSoundLaser = 0;
constexpr int kSoundStopped = 1;

// Half segments: 0 the cell's left half, 90 bottom, 180 right, 270 top.
struct Reflection {
  int from, to;           // direction codes
  float entry, exit;      // half-segment angles
};
struct MirrorRule {
  Reflection reflect[2];
  int backDirection[2];   // moving this way strikes the back...
  int rotatesTo[2];       // ...and a rotating mirror becomes this code
};

// Indexed by orientation.
constexpr MirrorRule kMirrors[4] = {
    // 0: "/" facing lower right
    {{{dir::kUp, dir::kRight, 90, 180}, {dir::kLeft, dir::kDown, 180, 90}},
     {dir::kDown, dir::kRight},
     {wall::kRotatingMirror1, wall::kRotatingMirror3}},
    // 1: "\" facing lower left
    {{{dir::kUp, dir::kLeft, 90, 0}, {dir::kRight, dir::kDown, 0, 90}},
     {dir::kDown, dir::kLeft},
     {wall::kRotatingMirror0, wall::kRotatingMirror2}},
    // 2: "/" facing upper left
    {{{dir::kDown, dir::kLeft, 270, 0}, {dir::kRight, dir::kUp, 0, 270}},
     {dir::kUp, dir::kLeft},
     {wall::kRotatingMirror3, wall::kRotatingMirror1}},
    // 3: "\" facing upper right
    {{{dir::kDown, dir::kRight, 270, 180}, {dir::kLeft, dir::kUp, 180, 270}},
     {dir::kUp, dir::kRight},
     {wall::kRotatingMirror2, wall::kRotatingMirror0}},
};

int DirectionCode(Vec2i d) {
  if (d.y < 0) return dir::kDown;
  if (d.y > 0) return dir::kUp;
  if (d.x > 0) return dir::kRight;
  return dir::kLeft;
}

Vec3 At(Vec2i c) { return {static_cast<float>(c.x), static_cast<float>(c.y), 0}; }

GameObject* Pick(const std::vector<GameObject*>& v, int i) {
  return i >= 0 && static_cast<std::size_t>(i) < v.size() ? v[static_cast<std::size_t>(i)] : nullptr;
}

}  // namespace

bool GameFlow::Crossed(Vec2i c, bool vertical) const {
  const std::size_t i = static_cast<std::size_t>(c.x + mapdata->sizeX * c.y);
  return i < crossed_.size() && (crossed_[i] & (vertical ? 2 : 1));
}

void GameFlow::MarkCrossed(Vec2i c, bool vertical) {
  if (!mapdata || !mapdata->InBounds(c.x, c.y)) return;
  if (crossed_.size() != mapdata->walls.size()) crossed_.assign(mapdata->walls.size(), 0);
  crossed_[static_cast<std::size_t>(mapdata->Index(c.x, c.y))] |= vertical ? 2 : 1;
}

void GameFlow::BeginQuickCells() {
  if (quickCellsDepth_++ > 0 || !mapPlayer || !mapdata) return;
  mayHold_.assign(mapdata->walls.size(), 0);
  // Board objects stand on whole cells; a collider (radius under 0.75) at a
  // whole position answers the query of its own cell only. Only objects
  // with a collider can answer one (their pictures' parts cannot).
  thread_local std::vector<const GameObject*> stack;  // scratch, kept out of the rules' state
  stack.assign(1, mapPlayer->gameObject());
  while (!stack.empty()) {
    const GameObject* o = stack.back();
    stack.pop_back();
    for (const GameObject* c : o->children()) {
      if (!c->activeInHierarchy()) continue;
      if (!c->children().empty()) stack.push_back(c);
      bool collider = false;
      for (const auto& k : c->components()) collider = collider || k->role() == Component::Role::Collider;
      if (!collider) continue;
      const Vec3 p = c->position();
      const int x0 = static_cast<int>(std::ceil(p.x - 0.99f)), x1 = static_cast<int>(std::floor(p.x + 0.99f));
      const int y0 = static_cast<int>(std::ceil(p.y - 0.99f)), y1 = static_cast<int>(std::floor(p.y + 0.99f));
      for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
          if (mapdata->InBounds(x, y)) mayHold_[static_cast<std::size_t>(mapdata->Index(x, y))] = 1;
    }
  }
  mayHoldValid_ = true;
}

void GameFlow::EndQuickCells() {
  if (--quickCellsDepth_ == 0) mayHoldValid_ = false;
}

bool GameFlow::MayHold(Vec2i c) const {
  if (!mayHoldValid_) return true;
  const std::size_t i = static_cast<std::size_t>(c.x + mapdata->sizeX * c.y);
  return i >= mayHold_.size() || mayHold_[i];
}

// The looks of the segment kinds: lasers 0-2, then half lasers 0-2.
struct GameFlow::SegmentLooks {
  // What a segment of a kind looks like, read off its template:
  // its two layers' sprites and sorting orders and how its life goes.
  struct Look {
    bool usable = false;  // the template has both layers
    LaserAnimation::Look life;
    SpriteId bright = 0, soft = 0;
    int brightOrder = 0, softOrder = 0;
    // Segments of either look can share a beam: they draw and fade alike.
    bool SharesBeamWith(const Look& o) const {
      return life == o.life && brightOrder == o.brightOrder && softOrder == o.softOrder;
    }
  };
  static constexpr std::size_t kKinds = 6;
  const GameObject* templates[kKinds] = {};
  Look looks[kKinds];
};

namespace {

constexpr const char* kBeamName = "Laser beam";

using SegmentLook = GameFlow::SegmentLooks::Look;

SegmentLook LookOf(const GameObject* original) {
  SegmentLook look;
  if (!original) return look;
  const SpriteRenderer* bright = original->GetComponent<SpriteRenderer>();
  const GameObject* glow = original->GetChild(0);
  const SpriteRenderer* soft = glow ? glow->GetComponent<SpriteRenderer>() : nullptr;
  if (!bright || !soft || !original->GetComponent<LaserAnimation>()) return look;
  look.usable = true;
  look.life = LaserAnimation::Look::Of(*original);
  look.bright = bright->sprite;
  look.soft = soft->sprite;
  look.brightOrder = bright->sortingOrder;
  look.softOrder = soft->sortingOrder;
  return look;
}

// The state of the traces under way: the looks of the segment kinds and
// the beam that takes the next segment. Traces run one at a time and to
// the end (one inside another at most, each whole), so one set serves them
// all. A beam takes segments only while nothing else is made between them:
// then its pieces draw exactly where copies of their own would, in the
// order the trace shows them.
struct OpenBeam {
  const GameFlow* owner = nullptr;
  int depth = 0;
  const SegmentLook* looks = nullptr;  // the owner's kept looks, by kind
  LaserAnimation* beam = nullptr;
  SpriteBatch* bright = nullptr;
  SpriteBatch* soft = nullptr;
  int kind = -1;            // the look it was shown with
  uint64_t madeUpTo = 0;    // the screen's next creation number after its last piece
};
thread_local OpenBeam tBeam;

LaserAnimation* AnimationOf(GameObject* o) {
  // Found by its very type: a cast per component would cost more than the
  // search for a hidden beam itself.
  for (const auto& c : o->components()) {
    const Component& component = *c;
    if (typeid(component) == typeid(LaserAnimation)) return static_cast<LaserAnimation*>(c.get());
  }
  return nullptr;
}

}  // namespace

GameFlow::SegmentBatch::SegmentBatch(GameFlow& f) : f_(f) {
  if (tBeam.depth++ > 0) return;
  tBeam.owner = &f_;
  constexpr std::size_t kKinds = SegmentLooks::kKinds;
  const GameObject* templates[kKinds];
  for (std::size_t i = 0; i < 3; ++i) {
    templates[i] = Pick(f_.lasers, static_cast<int>(i));
    templates[3 + i] = Pick(f_.halfLasers, static_cast<int>(i));
  }
  // Templates are made at set-up and never changed: their looks are read
  // once (a dozen component lookups a trace otherwise).
  const SegmentLooks* kept = f_.keptLooks_.looks.get();
  if (!kept || !std::equal(templates, templates + kKinds, kept->templates)) {
    auto fresh = std::make_shared<SegmentLooks>();
    for (std::size_t i = 0; i < kKinds; ++i) {
      fresh->templates[i] = templates[i];
      fresh->looks[i] = LookOf(templates[i]);
    }
    kept = fresh.get();
    f_.keptLooks_.looks = std::move(fresh);
  }
  tBeam.looks = kept->looks;
  tBeam.beam = nullptr;
}

GameFlow::SegmentBatch::~SegmentBatch() {
  if (--tBeam.depth > 0) return;
  tBeam.owner = nullptr;
  tBeam.looks = nullptr;
  tBeam.beam = nullptr;
  tBeam.bright = tBeam.soft = nullptr;
}

int GameFlow::SegmentKind(const GameObject* original) const {
  for (std::size_t i = 0; i < lasers.size() && i < 3; ++i)
    if (lasers[i] == original) return static_cast<int>(i);
  for (std::size_t i = 0; i < halfLasers.size() && i < 3; ++i)
    if (halfLasers[i] == original) return 3 + static_cast<int>(i);
  return -1;
}

void GameFlow::OpenBeamFor(int kind) {
  const SegmentLook& look = tBeam.looks[static_cast<std::size_t>(kind)];
  GameObject* parent = PicturesParent();
  LaserAnimation* beam = nullptr;
  for (GameObject* o : parent->children()) {
    if (o->activeSelf() || !o->alive() || o->destroyRequested() || o->name != kBeamName) continue;
    LaserAnimation* a = AnimationOf(o);
    if (a && a->reusable && a->additiveBeam && a->translucentBeam) {
      beam = a;
      break;
    }
  }
  if (beam) {
    beam->additiveBeam->sortingOrder = look.brightOrder;
    beam->translucentBeam->sortingOrder = look.softOrder;
    beam->ShowAgain(look.life, {0, 0, 0}, 0);
  } else {
    // A new beam, begun as a copy of the segment's template would be.
    GameObject* o = scene().CreateObject(kBeamName, parent);
    SpriteBatch* bright = o->AddComponent<SpriteBatch>(look.brightOrder);
    bright->color = look.life.bright;
    beam = o->AddComponent<LaserAnimation>();
    beam->duration = look.life.duration;
    beam->fadeEffect = look.life.fadeEffect;
    beam->fadeoutSpeed = look.life.fadeoutSpeed;
    beam->reusable = true;
    GameObject* glow = scene().CreateObject(std::string(kBeamName) + " glow", o);
    glow->AddComponent<SpriteBatch>(look.softOrder)->color = look.life.soft;
    // Its Start finds the layers, at the next frame; the pieces go in now.
    beam->additiveBeam = bright;
    beam->translucentBeam = glow->GetComponent<SpriteBatch>();
  }
  tBeam.beam = beam;
  tBeam.bright = beam->additiveBeam;
  tBeam.soft = beam->translucentBeam;
  tBeam.kind = kind;
}

void GameFlow::ShowSegment(GameObject* original, Vec2i cell, float angle) {
  if (!original || !showsBeams) return;
  SegmentBatch batch(*this);
  const int kind = SegmentKind(original);
  const SegmentLook* look = kind >= 0 && tBeam.owner == this ? &tBeam.looks[static_cast<std::size_t>(kind)] : nullptr;
  if (!look || !look->usable) {
    Instantiate(original, At(cell), angle, PicturesParent());
    return;
  }
  const bool joins = tBeam.beam && scene().nextSequence() == tBeam.madeUpTo &&
                     (tBeam.kind == kind || look->SharesBeamWith(tBeam.looks[static_cast<std::size_t>(tBeam.kind)]));
  if (!joins) OpenBeamFor(kind);
  const Vec2 at{static_cast<float>(cell.x), static_cast<float>(cell.y)};
  tBeam.bright->pieces.push_back({look->bright, at, angle});
  tBeam.soft->pieces.push_back({look->soft, at, angle});
  tBeam.madeUpTo = scene().nextSequence();
}

std::vector<GameFlow::ShownSegment> GameFlow::ShownSegments() const {
  std::vector<ShownSegment> out;
  auto halfSprite = [this](SpriteId s) {
    for (const GameObject* h : halfLasers)
      if (const SpriteRenderer* r = h ? h->GetComponent<SpriteRenderer>() : nullptr; r && r->sprite == s) return true;
    return false;
  };
  for (const GameObject* o : PicturesParent()->children()) {
    if (!o->alive() || o->destroyRequested() || !o->activeInHierarchy()) continue;
    const LaserAnimation* a = o->GetComponent<LaserAnimation>();
    if (!a) continue;
    if (const SpriteBatch* beam = o->GetComponent<SpriteBatch>()) {
      for (const SpriteBatch::Piece& p : beam->pieces) {
        const Vec2 c = o->TransformPoint(p.position);
        out.push_back({RoundToCell({c.x, c.y, 0}), o->rotation() + p.rotation, halfSprite(p.sprite)});
      }
    } else if (const SpriteRenderer* segment = o->GetComponent<SpriteRenderer>()) {
      out.push_back({RoundToCell(o->position()), o->rotation(), halfSprite(segment->sprite)});
    }
  }
  return out;
}

void GameFlow::FireLaser(Vec2i startingPosition, int direction, int colorIndex) {
  PlaySound(kSoundLaser);
  inputLocked = true;
  laserFinished = false;
  if (!mapdata) return;
  struct Quick {
    GameFlow& f;
    explicit Quick(GameFlow& g) : f(g) { f.BeginQuickCells(); }
    ~Quick() { f.EndQuickCells(); }
  } quick(*this);
  SegmentBatch segments(*this);
  if (direction < 0 || direction > 3) direction = dir::kLeft;
  Vec2i d{dir::kDx[direction], dir::kDy[direction]};
  Vec2i p = startingPosition;
  const int sx = mapdata->sizeX, sy = mapdata->sizeY;
  GameObject* parent = PicturesParent();
  GameObject* full = Pick(lasers, colorIndex);
  GameObject* half = Pick(halfLasers, colorIndex);

  for (int n = 1;; ++n) {
    p = p + d;
    bool goesOn = false;
    const bool vertical = d.x == 0;
    const std::size_t i = static_cast<std::size_t>(p.x + sx * p.y);
    if (p.x < 0 || p.x >= sx || p.y < 0 || p.y >= sy || i >= blockMap.size()) {
      // left the board
    } else if (blockMap[i]) {
      PlaySound(kSoundStopped);
    } else if ((vertical && verticalMap[i]) || (!vertical && horizontalMap[i])) {
      if (breakableNotchedMap[i]) {
        if (smallExplosionEffect) Instantiate(smallExplosionEffect, At(p), 0, parent);
        if (mapPlayer) mapPlayer->BreakWall({p.x, p.y, 0});
      } else {
        PlaySound(kSoundStopped);
      }
    } else if (mirrorMap[i]) {
      if (breakableMap[i]) {
        if (smallExplosionEffect) Instantiate(smallExplosionEffect, At(p), 0, parent);
        if (mapPlayer) mapPlayer->BreakWall({p.x, p.y, 0});
      } else {
        PlaySound(kSoundStopped);
      }
      const int orientation = mirror0Map[i] ? 0 : mirror1Map[i] ? 1 : mirror2Map[i] ? 2 : 3;
      const MirrorRule& rule = kMirrors[orientation];
      const int moving = DirectionCode(d);
      const Reflection* r = nullptr;
      for (const Reflection& cand : rule.reflect)
        if (cand.from == moving) r = &cand;
      if (r) {
        ShowSegment(half, p, r->entry);
        d = {dir::kDx[r->to], dir::kDy[r->to]};
        ShowSegment(half, p, r->exit);
        goesOn = true;
      } else {
        const SharedVector<uint8_t>* rotating[4] = {&rotatingMirror0Map, &rotatingMirror1Map, &rotatingMirror2Map,
                                                &rotatingMirror3Map};
        if ((*rotating[orientation])[i] && mapPlayer) {
          const int code = moving == rule.backDirection[0] ? rule.rotatesTo[0] : rule.rotatesTo[1];
          mapPlayer->QueueMirrorRotation({p.x, p.y, 0}, static_cast<int>(i), code);
        }
      }
    } else if (breakableMap[i] && !breakableNotchedMap[i]) {
      const int w = mapdata->walls[i];
      GameObject* effect = w == wall::kBreakablePlain ? smallExplosionEffect2
                           : (w == wall::kBreakableIce || w == wall::kBreakableIceSecond) ? smallIceEffect
                                                                                            : smallExplosionEffect;
      if (effect) Instantiate(effect, At(p), 0, parent);
      if (mapPlayer) mapPlayer->BreakWall({p.x, p.y, 0});
    } else if (MayHold(p) && HasBlock(p, true)) {
      HitBlock(p - d, d, colorIndex);
    } else if (!Crossed(p, vertical)) {
      ShowSegment(full, p, vertical ? 90.f : 0.f);
      (vertical ? verticalCoords : horizontalCoords).push_back(p);
      MarkCrossed(p, vertical);
      goesOn = true;
    }
    // A beam that returns along an axis it already crossed here ends silently.

    if (n >= lenght) {
      log().Error("Loop is broken.");
      return;
    }
    if (!goesOn) return;
  }
}

void GameFlow::SpawnLaser(Vec2i position, Vec2i direction, int colorIndex) {
  laserFinished = false;
  const bool horizontal = direction.x != 0;
  ShowSegment(Pick(lasers, colorIndex), position, horizontal ? 0.f : 90.f);
  (horizontal ? horizontalCoords : verticalCoords).push_back(position);
  MarkCrossed(position, !horizontal);
}

}  // namespace gb
