/*
 * Builds a scrolling page that shows the board's art as labelled cards, grouped under headings.
 * BuildGallery gets the art from ArtFor, which keeps it between visits, and Sections turns it into
 * plain lists of items holding sprite ids and captions. Builder then draws a card for each item,
 * while BuildGallery keeps a running height that finally becomes the size of the scrolled content.
 * The scroll view, its content and its bar have to be linked before GalleryLayout is attached,
 * which refreshes the view whenever the window's size changes.
 */
#include "screens/dev/gallery_screen.hpp"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "art/board_art.hpp"
#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "engine/ui/canvas.hpp"
#include "engine/ui/graphic.hpp"
#include "engine/ui/scroll_view.hpp"
#include "engine/ui/scrollbar.hpp"

namespace gb {

namespace {

const Color kText{0.93f, 0.94f, 0.96f, 1};
const Color kMuted{0.60f, 0.64f, 0.72f, 1};
const Color kHeading{0.98f, 0.80f, 0.36f, 1};
const Color kCard{0.16f, 0.18f, 0.22f, 1};

// Layout sizes in canvas units. A card is kCellW wide and kPicture + 10 + kLabelH = 114 high; with
// the gap, cards repeat every 100 units across and every 120 down.
constexpr float kPageWidth = 1280;
constexpr float kMargin = 24;
constexpr float kCellW = 94, kCellGap = 6;
constexpr float kPicture = 64;
constexpr float kLabelH = 40;

// One picture of the gallery: sprites drawn one over the other, on a sand
// tile when the picture is an object or a wall (so its outline reads as it
// would on the board), with its code and its name.
struct Item {
  // Drawn in order, so the last sprite lies on top. An empty list is allowed and shows as
  // "(nada)".
  std::vector<SpriteId> layers;
  std::string code;
  std::string name;
  bool onSand = false;
  // The grounds are tried in the order sand, water, dark, so this one counts only when neither of
  // the others is used.
  bool onDark = false;   // lasers and effects: on a dark ground
  bool onWater = false;  // land with shores: on water, as a lake's edge would be
};

struct Section {
  std::string title;
  std::vector<Item> items;
  int perRow = 0;  // 0: as many as fit
};

// The art is drawn once per run; opening the gallery again reuses it.
const art::BoardArt& ArtFor(Assets& assets) {
  // The art is tied to the Assets it was built from, and a call with another Assets builds it
  // anew. That frees the former art, so a returned reference holds only until such a call.
  static const Assets* owner = nullptr;
  static std::unique_ptr<art::BoardArt> built;
  if (owner != &assets || !built) {
    built = std::make_unique<art::BoardArt>(art::BuildBoardArt(assets));
    owner = &assets;
  }
  return *built;
}

// Gives 0 for tile 0 and for a tile that is not found, which callers treat as "no picture".
SpriteId TileSprite(const Assets& a, TileId t) {
  const TileAsset* tile = t ? a.tile(t) : nullptr;
  return tile ? tile->sprite : 0;
}

// The last parts of an asset's name ("wall/metal/7/2" gives "metal/7/2").
std::string ShortName(const Assets& a, SpriteId s) {
  const SpriteAsset* sp = a.sprite(s);
  if (!sp) return "";
  std::string n = sp->name;
  // Only the first part is dropped, and only when at least two slashes leave something telling
  // behind it. A name with one slash or none is returned whole.
  std::size_t slash = n.find('/');
  // A bare number says too little ("border/3" stays whole).
  if (slash == std::string::npos || n.find('/', slash + 1) == std::string::npos) return n;
  return n.substr(slash + 1);
}

// Lists the page's sections in the order they are shown: first the codes a level uses, then the
// units, blocks, lasers and effects in detail, and last the tile families. Nothing is drawn here,
// since items carry only sprite ids and texts.
std::vector<Section> Sections(const Assets& a, const art::BoardArt& art) {
  const art::BoardTiles& t = art.tiles;
  const art::ObjectSprites& o = art.objects;
  std::vector<Section> out;
  // A tile without a sprite still gets an item, with no layers, so that a gap in the art shows on
  // the page and the numbering of the others holds.
  auto tileItem = [&](TileId id, std::string code, bool sand) {
    SpriteId s = TileSprite(a, id);
    Item it{{}, std::move(code), ShortName(a, s), sand};
    if (s) it.layers.push_back(s);
    return it;
  };
  // Makes one section of a whole tile list, each card's code being the prefix and the tile's
  // index: prefix "m" gives m0, m1 and so on. The index is what the titles refer to when they
  // explain numbers.
  auto family = [&](const std::string& title, const std::vector<TileId>& tiles, bool sand, const char* prefix = "") {
    Section s{title, {}};
    for (std::size_t i = 0; i < tiles.size(); ++i) s.items.push_back(tileItem(tiles[i], prefix + std::to_string(i), sand));
    // The 16 shore variants read best as two rows of eight.
    if (tiles.size() == 16) {
      // A full row holds twelve cards, so sixteen would otherwise break into twelve and four.
      s.perRow = 8;
      for (Item& it : s.items) it.onWater = true;
    }
    out.push_back(std::move(s));
  };
  // A picture of one or more sprites; `name` defaults to the top sprite's.
  auto sprites = [&](Section& s, const std::vector<SpriteId>& layers, std::string code, bool sand, bool dark = false,
                     std::string name = "") {
    // The top sprite is the last layer, so its name is the one that describes the picture when
    // none is given.
    if (name.empty() && !layers.empty()) name = ShortName(a, layers.back());
    s.items.push_back({layers, std::move(code), std::move(name), sand, dark});
  };

  // The board's codes, as a level shows them.
  {
    Section s{"Códigos de chão (0–27)", {}};
    // Both ends are included: 28 cards, which fill two rows of twelve and one of four. The range
    // in the title is plain text and has to be kept in step with the loop.
    for (int c = 0; c <= 27; ++c) s.items.push_back(tileItem(art::GroundTileOf(t, c), std::to_string(c), false));
    out.push_back(std::move(s));
  }
  {
    Section s{"Códigos de parede (1–28)", {}};
    // Wall codes start at 1, and the cards stand on sand so that the walls' outlines can be seen.
    for (int c = 1; c <= 28; ++c) s.items.push_back(tileItem(art::WallTileOf(t, c), std::to_string(c), true));
    out.push_back(std::move(s));
  }
  {
    Section s{"Códigos de bloco (1–32)", {}};
    // Code 0 is passed over. The end follows art::kBlockCodes, while the range in the title is
    // written by hand.
    for (int c = 1; c < art::kBlockCodes; ++c) {
      const art::BlockSprites& b = o.blocks[static_cast<std::size_t>(c)];
      // One sprite is enough for most looks; the two cases below replace the list for blocks put
      // together from parts. Their size checks guard the highest frame index each case reads.
      std::vector<SpriteId> layers{b.sprite};
      const art::BlockLook& look = art::BlockLookOf(c);
      if (look.frozenTank && b.animationFrames.size() >= 12) {
        // A frozen tank facing down: tread, body, cannon.
        layers = {b.animationFrames[8], b.animationFrames[0], b.animationFrames[4]};
      } else if (b.cannons[2] && b.animationFrames.size() >= 14) {
        // A wreck or frozen turret with armour up and right, cannons down and left.
        layers = {b.sprite, b.cannons[2], b.cannons[3], b.animationFrames[5]};
      }
      // The name comes from the block's look rather than from its sprite, since a picture made of
      // several parts has no single sprite name that fits.
      Item it{layers, std::to_string(c), look.name, true};
      s.items.push_back(std::move(it));
    }
    out.push_back(std::move(s));
  }
  {
    Section s{"Códigos de tanque (1–12)", {}};
    // Shows the tank in facing 0 with the first cannon frame, laid tread, body, cannon from the
    // bottom up. The caption keeps the short name up to its first slash and adds "tank"; without a
    // slash the whole short name is used.
    auto tank = [&](int kind, std::string code) {
      const art::TankSprites& ts = o.tanks[static_cast<std::size_t>(kind)];
      sprites(s, {ts.tread[0], ts.body[0], ts.cannon[0][0]}, std::move(code), true, false,
              ShortName(a, ts.body[0]).substr(0, ShortName(a, ts.body[0]).find('/')) + " tank");
    };
    auto turret = [&](int side, std::string code) {
      // Cannons 2 and 3 point down and left, and armour picture 5 covers the top and right, so
      // every side of the sample has something on it. The names in kSide have to follow the
      // numbering of the turret sides.
      const art::TurretSprites& tu = o.turrets[static_cast<std::size_t>(side)];
      static const char* const kSide[] = {"neutral turret", "enemy turret", "friendly turret"};
      sprites(s, {tu.base, tu.cannon[2][0], tu.cannon[3][0], tu.armour[5]}, std::move(code), true, false, kSide[side]);
    };
    auto beacon = [&](int kind, std::string code) {
      // Only the first frame, the beacon switched on, is shown here; the other frames have a
      // section of their own.
      sprites(s, {o.beacons[static_cast<std::size_t>(kind)][0]}, std::move(code), true);
    };
    // The level's codes do not follow the art's order of kinds: robots and beacons alternate from
    // 7 to 12. Each code is therefore paired with its kind by hand.
    tank(art::kTankPlayer, "1");
    tank(art::kTankEnemy, "2");
    tank(art::kTankFriendly, "3");
    turret(art::kTurretNeutral, "4");
    turret(art::kTurretEnemy, "5");
    turret(art::kTurretFriendly, "6");
    tank(art::kBotFriendly, "7");
    beacon(art::kBeaconEnemy, "8");
    tank(art::kBotEnemy, "9");
    beacon(art::kBeaconFriendly, "10");
    tank(art::kBotPlayer, "11");
    beacon(art::kBeaconPlayer, "12");
    out.push_back(std::move(s));
  }

  // Tanks by facing, with the cannon's idle cycle and its firing frame.
  {
    // Indexed by the tank kind, so the names must keep the order of the art's constants and there
    // must be one for each of the kTankKinds.
    static const char* const kKinds[] = {"jogador", "inimigo", "amigo", "robô jogador", "robô inimigo", "robô amigo"};
    // Tanks count their facings down, up, right, left, which differs from the turrets' up, right,
    // down, left. An index from one cannot be used for the other.
    static const char* const kDirs[] = {"baixo", "cima", "direita", "esquerda"};
    for (int k = 0; k < art::kTankKinds; ++k) {
      const art::TankSprites& ts = o.tanks[static_cast<std::size_t>(k)];
      Section s{std::string("Tanque ") + kKinds[k] + ": direções e canhão (quadros 0–5, 6 disparo)", {}};
      for (std::size_t d = 0; d < 4; ++d)
        sprites(s, {ts.tread[d], ts.body[d], ts.cannon[d][0]}, kDirs[d], true, false,
                "body, tread, cannon " + std::to_string(d));
      // All seven cannon frames are shown on the tank facing right, index 2: frames 0 to 5 are the
      // idle cycle and 6 is the shot.
      for (std::size_t f = 0; f < 7; ++f)
        sprites(s, {ts.tread[2], ts.body[2], ts.cannon[2][f]}, "quadro " + std::to_string(f), true);
      out.push_back(std::move(s));
    }
  }
  // Turrets: every armour picture on the enemy turret, the others whole.
  {
    Section s{"Torres: as 14 blindagens, canhões e lados", {}};
    // The armour and single cannon cards all use the enemy turret's pictures; only the whole
    // turrets vary by side.
    const art::TurretSprites& tu = o.turrets[art::kTurretEnemy];
    for (std::size_t i = 0; i < tu.armour.size(); ++i) {
      const auto& sides = art::kArmourSides[i];
      // Spells the armoured sides with the first letters of the Portuguese words for up, right,
      // down and left. A picture covering the top and right reads "cd".
      std::string which = std::string(sides[0] ? "c" : "") + (sides[1] ? "d" : "") + (sides[2] ? "b" : "") +
                          (sides[3] ? "e" : "");
      sprites(s, {tu.base, tu.armour[i]}, "blind. " + std::to_string(i), true, false, "lados: " + which);
    }
    static const char* const kSides[] = {"neutra", "inimiga", "amiga"};
    // The turrets' own order of directions, clockwise from the top; it labels the four single
    // cannon cards below.
    static const char* const kCannon[] = {"cima", "direita", "baixo", "esquerda"};
    for (int side = 0; side < art::kTurretSides; ++side) {
      const art::TurretSprites& ts = o.turrets[static_cast<std::size_t>(side)];
      sprites(s, {ts.base, ts.cannon[0][0], ts.cannon[1][0], ts.cannon[2][0], ts.cannon[3][0], ts.armourAll},
              kSides[side], true, false, "base, 4 cannons, armour/all");
    }
    for (std::size_t c = 0; c < 4; ++c) sprites(s, {tu.base, tu.cannon[c][0]}, kCannon[c], true);
    // Frame 6 is the shot, shown on the cannon that points up.
    sprites(s, {tu.base, tu.cannon[0][6]}, "disparo", true);
    out.push_back(std::move(s));
  }
  {
    Section s{"Faróis: ligado (2 quadros) e desligado", {}};
    // The three names follow the numbering of the beacon kinds, and kFrames below follows the
    // order of a beacon's frames, with the unlit one last.
    static const char* const kKinds[] = {"inimigo", "amigo", "jogador"};
    static const char* const kFrames[] = {"on 1", "on 2", "off"};
    for (int k = 0; k < art::kBeaconKinds; ++k)
      for (std::size_t f = 0; f < 3; ++f)
        sprites(s, {o.beacons[static_cast<std::size_t>(k)][f]}, std::string(kKinds[k]) + " " + kFrames[f], true);
    out.push_back(std::move(s));
  }
  {
    Section s{"Blocos: quadros e cores", {}};
    for (int c = 1; c < art::kBlockCodes; ++c) {
      const art::BlockSprites& b = o.blocks[static_cast<std::size_t>(c)];
      const art::BlockLook& look = art::BlockLookOf(c);
      // Animation frames are listed only for looks marked as animated, since other blocks keep
      // parts such as bodies and cannons in the same list. The colour frames are shown for any
      // block that has them, and a block with neither adds no card.
      if (look.animated)
        for (std::size_t f = 0; f < b.animationFrames.size(); ++f)
          sprites(s, {b.animationFrames[f]}, std::to_string(c) + " q" + std::to_string(f), true);
      for (std::size_t f = 0; f < b.specialFrames.size(); ++f)
        sprites(s, {b.specialFrames[f]}, std::to_string(c) + " cor " + std::to_string(f), true);
    }
    out.push_back(std::move(s));
  }
  {
    Section s{"Laser: cheio e meio, cores 0 inimigo, 1 jogador, 2 outros", {}};
    for (std::size_t c = 0; c < 3; ++c) {
      // The glow goes under the beam, and the dark ground lets its soft edge show. The full beam's
      // glow also gets a card of its own.
      sprites(s, {o.lasers.fullGlow[c], o.lasers.full[c]}, "cheio " + std::to_string(c), false, true);
      sprites(s, {o.lasers.fullGlow[c]}, "brilho " + std::to_string(c), false, true);
      sprites(s, {o.lasers.halfGlow[c], o.lasers.half[c]}, "meio " + std::to_string(c), false, true);
    }
    out.push_back(std::move(s));
  }
  {
    Section s{"Efeitos", {}};
    // The frame lists are walked by their own length, so the section grows and shrinks with the
    // art.
    const art::EffectSprites& e = o.effects;
    for (std::size_t f = 0; f < e.explosion.size(); ++f)
      sprites(s, {e.explosion[f]}, "explosão " + std::to_string(f), false, true);
    for (std::size_t f = 0; f < e.iceExplosion.size(); ++f)
      sprites(s, {e.iceExplosion[f]}, "gelo " + std::to_string(f), false, true);
    sprites(s, {e.smallExplosion}, "pequena", false, true);
    sprites(s, {e.smallExplosion2}, "tijolo", false, true);
    sprites(s, {e.smallIce}, "gelo peq.", false, true);
    for (std::size_t f = 0; f < e.hacking.size(); ++f)
      sprites(s, {e.hacking[f]}, "hack " + std::to_string(f), false, true);
    out.push_back(std::move(s));
  }

  // Every family of tiles, variant by variant.
  family("Deserto: 16 margens", t.groundDesert, false, "m");
  family("Grama: 16 margens", t.groundGrass, false, "m");
  family("Piso de metal: 16 margens", t.groundMetal, false, "m");
  family("Rocha: 16 margens", t.groundRock, false, "m");
  family("Neve: 16 margens", t.groundSnow, false, "m");
  family("Gelo branco: 16 margens", t.groundWhiteIce, false, "m");
  family("Gelo azul: 16 margens", t.groundBlueIce, false, "m");
  family("Terra escura: 16 margens", t.groundDark, false, "m");
  family("Gelo branco rachado 1", t.groundWhiteCrackedIce1, false, "m");
  family("Gelo branco rachado 2", t.groundWhiteCrackedIce2, false, "m");
  family("Gelo branco rachado 3", t.groundWhiteCrackedIce3, false, "m");
  family("Gelo branco rachado 4", t.groundWhiteCrackedIce4, false, "m");
  family("Gelo azul rachado 1", t.groundBlueCrackedIce1, false, "m");
  family("Gelo azul rachado 2", t.groundBlueCrackedIce2, false, "m");
  family("Gelo azul rachado 3", t.groundBlueCrackedIce3, false, "m");
  family("Gelo azul rachado 4", t.groundBlueCrackedIce4, false, "m");
  // From here on "q" marks the frames of an animation and, further down, "v" marks variants; "m"
  // above marked shores.
  family("Água (10 quadros)", t.groundWater, false, "q");
  family("Lava (4 quadros)", t.groundLava, false, "q");
  family("Esteira para a direita", t.turboRight, false, "q");
  family("Esteira para cima", t.turboUp, false, "q");
  family("Esteira para a esquerda", t.turboLeft, false, "q");
  family("Esteira para baixo", t.turboDown, false, "q");
  family("Ponte sobre água", t.bridgeWater, false, "q");
  family("Ponte sobre lava", t.bridgeLava, false, "q");
  // The numbers in this title are indexes into the tile list, as in the other titles that explain
  // them, so a new order in the art needs a new title too.
  family("Túneis: 0 deserto, 1 grama, 2 gelo branco, 3 metal, 4 rocha, 5 rocha escura, 6 neve, 7 gelo azul",
         t.groundTunnels, false);
  family("Pontes de bloco: 0 leve, 1 pesada", t.blockBridge, false);
  // The families from here to the border are walls and stand on sand; those above are grounds and
  // bridges, which do not.
  family("Metal: 9 variantes", t.metal, true, "v");
  family("Metal animado (variante 7)", t.metalAnimated, true, "q");
  family("Metal animado (variante 8)", t.metalAnimated2, true, "q");
  family("Ferrugem: 8 variantes", t.rusty, true, "v");
  family("Ferrugem animada (variante 6)", t.rustyAnimated, true, "q");
  family("Ferrugem animada (variante 7)", t.rustyAnimated2, true, "q");
  family("Entalhadas: 0 horiz., 1 vert., 2 ambas, 3 quebrável horiz., 4 quebrável vert.", t.notchedMetal, true);
  family("Espelhos de metal (por orientação)", t.metalMirrors, true);
  family("Espelhos enferrujados", t.rustyMirrors, true);
  family("Espelhos giratórios", t.rotatingMirrors, true);
  family("Metal reforçado: 0 intacto, 1–4 danificado", t.reinforcedMetal, true);
  family("Especiais: 0 vidro, 1 portão, 2 basalto", t.specialWalls, true);
  family("Metal congelado", t.frozenMetal, true, "v");
  family("Quebráveis: 0 tijolo, 1–2 gelo", t.breakableWalls, true);
  family("Borda: 0 inf.-esq., 1 inf., 2 inf.-dir., 3 dir., 4 sup.-dir., 5 sup., 6 sup.-esq., 7 esq.", t.mapBorder,
         true);
  return out;
}

// Makes the page's objects with positions counted from the parent's top left corner, y downwards.
// A sand or water sprite of 0 is allowed, and cards then fall back to a flat colour.
struct Builder {
  Scene& s;
  const Assets& a;
  SpriteId sand, water;

