#include "session/level_board.hpp"

#include <string>
#include <vector>

#include "art/board_pictures.hpp"
#include "board/map_player.hpp"
#include "data/block_catalogue.hpp"
#include "data/campaign_data.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/audio.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
#include "movement/block_mover.hpp"
#include "movement/button_input.hpp"
#include "movement/explosion_effect.hpp"
#include "movement/laser_animation.hpp"
#include "movement/tank_animation.hpp"
#include "movement/tank_controller.hpp"
#include "rules/beacon.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "rules/tank_ai.hpp"
#include "rules/turret_cannon.hpp"
#include "rules/turret_module_set.hpp"

namespace gb {

namespace {

constexpr int kBoardOrder = 10;  // sprites above the three tile layers

// ---- Object templates ----------------------------------------------------

GameObject* ExplosionTemplate(Scene& s, const std::string& name, SpriteId sprite, int sound, float maxScale) {
  GameObject* o = s.CreateTemplate(name);
  o->AddComponent<SpriteRenderer>(sprite, kBoardOrder + 5);
  ExplosionEffect* e = o->AddComponent<ExplosionEffect>();
  e->soundIndex = sound;
  e->maxScale = maxScale;
  // Quick: the level screen draws the blasts themselves in full.
  e->speed = maxScale > 1.5f ? 0.035f : 0.03f;
  return o;
}

// Wrecks and frozen turrets show the turret's armour on child 0 (and a
// frozen turret its cannons on children 1 to 4: up, right, down, left);
// frozen tanks show body, cannon (child 0) and tread (child 1) by facing.
void TurretAndTankRemains(Scene& s, const art::BlockSprites& pic, int code, GameObject* o, Block* b) {
  const bool wreck = block::IsWreck(code);
  const bool frozenTurret = code >= block::kFrozenNeutralTurret && code <= block::kFrozenFriendlyTurret;
  if (wreck || frozenTurret) {
    s.CreateTemplate("Armour", o)->AddComponent<SpriteRenderer>(0, kBoardOrder + 2);
    if (frozenTurret)
      for (int side = 0; side < 4; ++side) {
        GameObject* c = s.CreateTemplate("Cannon " + std::to_string(side), o);
        c->AddComponent<SpriteRenderer>(pic.cannons[static_cast<std::size_t>(side)], kBoardOrder + 2);
        c->SetActive(false);
      }
    return;
  }
  if (code < block::kFrozenPlayerTank || code >= block::kFrozenPlayerBot) return;
  (void)b;
  // Body 0-3, cannon 4-7, tread 8-11 by facing.
  s.CreateTemplate("Cannon", o)->AddComponent<SpriteRenderer>(pic.animationFrames[4], kBoardOrder + 2);
  s.CreateTemplate("Tread", o)->AddComponent<SpriteRenderer>(pic.animationFrames[8], kBoardOrder + 1);
}

GameObject* BlockTemplate(Scene& s, const BoardPictures& pic, const BlockKind& k, GameObject* explosion) {
  GameObject* o = s.CreateTemplate(std::string("Block ") + std::to_string(k.code) + " " + k.name);
  const art::BlockSprites& look = pic.objects.blocks[static_cast<std::size_t>(k.code)];
  o->tag = "Block";
  o->AddComponent<SpriteRenderer>(look.sprite, kBoardOrder);
  o->AddComponent<CircleCollider>();
  Block* b = o->AddComponent<Block>();
  b->blockIndex = k.code;
  b->immovable = k.immovable;
  b->destroyable = k.destroyable;
  b->heavy = k.heavy;
  b->floating = k.floating;
  b->bridge = k.bridge;
  b->isAnimated = k.animated;
  b->isSplitter = k.splitter;
  b->isFrozenTank = k.frozenTank;
  b->splitDirections = k.splitSides;
  b->animationFrames = look.animationFrames;
  b->specialFrames = look.specialFrames;
  if (block::IsBomb(k.code)) b->explosionEffect = explosion;
  TurretAndTankRemains(s, look, k.code, o, b);
  o->AddComponent<BlockMover>();
  return o;
}

void TankParts(Scene& s, GameObject* o, const art::TankSprites& pic, int facing) {
  TankAnimation* a = o->AddComponent<TankAnimation>();
  a->facingRotation = facing;
  a->body = o->AddComponent<SpriteRenderer>(0, kBoardOrder + 1);
  GameObject* tread = s.CreateTemplate("Tread", o);
  a->tread = tread->AddComponent<SpriteRenderer>(0, kBoardOrder);
  GameObject* cannon = s.CreateTemplate("Cannon", o);
  a->cannon = cannon->AddComponent<SpriteRenderer>(0, kBoardOrder + 2);
  TankSprites& sprites = a->sprites.Edit();
  sprites.bodySprites = std::vector<SpriteId>(pic.body.begin(), pic.body.end());
  auto frames = [&](int d) { return std::vector<SpriteId>(pic.cannon[static_cast<std::size_t>(d)].begin(), pic.cannon[static_cast<std::size_t>(d)].end()); };
  sprites.cannonSpritesDown = frames(0);
  sprites.cannonSpritesUp = frames(1);
  sprites.cannonSpritesRight = frames(2);
  sprites.cannonSpritesLeft = frames(3);
  sprites.treadSpritesDown = std::vector<SpriteId>{pic.tread[0]};
  sprites.treadSpritesUp = std::vector<SpriteId>{pic.tread[1]};
  sprites.treadSpritesRight = std::vector<SpriteId>{pic.tread[2]};
  sprites.treadSpritesLeft = std::vector<SpriteId>{pic.tread[3]};
}

GameObject* TankTemplate(Scene& s, const BoardPictures& pic, const TankType& k, GameObject* hacking) {
  GameObject* o = s.CreateTemplate(std::string("Tank ") + std::to_string(k.code) + " " + k.name);
  if (tank::IsTurret(k.code)) {
    const art::TurretSprites& look = pic.objects.turrets[static_cast<std::size_t>(TurretSideOfCode(k.code))];
    o->tag = "Turret";
    o->AddComponent<SpriteRenderer>(look.base, kBoardOrder + 1);
    o->AddComponent<CircleCollider>();
    TurretModuleSet* t = o->AddComponent<TurretModuleSet>();
    t->isEnemy = k.enemy;
    t->isFriendly = k.friendly;
    t->armorSprites.assign(look.armour.begin(), look.armour.end());
    const int sightDirection[4] = {dir::kUp, dir::kRight, dir::kDown, dir::kLeft};
    for (int side = 0; side < 4; ++side) {
      const auto& frames = look.cannon[static_cast<std::size_t>(side)];
      GameObject* c = s.CreateTemplate("Cannon " + std::to_string(side), o);
      c->AddComponent<SpriteRenderer>(frames[0], kBoardOrder + 2);
      TurretCannon* tc = c->AddComponent<TurretCannon>();
      tc->direction = sightDirection[side];
      tc->animationFrames.assign(frames.begin(), frames.begin() + 6);
      tc->firingSprite = frames[6];
    }
    GameObject* armour = s.CreateTemplate("Armour", o);
    armour->AddComponent<SpriteRenderer>(0, kBoardOrder + 3);
    o->AddComponent<BlockMover>();
    return o;
  }
  if (k.beacon) {
    const auto& frames = pic.objects.beacons[static_cast<std::size_t>(BeaconKindOfCode(k.code))];
    o->tag = "Beacon";
    o->AddComponent<SpriteRenderer>(frames[2], kBoardOrder);
    o->AddComponent<CircleCollider>();
    Beacon* b = o->AddComponent<Beacon>();
    b->enemy = k.enemy;
    b->friendly = k.friendly;
    b->spriteFrames = frames;
    return o;
  }
  o->tag = "Tank";
  o->AddComponent<CircleCollider>();
  TankParts(s, o, pic.objects.tanks[static_cast<std::size_t>(TankKindOfCode(k.code))], k.facing);
  if (tank::IsPlayer(k.code)) {
    TankController* t = o->AddComponent<TankController>();
    t->isBot = k.bot;
    t->hackingEffect = hacking;
  } else {
    TankAI* t = o->AddComponent<TankAI>();
    t->isEnemy = k.enemy;
    t->isBot = k.bot;
  }
  o->AddComponent<BlockMover>();
  return o;
}

GameObject* LaserTemplate(Scene& s, const std::string& name, SpriteId bright, SpriteId soft) {
  GameObject* o = s.CreateTemplate(name);
  o->AddComponent<SpriteRenderer>(bright, kBoardOrder + 4);
  GameObject* glow = s.CreateTemplate(name + " glow", o);
  glow->AddComponent<SpriteRenderer>(soft, kBoardOrder + 3)->color = Color{1, 1, 1, 0.6f};
  o->AddComponent<LaserAnimation>()->reusable = true;
  return o;
}

}  // namespace

LevelBoard BuildLevelBoard(Scene& s, PictureSet pictures) {
  Engine& engine = s.engine();
  const BoardPictures& pic = BoardPicturesFor(engine.assets(), pictures);

  // Order of creation is the order of the start handlers: the map record,
  // the progress record, then the board controller, then the rules
  // controller. The progress record has an object of its own, so that a
  // search can leave it out of its saved screens (it never changes in play).
  GameObject* mapObject = s.CreateObject("Map");
  mapObject->AddComponent<MapData>();
  s.CreateObject("Progress")->AddComponent<CampaignData>();

  GameObject* boardObject = s.CreateObject("Board");
  MapPlayer* board = boardObject->AddComponent<MapPlayer>();
  GameObject* rulesObject = s.CreateObject("Rules");
  GameFlow* rules = rulesObject->AddComponent<GameFlow>();
  rules->pictures = s.CreateObject("Laser pictures", rulesObject);
  GameObject* controlsObject = s.CreateObject("Controls");
  ButtonInput* controls = controlsObject->AddComponent<ButtonInput>();

  const char* layerNames[3] = {"Ground", "Walls", "Border"};
  for (int i = 0; i < 3; ++i) {
    GameObject* l = s.CreateObject(layerNames[i]);
    TileLayer* layer = l->AddComponent<TileLayer>();
    layer->sortingOrder = i;
    board->tilemaps[static_cast<std::size_t>(i)] = layer;
  }
  GameObject* cameraObject = s.CreateObject("Camera");
  board->maincamera = cameraObject->AddComponent<Camera>();

  // Tiles: the one spot where the pictures are plugged into the board.
  board->tiles = &pic.tiles;

  // Effects, lasers and sounds of the rules controller.
  const art::EffectSprites& fx = pic.objects.effects;
  GameObject* explosion = ExplosionTemplate(s, "Explosion", fx.explosion.front(), art::kSoundExplosion, 2);
  GameObject* iceExplosion = ExplosionTemplate(s, "Ice explosion", fx.iceExplosion.front(), art::kSoundIceExplosion, 2);
  rules->smallExplosionEffect = ExplosionTemplate(s, "Small explosion", fx.smallExplosion, art::kSoundSmallExplosion, 1.3f);
  rules->smallExplosionEffect2 = ExplosionTemplate(s, "Small explosion 2", fx.smallExplosion2, art::kSoundWallCrumble, 1.3f);
  rules->smallIceEffect = ExplosionTemplate(s, "Small ice", fx.smallIce, art::kSoundIceShatter, 1.3f);
  GameObject* hacking = ExplosionTemplate(s, "Hacking", fx.hacking.front(), art::kSoundHack, 1.5f);
  const art::LaserSprites& beams = pic.objects.lasers;
  std::vector<GameObject*> lasers, halfLasers;
  for (int c = 0; c < 3; ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    lasers.push_back(LaserTemplate(s, "Laser " + std::to_string(c), beams.full[i], beams.fullGlow[i]));
    halfLasers.push_back(LaserTemplate(s, "Half laser " + std::to_string(c), beams.half[i], beams.halfGlow[i]));
  }
  rules->lasers = std::move(lasers);
  rules->halfLasers = std::move(halfLasers);
  GameObject* soundObject = s.CreateObject("Sounds");
  std::vector<AudioSource*> sounds;
  for (std::size_t slot = 0; slot < pic.sounds.slots.size(); ++slot) {
    GameObject* so = s.CreateObject("Sound " + std::to_string(slot), soundObject);
    AudioSource* src = so->AddComponent<AudioSource>();
    src->clip = pic.sounds.slots[slot];
    sounds.push_back(src);
  }
  rules->sounds = std::move(sounds);

  // Object templates by block and tank code.
  std::vector<GameObject*> blockTemplates(33, nullptr), tankTemplates(13, nullptr);
  for (const BlockKind& k : kBlockKinds) {
    GameObject* bomb = k.code == block::kIceBomb ? iceExplosion : explosion;
    blockTemplates[static_cast<std::size_t>(k.code)] = BlockTemplate(s, pic, k, bomb);
  }
  for (const TankType& k : kTankTypes)
    tankTemplates[static_cast<std::size_t>(k.code)] = TankTemplate(s, pic, k, hacking);
  board->blockTemplates = std::move(blockTemplates);
  board->tankTemplates = std::move(tankTemplates);

  return {board, rules, controls};
}

void BuildBoardOnlyScreen(Scene& scene, PictureSet pictures) {
  LevelPanelState& panel = BuildLevelBoard(scene, pictures).board->panel;
  panel.ready = panel.beaconsShown = panel.enemiesShown = true;
}

}  // namespace gb
