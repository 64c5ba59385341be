#pragma once
// The rules controller of the level player: the cell queries, the push of a
// line of objects, the shooter lists, the laser classes and the per-frame
// housekeeping (crossed cells, entered cells, the line-of-sight request).
// Laser tracing, hits and sight checks hang off the seams below.

#include <cstdint>
#include <memory>
#include <vector>

#include "engine/component.hpp"
#include "engine/shared_vector.hpp"
#include "engine/math.hpp"

namespace gb {

class MapPlayer;
class MapData;
class AudioSource;
class TankAI;
class TurretModuleSet;
class TurretCannon;
class CircleCollider;

class GameFlow : public ComponentBase<GameFlow> {
 public:
  // Set on the screen.
  // Filled once, at set-up; copies share them.
  SharedVector<GameObject*> lasers;      // 3, by colour index
  SharedVector<GameObject*> halfLasers;  // 3, by colour index
  SharedVector<AudioSource*> sounds;     // sound slots
  GameObject *smallExplosionEffect = nullptr, *smallExplosionEffect2 = nullptr,
             *smallIceEffect = nullptr;

  // Where the pictures of lasers and of hits go (these objects only show
  // and then remove themselves); the rules' own object when none is set.
  GameObject* pictures = nullptr;
  GameObject* PicturesParent() const { return pictures ? pictures : gameObject(); }
  // Whether traces show the beams' pictures (ShowSegment): a search that
  // never draws its board turns it off. No rule reads them.
  bool showsBeams = true;
  MapPlayer* mapPlayer = nullptr;
  MapData* mapdata = nullptr;
  std::vector<Vec2i> horizontalCoords, verticalCoords;
  // One flag a cell, a byte each. They follow the walls and are worked out
  // anew only when those change: copies of the rules share them till then.
  SharedVector<uint8_t> blockMap, mirrorMap, breakableMap, breakableNotchedMap, horizontalMap,
      verticalMap, mirror0Map, mirror1Map, mirror2Map, rotatingMirror0Map, rotatingMirror1Map,
      rotatingMirror2Map, rotatingMirror3Map;
  int lenght = 0;
  bool inputLocked = false;
  bool laserFinished = true;
  std::vector<TurretModuleSet*> enemyTurrets, friendlyTurrets;
  std::vector<TankAI*> enemyTanks, friendlyTanks;
  bool queuedTankCheck = false;
  std::vector<Vec2i> occupiedCells;
  std::vector<GameObject*> blocksFound;

  void Start() override;
  void Update() override;

  // Cell queries: the first object the overlap query reports decides.
  bool HasBlock(Vec2i position, bool isLaser) const;
  bool CompareBlock(Vec2i position, const GameObject* compareTo) const;
  int CountBlock(Vec2i position, bool isLaser) const;
  // The first object in a cell (radius 0.25 around its centre), or null.
  GameObject* FirstObjectAt(Vec2i position) const;

  bool PushBlock(Vec2i currentPos, Vec2i dir);
  void CancelLatestPush();

  void PlaySound(int slot);
  bool SoundPlaying(int slot) const;
  bool IsOccupied(Vec2i cell) const;

  void FinishLaser();

  // --- Lasers, hits and lines of sight -------------------------------------
  void RecalculateLaserMap();
  // Traces a laser from the cell next to `startingPosition` (direction code:
  // 0 down, 1 up, 2 right, anything else left) with the laser classes as
  // last computed.
  void FireLaser(Vec2i startingPosition, int direction, int colorIndex);
  // One full segment on a cell a pushed object has left.
  void SpawnLaser(Vec2i position, Vec2i direction, int colorIndex);
  // What a beam does to the object in `position` + `direction`.
  void HitBlock(Vec2i position, Vec2i direction, int colorIndex);
  void DestroyTurret(TurretModuleSet* turret);
  bool DefuseRedBombs(Vec2i position);
  bool ActivateYellowBombs(Vec2i position);
  bool ExplodeRedBombs(Vec2i position);
  bool CheckBomb(Vec2i position, GameObject* bomb);
  bool ActivateBeacons(Vec2i position, bool enemy, bool diagonal, bool player);
  void CheckTanks();
  bool CheckSight(Vec2i startingPosition, int direction);
  bool HasTank(Vec2i position, int direction);