  GameObject* Box(GameObject* parent, const char* name, Vec2 topLeft, Vec2 size) {
    GameObject* o = s.CreateObject(name, parent);
    // Anchor and pivot are both the top left corner, and y is negated because the canvas counts
    // upwards: a top left of {32, 16} becomes the position {32, -16}.
    o->AddComponent<RectTransform>()->SetFixed({0, 1}, {topLeft.x, -topLeft.y}, size, {0, 1});
    return o;
  }
  Label* Text(GameObject* parent, const std::string& text, Vec2 topLeft, Vec2 size, float px, Color c,
              TextAlign align = TextAlign::Left) {
    auto* l = Box(parent, "Text", topLeft, size)->AddComponent<Label>(text, px);
    l->color = c;
    l->alignment = align;
    // The text stays on one line and shrinks to fit, down to size 8. Card switches wrapping on
    // again for the longer names.
    l->wrap = false;
    l->bestFit = true;
    l->minFontSize = 8;
    return l;
  }

  // One card: the picture at 64 units per cell over its backdrop, the code
  // in bold and the name under it.
  void Card(GameObject* parent, const Item& it, Vec2 at) {
    GameObject* card = Box(parent, "Card", at, {kCellW, kPicture + 10 + kLabelH});
    card->AddComponent<Image>(0, kCard);
    // The picture is centred across the card: (94 - 64) / 2 leaves 15 units on each side.
    Vec2 pic{(kCellW - kPicture) * 0.5f, 5};
    GameObject* back = Box(card, "Backdrop", pic, {kPicture, kPicture});
    if (it.onSand && sand) {
      back->AddComponent<Image>(sand);
    } else if (it.onWater && water) {
      back->AddComponent<Image>(water);
    } else {
      back->AddComponent<Image>(0, it.onDark ? Color{0.05f, 0.06f, 0.08f, 1} : Color{0.30f, 0.32f, 0.36f, 1});
    }
    // All layers share one scale, taken from the largest side among them, so that they keep their
    // sizes relative to each other. Starting from kPicture means small sprites are never enlarged.
    float biggest = kPicture;
    for (SpriteId id : it.layers)
      if (const SpriteAsset* sp = a.sprite(id)) biggest = std::max({biggest, float(sp->width), float(sp->height)});
    // With a layer 128 wide, k is 0.5: that layer fills the 64 units, and a 64-unit layer over it
    // is drawn 32 wide.
    float k = kPicture / biggest;
    for (SpriteId id : it.layers) {
      const SpriteAsset* sp = a.sprite(id);
      // A sprite that is not found is skipped and the remaining layers are still drawn.
      if (!sp) continue;
      float w = sp->width * k, h = sp->height * k;
      // Centring every layer makes parts of different sizes share one middle point.
      Box(back, "Layer", {(kPicture - w) * 0.5f, (kPicture - h) * 0.5f}, {w, h})->AddComponent<Image>(id);
    }
    if (it.layers.empty()) Text(back, "(nada)", {0, 0}, {kPicture, kPicture}, 13, kMuted, TextAlign::Center);
    // The code takes 16 units from y = 72 and the name 26 from y = 88, which ends exactly at the
    // card's lower edge, 114. Changing one of these heights means changing kLabelH as well.
    Text(card, it.code, {2, kPicture + 8}, {kCellW - 4, 16}, 14, kText, TextAlign::Center)->bold = true;
    // Long names break after their slashes rather than shrinking.
    std::string name;
    // The spaces around each slash give the wrapping a place to break: "metal/7/2" becomes "metal
    // / 7 / 2".
    for (char ch : it.name) name += ch == '/' ? std::string(" / ") : std::string(1, ch);
    Label* n = Text(card, name, {2, kPicture + 8 + 16}, {kCellW - 4, 26}, 11, kMuted, TextAlign::Top);
    n->wrap = true;
  }
};

// The page follows the window's width; the height scrolls.
class GalleryLayout : public ComponentBase<GalleryLayout> {
 public:
  ScrollView* view = nullptr;
  // Starts at zero, so the first Update with a real window size refreshes the view even if the
  // window never changes.
  Vec2 last{0, 0};
  void Update() override {
    Vec2 screen = engine().screenSize();
    // The view is refreshed only when the size differs from the last one seen, not on every frame.
    if (view && screen != last) {
      last = screen;
      view->Refresh(screen);
    }
  }
};

}  // namespace

void BuildGallery(Scene& s) {
  Assets& assets = s.engine().assets();
  const art::BoardArt& art = ArtFor(assets);
  // Desert variant 12 serves as the sand and the first water frame as the water. The length checks
  // turn a short or empty list into tile 0, for which TileSprite gives 0.
  Builder b{s, assets, TileSprite(assets, art.tiles.groundDesert.size() > 12 ? art.tiles.groundDesert[12] : 0),
            TileSprite(assets, art.tiles.groundWater.empty() ? 0 : art.tiles.groundWater[0])};

  auto* cam = s.CreateObject("Main Camera")->AddComponent<Camera>();
  cam->backgroundColor = {0.07f, 0.08f, 0.10f, 1};
  GameObject* root = s.CreateObject("Canvas");
  auto* canvas = root->AddComponent<Canvas>();
  // The scale follows the width alone, which the fixed column arithmetic below depends on.
  canvas->matchWidthOrHeight = 0;  // the page is always 1280 units wide

  const float titleH = 56;
  GameObject* bar = s.CreateObject("Title Bar", root);
  auto* barRt = bar->AddComponent<RectTransform>();
  barRt->anchorMin = {0, 1};
  barRt->anchorMax = {1, 1};
  barRt->pivot = {0.5f, 1};
  // The anchors already span the whole width, so 0 adds nothing to it and only the height is set.
  barRt->sizeDelta = {0, titleH};
  bar->AddComponent<Image>(0, Color{0.11f, 0.12f, 0.15f, 1});
  b.Text(bar, "Gridbeam · Galeria da arte", {kMargin, 8}, {640, 40}, 28, kText)->bold = true;
  b.Text(bar, "Role com a roda, arraste ou use a barra", {kPageWidth - kMargin - 480, 14}, {480, 28}, 18, kMuted,
         TextAlign::Right);

  GameObject* viewObj = s.CreateObject("Scroll View", root);
  // Leaves the title bar's height free at the top, so the list does not run under it.
  viewObj->AddComponent<RectTransform>()->SetStretch(0, 0, 0, titleH);
  auto* sv = viewObj->AddComponent<ScrollView>();
  sv->scrollSensitivity = 90;
  GameObject* viewport = s.CreateObject("Viewport", viewObj);
  sv->viewport = viewport->AddComponent<RectTransform>();
  // The 22 units on the right are kept for the scrollbar, and the same 22 is taken off the
  // content's width below.
  sv->viewport->SetStretch(0, 0, 22, 0);
  // The clear picture lets the wheel and drags work between the cards too.
  viewport->AddComponent<Image>(0, Color::Clear());
  GameObject* content = s.CreateObject("Content", viewport);
  sv->content = content->AddComponent<RectTransform>();
  sv->content->anchorMin = {0, 1};
  sv->content->anchorMax = {0, 1};
  sv->content->pivot = {0, 1};

  const float usable = kPageWidth - 22 - 2 * kMargin;
  // The usable width is 1280 - 22 - 48 = 1210. The last card in a row needs no gap after it, so
  // one gap is added before dividing: 1216 / 100 gives 12 columns.
  const int columns = static_cast<int>((usable + kCellGap) / (kCellW + kCellGap));
  const float rowH = kPicture + 10 + kLabelH + kCellGap;
  // The grid is centred on the page.
  const float left = kMargin + (usable - (columns * (kCellW + kCellGap) - kCellGap)) * 0.5f;
  // The running distance from the content's top edge, which each section moves on by its heading,
  // its rows and a space of 14.
  float y = 16;
  for (const Section& sec : Sections(assets, art)) {
    b.Text(content, sec.title, {left, y}, {usable, 28}, 20, kHeading)->bold = true;
    y += 34;
    // A section's own row length is held to the number of columns, so it cannot run off the page.
    auto perRow = static_cast<std::size_t>(sec.perRow > 0 ? std::min(sec.perRow, columns) : columns);
    for (std::size_t i = 0; i < sec.items.size(); ++i) {
      // With twelve in a row, item 13 falls in column 1 of row 1, which is 100 units right of and
      // 120 below the section's first card.
      auto col = static_cast<float>(i % perRow), row = static_cast<float>(i / perRow);
      b.Card(content, sec.items[i], {left + col * (kCellW + kCellGap), y + row * rowH});
    }
    // The division rounds up so that a partly filled row counts whole: 28 items in rows of twelve
    // give 39 / 12 = 3 rows, or 360 units. An empty section adds no row.
    y += static_cast<float>((sec.items.size() + perRow - 1) / perRow) * rowH + 14;
  }
  // The height is known only once every section is placed. The extra 16 leaves the same margin at
  // the bottom as at the top.
  sv->content->sizeDelta = {kPageWidth - 22, y + 16};

  GameObject* barObj = s.CreateObject("Scrollbar", viewObj);
  auto* barRect = barObj->AddComponent<RectTransform>();
  barRect->anchorMin = {1, 0};
  barRect->anchorMax = {1, 1};
  barRect->pivot = {1, 0.5f};
  // The bar is 14 wide and sits 4 in from the edge, inside the 22 kept for it. The -12 makes it 6
  // shorter than the view at each end.
  barRect->sizeDelta = {14, -12};
  barRect->anchoredPosition = {-4, 0};
  barObj->AddComponent<Image>(0, Color{0.16f, 0.18f, 0.22f, 1});
  auto* scrollbar = barObj->AddComponent<Scrollbar>();
  GameObject* handle = s.CreateObject("Handle", barObj);
  scrollbar->handleRect = handle->AddComponent<RectTransform>();
  auto* handleImg = handle->AddComponent<Image>(0, Color{0.52f, 0.57f, 0.67f, 1});
  scrollbar->targetGraphic = handleImg;
  // The bar is left out of keyboard navigation; the mouse can still drag it.
  scrollbar->navigable = false;
  sv->verticalScrollbar = scrollbar;
  // The starting position is set after the content has its final height and the bar is attached.
  sv->SetVerticalNormalizedPosition(1, false);
  root->AddComponent<GalleryLayout>()->view = sv;
}

}  // namespace gb
