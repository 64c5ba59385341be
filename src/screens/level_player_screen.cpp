/*
 * Builds the level player's scene in code and wires it together; playing the level is left to the
 * components it attaches. Small helpers make widgets, the box pictures and the templates for
 * blocks, tanks, lasers and explosions, and BuildLevelPlayerScreen calls them. The map, progress,
 * board and rules objects come first, then the board and the rules controller are handed pictures,
 * effects and templates, and last the canvas is filled. Shared state runs through raw pointers:
 * button listeners hold the board, the controls or the panels, so these must live as long as the
 * buttons.
 */
#include "screens/level_player_screen.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "board/map_player.hpp"
#include "data/block_catalogue.hpp"
#include "data/campaign_data.hpp"
#include "data/codes.hpp"
#include "data/map_data.hpp"
#include "engine/app_services.hpp"
#include "engine/audio.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/physics.hpp"
#include "engine/scene.hpp"
#include "engine/sprite_renderer.hpp"
#include "engine/tile_layer.hpp"
#include "engine/ui/button.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/rect_transform.hpp"
#include "movement/block_mover.hpp"
#include "movement/button_input.hpp"
#include "movement/explosion_effect.hpp"
#include "movement/laser_animation.hpp"
#include "movement/tank_animation.hpp"
#include "movement/tank_controller.hpp"
#include "outcome/outcome_keys.hpp"
#include "outcome/outcome_panel.hpp"
#include "rules/beacon.hpp"
#include "rules/block.hpp"
#include "rules/game_flow.hpp"
#include "rules/tank_ai.hpp"
#include "rules/turret_module_set.hpp"
#include "screens/board_pictures.hpp"
#include "screens/level_layout.hpp"
#include "screens/ui_kit.hpp"

