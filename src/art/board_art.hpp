#pragma once
// The board's pictures and sounds, all drawn and synthesised by our own code
// at start-up. Everything is also registered in Assets under a stable name
// ("ground/desert/5", "wall/metal/7/2", "tank/player/cannon/2/6",
// "sound/laser", ...) so that tools can look things up.
//
// Cells are 64 x 64 pixels (pixelsPerUnit 64). Object sprites are centred on
// their cell (pivot 0.5, 0.5) unless said otherwise.
//
// Directions everywhere: 0 down, 1 up, 2 right, 3 left.
// Block sides (splitters): 0 top, 1 bottom, 2 right, 3 left.
// Laser colour index: 0 enemy shooter, 1 the player's tank, 2 any other.

#include <array>
#include <string>
#include <vector>

#include "data/block_catalogue.hpp"
#include "data/tile_set.hpp"
#include "engine/assets.hpp"

namespace gb::art {

// The board's tile set (data/tile_set.hpp), drawn here.
using BoardTiles = TileSet;

BoardTiles BuildBoardTiles(Assets& assets);

// The tile a ground code shows in the middle of dry land (shore variant 12,
// frame 0, first cracked family), or 0 for codes that draw nothing. For
// galleries, previews and tests.
TileId GroundTileOf(const BoardTiles& t, int groundCode, int shoreVariant = 12);
// The tile a wall code shows (first variant of random families), or 0.
TileId WallTileOf(const BoardTiles& t, int wallCode);

// ---------------------------------------------------------------------------
// Objects.

// One tank look: body, cannon (frames 0-5 idle cycle, 6 firing) and tread,
// each indexed by direction.
struct TankSprites {
  std::array<SpriteId, 4> body{};
  std::array<std::array<SpriteId, 7>, 4> cannon{};
  std::array<SpriteId, 4> tread{};
  bool operator==(const TankSprites&) const = default;
};

enum TankKind { kTankPlayer, kTankEnemy, kTankFriendly, kBotPlayer, kBotEnemy, kBotFriendly, kTankKinds };

// Turret sides: 0 neutral, 1 enemy, 2 friendly.
enum TurretSide { kTurretNeutral, kTurretEnemy, kTurretFriendly, kTurretSides };

struct TurretSprites {
  SpriteId base = 0;                 // the turret's core
  std::array<SpriteId, 14> armour{};  // by armour picture index
  SpriteId armourAll = 0;             // armour on all four sides
  // Cannons by side 0 up, 1 right, 2 down, 3 left: frames 0-5 idle, 6 firing.
  std::array<std::array<SpriteId, 7>, 4> cannon{};
  bool operator==(const TurretSprites&) const = default;
};

// The armoured sides of each armour picture (up, right, down, left).
extern const std::array<std::array<bool, 4>, 14> kArmourSides;

// What an ordinary block's picture says about it: the block catalogue's
// entry for its code (its flags decide the look). Bombs, wrecks and frozen
// objects carry the flags they need too. Code 0 and unknown codes give an
// entry named "none" with no flags.
using BlockLook = BlockKind;
constexpr int kBlockCodes = 33;  // 0 (none) to 32
const BlockLook& BlockLookOf(int code);

struct BlockSprites {
  SpriteId sprite = 0;                    // shown at start
  std::vector<SpriteId> animationFrames;  // animated blocks; wrecks and frozen turrets: the 14
                                          // armour pictures; frozen tanks: body 0-3, cannon 4-7,
                                          // tread 8-11 by facing; frozen bots: body 0-3
  std::vector<SpriteId> specialFrames;    // splitters: picture per laser colour index
  std::array<SpriteId, 4> cannons{};      // wrecks and frozen turrets: cannon children up,
                                          // right, down, left
  bool operator==(const BlockSprites&) const = default;
};

// Beacon kinds: tank codes 8 (enemy), 10 (friendly), 12 (the player's).
enum BeaconKind { kBeaconEnemy, kBeaconFriendly, kBeaconPlayer, kBeaconKinds };

struct LaserSprites {
  // Bright core and soft glow, per colour index. Full segments span a cell
  // along x; half segments are 32 x 64 with their pivot on their right edge,
  // so unrotated at a cell's centre they cover its left half.
  std::array<SpriteId, 3> full{}, fullGlow{}, half{}, halfGlow{};
  bool operator==(const LaserSprites&) const = default;
};

struct EffectSprites {
  std::vector<SpriteId> explosion;     // frames of the bomb explosion (frame 0 is the usual one)
  std::vector<SpriteId> iceExplosion;  // frames of the ice burst
  SpriteId smallExplosion = 0;         // an object destroyed, a rusty wall broken
  SpriteId smallExplosion2 = 0;        // a brick wall crumbling
  SpriteId smallIce = 0;               // an ice wall shattering
  std::vector<SpriteId> hacking;       // a bot's hack, a few frames
  SpriteId flash = 0;                  // a blast's glare, a soft round glow
  SpriteId smoke = 0;                  // a puff of smoke left by an explosion
  SpriteId white = 0;                  // one plain white cell, to flash the board with
  bool operator==(const EffectSprites&) const = default;
};

struct ObjectSprites {
  std::array<TankSprites, kTankKinds> tanks;
  std::array<TurretSprites, kTurretSides> turrets;
  std::array<BlockSprites, kBlockCodes> blocks;  // by block code
  // [kind][0] and [1] the "on" frames, [2] the "off" picture.
  std::array<std::array<SpriteId, 3>, kBeaconKinds> beacons{};
  LaserSprites lasers;
  EffectSprites effects;
  bool operator==(const ObjectSprites&) const = default;
};

ObjectSprites BuildObjectSprites(Assets& assets);

// ---------------------------------------------------------------------------
// Sounds, by the rules controller's slot:
//  0 laser fired / armour struck   1 laser stopped
//  2 bomb explosion                3 ice explosion
//  4 small explosion               5 brick wall crumbling
//  6 ice wall shattering           7 push done
//  8 push refused                  9 sink
// 10 lava                         11 ice slide
// 12 laser push                   13 hacking
// 14 beacon on                    15 beacon off
constexpr int kSoundSlots = 16;
enum SoundSlot {
  kSoundLaser = 0,
  kSoundStopped = 1,
  kSoundExplosion = 2,
  kSoundIceExplosion = 3,
  kSoundSmallExplosion = 4,
  kSoundWallCrumble = 5,
  kSoundIceShatter = 6,
  kSoundPushDone = 7,
  kSoundPushRefused = 8,
  kSoundSink = 9,
  kSoundLava = 10,
  kSoundIce = 11,
  kSoundLaserPush = 12,
  kSoundHack = 13,
  kSoundBeaconOn = 14,
  kSoundBeaconOff = 15,
};

struct SoundClips {
  std::array<ClipId, kSoundSlots> slots{};  // the rules controller's
  // The game's own sounds that the rules do not name, played by the screens:
  // a button pressed, the player's tank taking a step, the level won or lost.
  ClipId click = 0, step = 0, victory = 0, defeat = 0;
  bool operator==(const SoundClips&) const = default;
};

// Every clip is levelled to one loudness (synth::LoudnessDb), the laser's
// slot to 3 dB under it: what this returns for a slot.
float SoundLoudness(int slot);
SoundClips BuildSounds(Assets& assets);
// The button click alone, made once per assets (screens without the board's
// sounds use it too).
ClipId ClickSound(Assets& assets);

// Everything at once.
struct BoardArt {
  BoardTiles tiles;
  ObjectSprites objects;
  SoundClips sounds;
  bool operator==(const BoardArt&) const = default;
};
BoardArt BuildBoardArt(Assets& assets);

}  // namespace gb::art
