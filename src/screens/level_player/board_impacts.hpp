#pragma once
// The level screen's pictures and sounds of what happens on the board, told
// by the rules through BoardEffects: an explosion where a tank, turret or
// block is destroyed, a bomb's blast over its 3 x 3 cells with a short shake
// of the board and a flash (unless the player has switched them off), a
// knocked-down wall falling apart, the tank's step, and the stings when the
// level is won or lost. Pictures only: they draw from no random numbers of
// the game's, hold nothing up and remove themselves when done.

#include <cstdint>
#include <vector>

#include "board/board_effects.hpp"
#include "engine/assets.hpp"
#include "engine/component.hpp"
#include "engine/math.hpp"
#include "outcome/level_panel.hpp"

namespace gb {

class AudioSource;
class Camera;
class MapPlayer;
class SpriteRenderer;
struct TileSet;

// The four quarters of a picture (0 top-left, 1 top-right, 2 bottom-left,
// 3 bottom-right), made once per picture: what a wall falls apart into.
std::vector<SpriteId> QuartersOf(Assets& assets, SpriteId whole);
// Every wall tile's quarters, made with the screen rather than when a wall
// first falls (a new picture mid-play makes the renderer upload them all).
void PrepareWallQuarters(Assets& assets, const TileSet& tiles);

// One picture of an impact: waits `delay` frames, then runs through its
// frames while it moves, turns, grows and fades, and removes itself after
// `life` frames.
class ImpactPicture : public ComponentBase<ImpactPicture> {
 public:
  std::vector<SpriteId> frames;
  int framesEach = 4;  // frames shown per picture
  int delay = 0;
  int life = 20;
  Vec2 velocity{};     // cells per frame
  float gravity = 0;   // taken off velocity.y each frame
  float spin = 0;      // degrees per frame
  float grow = 0;      // scale added each frame
  float alpha = 1;
  float fadeFrom = 0.5f;  // share of the life after which it fades out
  SpriteRenderer* renderer = nullptr;

  void Start() override;
  void Update() override;
  void RemapReferences(const ReferenceMap& m) override;

 private:
  int age_ = 0;
  void Show();

 public:
  bool operator==(const ImpactPicture&) const = default;
};

class BoardImpacts : public ComponentBase<BoardImpacts>, public BoardEffects {
 public:
  // Set on the screen.
  MapPlayer* board = nullptr;
  Camera* camera = nullptr;
  GameObject* pictures = nullptr;  // the pictures' parent
  std::vector<SpriteId> explosion, iceExplosion;
  SpriteId smoke = 0, glare = 0, white = 0;
  // The preference: a bomb's blast shakes the board and flashes it.
  bool screenShake = true;
  AudioSource *step = nullptr, *victory = nullptr, *defeat = nullptr;
  int sortingOrder = 16;  // over the board's objects and the rules' effects

  void Update() override;
  void RemapReferences(const ReferenceMap& m) override;

  void Destroyed(Vec2i cell, Impact what, int code) override;
  void Blast(Vec2i centre, bool ice) override;
  void WallBroken(Vec2i cell, int wallCode, TileId shown) override;
  void PlayerStepped(Vec2i cell) override;

  // Pictures made so far (for checks).
  int picturesMade() const { return made_; }
  // Frames of shaking left, and how far the board stands off its place now.
  int shakeLeft() const { return shakeLeft_; }

 private:
  ImpactPicture* Picture(Vec2 at, const std::vector<SpriteId>& frames, int order, int delay = 0);
  void Explosion(Vec2 at, bool ice, float size, int delay);
  void Shake(int frames, float cells, Color flash);
  std::vector<SpriteId> Quarters(SpriteId whole);
  float Random(float lo, float hi);

  int made_ = 0;
  uint32_t random_ = 0x9e3779b9u;
  // The shake: where the camera stands at rest, frames left of the total,
  // its strength; the board's flash.
  Vec3 rest_{};
  int shakeLeft_ = 0, shakeTotal_ = 0;
  float shakeCells_ = 0;
  SpriteRenderer* flash_ = nullptr;
  int flashLeft_ = 0, flashTotal_ = 0;
  float flashAlpha_ = 0;
  EndPanel lastEnd_ = EndPanel::None;

 public:
  bool operator==(const BoardImpacts&) const = default;
};

}  // namespace gb