  // Scratch state of the line-of-sight check, valid only while it runs.
  TurretCannon* cannon = nullptr;
  TurretModuleSet* turret = nullptr;
  GameObject* facingTank = nullptr;
  GameObject* facingTank2 = nullptr;
  bool facingTank2isEnemy = false;

  // True while a computer tank or a turret cannon holds a shot for a target
  // that is still sliding.
  bool HasQueuedShot() const;

  void RemapReferences(const ReferenceMap& m) override;

  // A segment picture of `original` (one of `lasers` or `halfLasers`) at a
  // cell. The segments a trace shows one after another, with nothing made
  // between them, are the pieces of one beam picture (an object with a
  // sprite batch per layer, named "Laser beam"): a hidden beam shown again
  // when there is one, else a new one. Beams hide at the end of their life,
  // to be shown again. Anything else is copied as it is.
  void ShowSegment(GameObject* original, Vec2i cell, float angle);
  // While one is open, the looks of the segment templates are read once for
  // every ShowSegment, and the beam shown last may take the next segment;
  // both are found anew for the next, since a restore may have removed the
  // beams (the search drops every picture). What is kept is kept outside the
  // rules' state, which every saved board copies.
  class SegmentBatch {
   public:
    explicit SegmentBatch(GameFlow& f);
    ~SegmentBatch();
    SegmentBatch(const SegmentBatch&) = delete;
    SegmentBatch& operator=(const SegmentBatch&) = delete;

   private:
    GameFlow& f_;
  };
  // The segments the beams show now, beam by beam in the order they were
  // shown (for tests and the map generator; no rule reads them).
  struct ShownSegment {
    Vec2i cell;
    float angle = 0;  // degrees: 0 along x, 90 along y; a half: 0 left, 90 bottom, 180 right, 270 top
    bool half = false;
  };
  std::vector<ShownSegment> ShownSegments() const;
  // What the segment templates look like (game_flow_laser.cpp).
  struct SegmentLooks;

 private:
  // The kind of a segment template: its index in `lasers`, or 3 + its
  // index in `halfLasers`; -1 for anything else.
  int SegmentKind(const GameObject* original) const;
  // Makes a beam of the segment kind's look the one that takes segments.
  void OpenBeamFor(int kind);

  mutable std::vector<CircleCollider*> found_;  // scratch for the overlap query

  // The looks of the segment templates, read off them at the first trace
  // and kept while the templates are the same objects. Not part of the
  // rules' state: a restore or a saved copy leaves the live controller's
  // own as it is, and two controllers compare equal whatever they hold.
  struct KeptLooks {
    std::shared_ptr<const SegmentLooks> looks;
    KeptLooks() = default;
    KeptLooks(const KeptLooks& o) = default;
    KeptLooks& operator=(const KeptLooks&) { return *this; }
    bool operator==(const KeptLooks&) const { return true; }
  };
  KeptLooks keptLooks_;

  // Per-cell marks of the crossed-cell lists (1 along x, 2 along y), kept in
  // step with them so that a trace asks in constant time.
  std::vector<uint8_t> crossed_;
  bool Crossed(Vec2i cell, bool vertical) const;
  void MarkCrossed(Vec2i cell, bool vertical);
  // While traces and sight checks run, the cells that may hold a board
  // object: open ground elsewhere needs no overlap query. Any push drops it.
  std::vector<uint8_t> mayHold_;
  bool mayHoldValid_ = false;
  // The walls and the map size the laser maps were last worked out from.
  SharedVector<int> laserMapWalls_;
  std::size_t laserMapSize_ = SIZE_MAX;
  int quickCellsDepth_ = 0;
  void BeginQuickCells();
  void EndQuickCells();
  bool MayHold(Vec2i cell) const;

 public:
  bool operator==(const GameFlow&) const = default;
};

}  // namespace gb