namespace gb {

namespace {

// Templates add to this number: 0 for blocks, beacons and live treads, 1 for live tank bodies and
// turret bases, 2 for cannons, 3 for a live turret's armour and the laser glow, 4 for laser beams,
// 5 for explosions. The tile layers use 0 to 2, so a new sprite needs a number above those.
constexpr int kBoardOrder = 10;  // sprites above the three tile layers

using ui::Backdrop;
using ui::Widget;

Label* AddLabel(Scene& s, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos, Vec2 size,
                const std::string& text, float fontSize = 20, TextAlign align = TextAlign::Left) {
  Label* l = Widget(s, name, parent, anchor, pos, size)->AddComponent<Label>(text, fontSize);
  l->alignment = align;
  return l;
}

Button* AddButton(Scene& s, const PanelStyle& st, const std::string& name, GameObject* parent, Vec2 anchor, Vec2 pos,
                  Vec2 size, const std::string& caption, float fontSize = 22) {
  return ui::StyledButton(s, st, name, parent, anchor, pos, size, caption, fontSize);
}

GameObject* AddPanel(Scene& s, const PanelStyle& st, const std::string& name, GameObject* parent, Vec2 size, bool active) {
  return ui::StyledPanel(s, st, name, parent, size, active);
}

// A rounded box with a light rim, nine-sliced and tinted by the widgets:
// panels and buttons share it. Made once per engine.
SpriteId RoundedBox(Assets& a, const std::string& name, int radius, float rim) {
  // The name alone is the key: a later call with the same name but another radius or rim gets the
  // first picture back, so each size needs a name of its own.
  if (SpriteId id = a.FindSprite(name)) return id;
  // Corners take one radius at each end and two radii stay in the middle to stretch. For radius 12
  // the picture is 48 pixels wide, with a border of 12 and a middle of 24.
  const int n = 4 * radius;
  SpriteAsset sp;
  sp.name = name;
  sp.width = sp.height = n;
  sp.pixelsPerUnit = 1;
  for (float& b : sp.border) b = static_cast<float>(radius);
  sp.pixels.resize(static_cast<std::size_t>(n * n));
  const float r = static_cast<float>(radius), size = static_cast<float>(n);
  for (int yy = 0; yy < n; ++yy)
    for (int xx = 0; xx < n; ++xx) {
      const float px = static_cast<float>(xx) + 0.5f, py = static_cast<float>(yy) + 0.5f;
      // Clamping finds the nearest point of the inner rectangle, so the distance to it gives round
      // corners and straight sides alike. With radius 12, pixel (0, 0) has its centre at 0.5, its
      // nearest point at 12 and d about 4.3, so it is clear; pixel (0, 24) has d = -0.5 and is
      // solid.
      const float cx = std::clamp(px, r, size - r), cy = std::clamp(py, r, size - r);
      const float d = std::hypot(px - cx, py - cy) - r;  // distance outside the rounded box
      // Coverage falls from 1 to 0 as d goes from -0.5 to 0.5, one pixel's width, which smooths
      // the edge.
      const float alpha = std::clamp(0.5f - d, 0.f, 1.f);
      // A light rim along the edge; inside, a faint shade darker at the bottom.
      const float shade = -d < rim ? 1.f : 0.8f + 0.12f * (1 - py / size);
      const auto c = static_cast<uint32_t>(std::lround(std::clamp(shade, 0.f, 1.f) * 255));
      const auto al = static_cast<uint32_t>(std::lround(alpha * 255));
      sp.pixels[static_cast<std::size_t>(yy * n + xx)] = c << 24 | c << 16 | c << 8 | al;
    }
  return a.AddSprite(std::move(sp));
}

PanelStyle Style(Assets& a) {
  PanelStyle st;
  st.panelSprite = RoundedBox(a, "ui/panel", 12, 2);
  st.buttonSprite = RoundedBox(a, "ui/button", 10, 1.5f);
  return st;
}

// The fire button stands out from the four turns in the player's blue.
constexpr Color kFireColor{0.25f, 0.6f, 0.88f, 1};

// ---- Object templates ----------------------------------------------------

GameObject* ExplosionTemplate(Scene& s, const std::string& name, SpriteId sprite, int sound, float maxScale) {
  GameObject* o = s.CreateTemplate(name);
  o->AddComponent<SpriteRenderer>(sprite, kBoardOrder + 5);
  ExplosionEffect* e = o->AddComponent<ExplosionEffect>();
  e->soundIndex = sound;
  e->maxScale = maxScale;
  // The test is strict: the bombs' 2 gives 0.01, while 1.3 and the hacking effect's exact 1.5 give
  // 0.03.
  e->speed = maxScale > 1.5f ? 0.01f : 0.03f;
  return o;
}

// Wrecks and frozen turrets show the turret's armour on child 0 (and a
// frozen turret its cannons on children 1 to 4: up, right, down, left);
// frozen tanks show body, cannon (child 0) and tread (child 1) by facing.
void TurretAndTankRemains(Scene& s, const art::BlockSprites& pic, int code, GameObject* o, Block* b) {
  const bool wreck = block::IsWreck(code);
  const bool frozenTurret = code >= block::kFrozenNeutralTurret && code <= block::kFrozenFriendlyTurret;
  if (wreck || frozenTurret) {
    // Armour is made before the cannons because the children are found by index. It has no picture
    // yet (sprite 0), and the cannons start hidden.
    s.CreateTemplate("Armour", o)->AddComponent<SpriteRenderer>(0, kBoardOrder + 2);
    if (frozenTurret)
      for (int side = 0; side < 4; ++side) {
        GameObject* c = s.CreateTemplate("Cannon " + std::to_string(side), o);
        c->AddComponent<SpriteRenderer>(pic.cannons[static_cast<std::size_t>(side)], kBoardOrder + 2);
        c->SetActive(false);
      }
    return;
  }
  // The upper bound is left out of the range, so kFrozenPlayerBot, like ordinary blocks, gets no
  // children.
  if (code < block::kFrozenPlayerTank || code >= block::kFrozenPlayerBot) return;
  (void)b;
  // Body 0-3, cannon 4-7, tread 8-11 by facing.
  s.CreateTemplate("Cannon", o)->AddComponent<SpriteRenderer>(pic.animationFrames[4], kBoardOrder + 2);
  // Frames 4 and 8 open the cannon and tread groups, so both parts start with the picture for
  // facing 0; a frozen tank's list needs at least nine frames.
  s.CreateTemplate("Tread", o)->AddComponent<SpriteRenderer>(pic.animationFrames[8], kBoardOrder + 1);
}

// Makes the template for one catalogue entry: the rule flags are copied from the kind and the
// pictures looked up by its code, so the picture set must have an entry for each code in the
// catalogue.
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
  // The caller passes an explosion for every kind; only bombs keep it.
  if (block::IsBomb(k.code)) b->explosionEffect = explosion;
  TurretAndTankRemains(s, look, k.code, o, b);
  o->AddComponent<BlockMover>();
  return o;
}

// Fills in a live tank's look. The body is drawn by the object itself, with the tread as child 0
// and the cannon as child 1, the reverse of a frozen tank's children. The renderers start with
// sprite 0, and TankAnimation gets the picture lists and the facing.
void TankParts(Scene& s, GameObject* o, const art::TankSprites& pic, int facing) {
  TankAnimation* a = o->AddComponent<TankAnimation>();
  a->facingRotation = facing;
  a->body = o->AddComponent<SpriteRenderer>(0, kBoardOrder + 1);
  GameObject* tread = s.CreateTemplate("Tread", o);
  a->tread = tread->AddComponent<SpriteRenderer>(0, kBoardOrder);
  GameObject* cannon = s.CreateTemplate("Cannon", o);
  a->cannon = cannon->AddComponent<SpriteRenderer>(0, kBoardOrder + 2);
  a->bodySprites = std::vector<SpriteId>(pic.body.begin(), pic.body.end());
  // Pictures are stored by facing number: 0 down, 1 up, 2 right, 3 left. Cannons have a range of
  // frames for each facing, treads just one picture, so a tread list has a single entry.
  auto frames = [&](int d) { return std::vector<SpriteId>(pic.cannon[static_cast<std::size_t>(d)].begin(), pic.cannon[static_cast<std::size_t>(d)].end()); };
  a->cannonSpritesDown = frames(0);
  a->cannonSpritesUp = frames(1);
  a->cannonSpritesRight = frames(2);
  a->cannonSpritesLeft = frames(3);
  a->treadSpritesDown = std::vector<SpriteId>{pic.tread[0]};
  a->treadSpritesUp = std::vector<SpriteId>{pic.tread[1]};
  a->treadSpritesRight = std::vector<SpriteId>{pic.tread[2]};
  a->treadSpritesLeft = std::vector<SpriteId>{pic.tread[3]};
}

// Makes one of three things from a tank code: a turret, a beacon or a tank. Turrets and beacons
// return early, so what follows them holds for tanks alone. The hacking effect reaches just the
// player's tanks.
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
    // Cannon sides count clockwise from up, unlike the facing numbers used for tanks, so this
    // table turns a side into a direction: side 1 is right, side 3 left.
    const int sightDirection[4] = {dir::kUp, dir::kRight, dir::kDown, dir::kLeft};
    for (int side = 0; side < 4; ++side) {
      const auto& frames = look.cannon[static_cast<std::size_t>(side)];
      GameObject* c = s.CreateTemplate("Cannon " + std::to_string(side), o);
      c->AddComponent<SpriteRenderer>(frames[0], kBoardOrder + 2);
      TurretCannon* tc = c->AddComponent<TurretCannon>();
      tc->direction = sightDirection[side];
      // Each cannon needs at least seven pictures: 0 to 5 are the animation and 6 is the firing
      // one.
      tc->animationFrames.assign(frames.begin(), frames.begin() + 6);
      tc->firingSprite = frames[6];
    }
    // Made last, so it is child 4 here, after cannons 0 to 3; on a wreck or a frozen turret the
    // armour is child 0.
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

// The beam is drawn by the object itself and the glow by child 0, one step lower and at 60 percent
// opacity, so it stays behind the beam.
GameObject* LaserTemplate(Scene& s, const std::string& name, SpriteId bright, SpriteId soft) {
  GameObject* o = s.CreateTemplate(name);
  o->AddComponent<SpriteRenderer>(bright, kBoardOrder + 4);
  GameObject* glow = s.CreateTemplate(name + " glow", o);
  glow->AddComponent<SpriteRenderer>(soft, kBoardOrder + 3)->color = Color{1, 1, 1, 0.6f};
  o->AddComponent<LaserAnimation>();
  return o;
}

}  // namespace

void BuildLevelPlayerScreen(Scene& s) {
  const bool window = s.engine().services().platform == Platform::Desktop;
  BuildLevelPlayerScreen(s, window ? PictureSet::Full : PictureSet::Plain);
}

// Order matters throughout: an object must exist before its pointer is stored or captured. Effects
// come before the blocks and tanks that point to them, the board's end panels before
// OutcomePanel::Build, and the labels before the layout.
void BuildLevelPlayerScreen(Scene& s, PictureSet pictures) {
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
  // The loop index serves as both draw order and place in tilemaps, so Ground is 0 and lies
  // lowest, Walls 1, Border 2.
  for (int i = 0; i < 3; ++i) {
    GameObject* l = s.CreateObject(layerNames[i]);
    TileLayer* layer = l->AddComponent<TileLayer>();
    layer->sortingOrder = i;
    board->tilemaps[static_cast<std::size_t>(i)] = layer;
  }
  GameObject* cameraObject = s.CreateObject("Camera");
  board->maincamera = cameraObject->AddComponent<Camera>();

  // Tiles: the one spot where the pictures are plugged into the board.
  const art::BoardTiles& t = pic.tiles;
  // Each tile field is copied by hand, so a tile added to the picture set reaches this board only
  // once it has a line here.
  board->mapBorder = t.mapBorder;
  board->groundDesert = t.groundDesert;
  board->groundWater = t.groundWater;
  board->groundLava = t.groundLava;
  board->groundGrass = t.groundGrass;
  board->groundMetal = t.groundMetal;
  board->groundRock = t.groundRock;
  board->groundTunnels = t.groundTunnels;
  board->blockBridge = t.blockBridge;
  board->groundSnow = t.groundSnow;
  board->groundWhiteIce = t.groundWhiteIce;
  board->groundWhiteCrackedIce1 = t.groundWhiteCrackedIce1;
  board->groundWhiteCrackedIce2 = t.groundWhiteCrackedIce2;
  board->groundWhiteCrackedIce3 = t.groundWhiteCrackedIce3;
  board->groundWhiteCrackedIce4 = t.groundWhiteCrackedIce4;
  board->groundBlueIce = t.groundBlueIce;
  board->groundBlueCrackedIce1 = t.groundBlueCrackedIce1;
  board->groundBlueCrackedIce2 = t.groundBlueCrackedIce2;
  board->groundBlueCrackedIce3 = t.groundBlueCrackedIce3;
  board->groundBlueCrackedIce4 = t.groundBlueCrackedIce4;
  board->groundDark = t.groundDark;
  board->turboRight = t.turboRight;
  board->turboUp = t.turboUp;
  board->turboLeft = t.turboLeft;
  board->turboDown = t.turboDown;
  board->bridgeWater = t.bridgeWater;
  board->bridgeLava = t.bridgeLava;
  board->metal = t.metal;
  board->notchedMetal = t.notchedMetal;
  board->metalMirrors = t.metalMirrors;
  board->rusty = t.rusty;
  board->rustyMirrors = t.rustyMirrors;
  board->reinforcedMetal = t.reinforcedMetal;
  board->specialWalls = t.specialWalls;
  board->rotatingMirrors = t.rotatingMirrors;
  board->frozenMetal = t.frozenMetal;
  board->breakableWalls = t.breakableWalls;
  board->metalAnimated = t.metalAnimated;
  board->metalAnimated2 = t.metalAnimated2;
  board->rustyAnimated = t.rustyAnimated;
  board->rustyAnimated2 = t.rustyAnimated2;

  // Effects, lasers and sounds of the rules controller.
  const art::EffectSprites& fx = pic.objects.effects;
  // The two bomb explosions and the hacking effect aren't given to the rules controller; they go
  // into block and tank templates further down.
  GameObject* explosion = ExplosionTemplate(s, "Explosion", fx.explosion.front(), art::kSoundExplosion, 2);
  GameObject* iceExplosion = ExplosionTemplate(s, "Ice explosion", fx.iceExplosion.front(), art::kSoundIceExplosion, 2);
  rules->smallExplosionEffect = ExplosionTemplate(s, "Small explosion", fx.smallExplosion, art::kSoundSmallExplosion, 1.3f);
  rules->smallExplosionEffect2 = ExplosionTemplate(s, "Small explosion 2", fx.smallExplosion2, art::kSoundWallCrumble, 1.3f);
  rules->smallIceEffect = ExplosionTemplate(s, "Small ice", fx.smallIce, art::kSoundIceShatter, 1.3f);
  GameObject* hacking = ExplosionTemplate(s, "Hacking", fx.hacking.front(), art::kSoundHack, 1.5f);
  const art::LaserSprites& beams = pic.objects.lasers;
  std::vector<GameObject*> lasers, halfLasers;
  // Full and half beams are pushed in step, so one index gives the same entry of the picture set
  // in both lists.
  for (int c = 0; c < 3; ++c) {
    const std::size_t i = static_cast<std::size_t>(c);
    lasers.push_back(LaserTemplate(s, "Laser " + std::to_string(c), beams.full[i], beams.fullGlow[i]));
    halfLasers.push_back(LaserTemplate(s, "Half laser " + std::to_string(c), beams.half[i], beams.halfGlow[i]));
  }
  rules->lasers = std::move(lasers);
  rules->halfLasers = std::move(halfLasers);
  GameObject* soundObject = s.CreateObject("Sounds");
  std::vector<AudioSource*> sounds;
  // Sources are pushed in slot order, so an index into the rules' sounds is the slot number.
  for (std::size_t slot = 0; slot < pic.sounds.slots.size(); ++slot) {
    GameObject* so = s.CreateObject("Sound " + std::to_string(slot), soundObject);
    AudioSource* src = so->AddComponent<AudioSource>();
    src->clip = pic.sounds.slots[slot];
    sounds.push_back(src);
  }
  rules->sounds = std::move(sounds);

  // Object templates by block and tank code.
  std::vector<GameObject*> blockTemplates(33, nullptr), tankTemplates(13, nullptr);
  // Templates are stored by code, not by place in the catalogue, and a code with no entry stays
  // null. Block codes must stay below 33 and tank codes below 13 to fit the lists.
  for (const BlockKind& k : kBlockKinds) {
    GameObject* bomb = k.code == block::kIceBomb ? iceExplosion : explosion;
    blockTemplates[static_cast<std::size_t>(k.code)] = BlockTemplate(s, pic, k, bomb);
  }
  for (const TankType& k : kTankTypes)
    tankTemplates[static_cast<std::size_t>(k.code)] = TankTemplate(s, pic, k, hacking);
  board->blockTemplates = std::move(blockTemplates);
  board->tankTemplates = std::move(tankTemplates);

  // The panel, the control buttons, the pause menu and the end panels.
  const PanelStyle st = Style(engine.assets());
  GameObject* canvasObject = s.CreateObject("Canvas");
  canvasObject->AddComponent<RectTransform>()->SetStretch();
  const Canvas* canvas = canvasObject->AddComponent<Canvas>();

  // The side column left of the board: the panel on top, undo and redo and
  // restart at the bottom (added by the outcome widgets).
  GameObject* side = Widget(s, "Side column", canvasObject, {0, 0.5f}, {10, 0}, {300, 700});
  GameObject* panel = Widget(s, "Panel", side, {0.5f, 1}, {0, -235}, {300, 470});
  Backdrop(panel, st.panelSprite, st.panel);
  // Rows run down from here, each call taking 32 units, so the order of the calls is the order on
  // the panel. Map info sits at 206 and Difficulty at 110; with the extra gap of 8, Best lands at
  // 70.
  float y = 206;
  auto row = [&](const std::string& name, const std::string& caption, float size = 20, Color color = Color{}) {
    Label* l = AddLabel(s, name, panel, {0.5f, 0.5f}, {0, y}, {272, 30}, caption, size);
    // A default Color stands for no choice and gives the style's text colour, so that exact colour
    // can't be asked for.
    l->color = color == Color{} ? st.text : color;
    l->bestFit = true;
    y -= 32;
    return l;
  };
  board->mapInfo = row("Map info", "Map", 22, st.accent);
  board->mapname = row("Map name", "", 22);
  board->authorname = row("Author", "Author:", 18, st.dim);
  board->difficulty = row("Difficulty", "Difficulty level: ", 18);
  y -= 8;
  board->bestRecord = row("Best", "Best: ", 18, st.dim);
  row("Record caption", "Moves / Shots", 18, st.dim);
  board->currentRecord = row("Current record", "0 / 0", 24);
  y -= 8;
  board->energyAmount = row("Energy", "Energy: ");
  board->gasAmount = row("Gas", "Gas: ");
  board->enemiesAmount = row("Enemies", "Enemies left: ");
  board->beaconsAmount = row("Beacons", "Beacons left: ");
  Button* menuButton = AddButton(s, st, "Menu button", panel, {0.5f, 0}, {-72, 34}, {130, 46}, "Menu");
  board->skipButton = AddButton(s, st, "Skip button", panel, {0.5f, 0}, {72, 34}, {130, 46}, "Skip map");
  Image* unavailable = Widget(s, "Skip unavailable", board->skipButton->gameObject(), {0.5f, 0.5f}, {0, 0}, {130, 46})
                           ->AddComponent<Image>(st.buttonSprite, Color{0.05f, 0.04f, 0.08f, 0.6f});
  unavailable->sliced = st.buttonSprite != 0;
  // The cover is taken to be the button's second child, after the one StyledButton makes. It
  // starts hidden; another child made before it would shift this index.
  board->skipButton->gameObject()->GetChild(1)->SetActive(false);

  // The control pad right of the board. The holder is scaled by the button
  // size; its anchored height follows the set-up's rule, so the pad grows
  // upward from the bottom of the window.
  GameObject* controlArea = Widget(s, "Control area", canvasObject, {1, 0}, {-160, 10}, {300, 240});
  controlArea->GetComponent<RectTransform>()->pivot = {0.5f, 0};
  GameObject* holder = Widget(s, "Control buttons", controlArea, {0.5f, 1}, {0, -74}, {300, 300});
  board->buttonHolder = holder;
  struct Pad {
    const char* name;
    int action;
    Vec2 at;
    const char* caption;
  };
  // The action numbers are the facing numbers used above, with 4 for fire. Buttons of 94 stand 100
  // apart around the centre, leaving gaps of 6.
  const Pad pads[] = {{"Down", 0, {0, -100}, "\u25BC"},  {"Up", 1, {0, 100}, "\u25B2"},   {"Right", 2, {100, 0}, "\u25B6"},
                      {"Left", 3, {-100, 0}, "\u25C0"}, {"Fire", 4, {0, 0}, "Fire"}};
  for (const Pad& p : pads) {
    Button* b = AddButton(s, st, p.name, holder, {0.5f, 0.5f}, p.at, {94, 94}, p.caption, p.action == dir::kFire ? 26 : 34);
    // Copied out because the table ends with this function, while the listener stays with the
    // button.
    const int action = p.action;
    // Fire acts once per click. A direction starts when pressed and ends when released, so it can
    // be held.
    if (action == dir::kFire) {
      b->targetGraphic->color = kFireColor;
      b->onClick.AddListener([controls] { controls->InstantAction(dir::kFire); });
    } else {
      b->onPointerDown.AddListener([controls, action] { controls->StartMove(action); });
      b->onPointerUp.AddListener([controls] { controls->EndMove(); });
    }
  }

  // The pause menu and its hint page, over the middle of the board.
  GameObject* pauseMenu = AddPanel(s, st, "Pause menu", canvasObject, {400, 360}, false);
  AddLabel(s, "Pause title", pauseMenu, {0.5f, 1}, {0, -40}, {360, 44}, "Menu", 30, TextAlign::Center)->color = st.accent;
  GameObject* hintPanel = AddPanel(s, st, "Hint panel", canvasObject, {560, 300}, false);
  AddLabel(s, "Hint title", hintPanel, {0.5f, 1}, {0, -36}, {520, 40}, "Map hint", 28, TextAlign::Center)->color = st.accent;
  board->mapHint = AddLabel(s, "Hint", hintPanel, {0.5f, 0.5f}, {0, 0}, {500, 130}, "", 22, TextAlign::Center);
  // Both pages are listed, the hint page too, since either may be the one showing during a pause.
  board->menuPanels = {pauseMenu, hintPanel};
  Button* resume = AddButton(s, st, "Resume", pauseMenu, {0.5f, 1}, {0, -108}, {300, 50}, "Resume");
  Button* hint = AddButton(s, st, "Map hint", pauseMenu, {0.5f, 1}, {0, -170}, {300, 50}, "Map hint");
  Button* restart = AddButton(s, st, "Restart", pauseMenu, {0.5f, 1}, {0, -232}, {300, 50}, "Restart");
  Button* quit = AddButton(s, st, "Quit", pauseMenu, {0.5f, 1}, {0, -294}, {300, 50}, "Quit");
  Button* hintBack = AddButton(s, st, "Hint back", hintPanel, {0.5f, 0}, {0, 44}, {200, 50}, "Back");
  // Menu and Resume make the same call, so Pause() has to work as a switch.
  menuButton->onClick.AddListener([board] { board->Pause(); });
  resume->onClick.AddListener([board] { board->Pause(); });
  // The two pages just trade places; the board isn't told, so the pause itself is left as it is.
  hint->onClick.AddListener([pauseMenu, hintPanel] {
    pauseMenu->SetActive(false);
    hintPanel->SetActive(true);
  });
  hintBack->onClick.AddListener([pauseMenu, hintPanel] {
    hintPanel->SetActive(false);
    pauseMenu->SetActive(true);
  });
  restart->onClick.AddListener([board] { board->AskRestartLevel(); });
  quit->onClick.AddListener([board] { board->QuitMap(); });

  board->victoryPanel = AddPanel(s, st, "Victory panel", canvasObject, {440, 220}, false);
  AddLabel(s, "Victory", board->victoryPanel, {0.5f, 0.5f}, {0, 40}, {400, 56}, "Victory!", 40, TextAlign::Center)->color = st.victory;
  board->newRecordPanel = AddPanel(s, st, "New record panel", canvasObject, {520, 260}, false);
  AddLabel(s, "New record", board->newRecordPanel, {0.5f, 0.5f}, {0, 75}, {480, 50}, "New best map record! Your name:", 24,
           TextAlign::Center)->color = st.accent;
  board->defeatPanel = AddPanel(s, st, "Defeat panel", canvasObject, {520, 240}, false);
  AddLabel(s, "Defeated", board->defeatPanel, {0.5f, 0.5f}, {0, 62}, {480, 56}, "Defeated", 40, TextAlign::Center)->color = st.defeat;
  // Both reasons lie in the same place and start hidden, so no more than one should be shown at a
  // time. In defeatTexts the tank is 0 and the beacon 1.
  for (const char* reason : {"Your tank was destroyed.", "An allied beacon was destroyed."}) {
    Label* l = AddLabel(s, reason, board->defeatPanel, {0.5f, 0.5f}, {0, 8}, {480, 40}, reason, 22, TextAlign::Center);
    l->color = st.text;
    l->gameObject()->SetActive(false);
    board->defeatTexts.push_back(l->gameObject());
  }

  // Undo and redo, the end panels' buttons and the restart question.
  OutcomeKeys* keys = controlsObject->AddComponent<OutcomeKeys>();
  OutcomePanel::Build(s, canvasObject, *board, keys, st, side);

  LevelLayout* layout = canvasObject->AddComponent<LevelLayout>();
  layout->camera = board->maincamera;
  layout->canvas = canvas;
  layout->side = side;
  layout->controls = controlArea;
  // Each counter label is paired with the text it holds now, which is still the bare caption given
  // to row above, such as "Enemies left: ".
  layout->counters = {{board->enemiesAmount, board->enemiesAmount->text}, {board->beaconsAmount, board->beaconsAmount->text}};
}

}  // namespace gb
