/*
 * Turns the board's art into what the map editor paints with: for each palette code a tile and a
 * button picture, and besides these the marker, the grid and the selection ring. Build reuses the
 * board's own tiles for grounds and walls; for blocks and tanks it picks the sprite layers, has
 * Flatten merge them and TileOf wrap the result. What is added to Assets goes in under a name that
 * is looked up first, so pictures common to both picture sets are registered once. EditorArtFor
 * keeps one finished bundle per set.
 */
#include "screens/editor/editor_art.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "art/board_pictures.hpp"
#include "art/palette.hpp"
#include "art/raster.hpp"
#include "data/block_catalogue.hpp"
#include "data/codes.hpp"
#include "rules/turret_module_set.hpp"

namespace gb {

namespace {

// With alpha already multiplied in, Flatten can lay a layer over another by one sum per channel;
// Pack divides it out again.
struct Rgba {
  float r = 0, g = 0, b = 0, a = 0;  // premultiplied
};

Rgba Unpack(uint32_t p) {
  // Pixels hold red in the highest byte and alpha in the lowest, with straight alpha. 0xFF000080
  // gives a = 128/255, about 0.502, and r = 1 * 0.502.
  const float a = static_cast<float>(p & 255) / 255.f;
  return {static_cast<float>(p >> 24) / 255.f * a, static_cast<float>((p >> 16) & 255) / 255.f * a,
          static_cast<float>((p >> 8) & 255) / 255.f * a, a};
}

uint32_t Pack(Rgba c) {
  // A fully transparent pixel has no colour to recover, and going on would divide by zero.
  if (c.a <= 0) return 0;
  auto b = [](float v) { return static_cast<uint32_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255)); };
  return b(c.r / c.a) << 24 | b(c.g / c.a) << 16 | b(c.b / c.a) << 8 | b(c.a);
}

// Sprites drawn one over the other, each with its pivot on the cell's
// centre, as the board stacks an object's parts, in one cell-sized picture.
SpriteId Flatten(Assets& a, const std::string& name, const std::vector<SpriteId>& layers) {
  // A known name wins whatever the layers are, so a name must stand for one stack of layers only.
  if (SpriteId id = a.FindSprite(name)) return id;
  float ppu = 0;
  // The densest layer sets the picture's resolution, so no layer loses detail. With none to draw,
  // ppu stays 0 and the result is sprite 0.
  for (SpriteId s : layers)
    if (const SpriteAsset* sp = s ? a.sprite(s) : nullptr) ppu = std::max(ppu, sp->pixelsPerUnit);
  if (ppu <= 0) return 0;
  const int n = static_cast<int>(std::lround(ppu));
  std::vector<Rgba> canvas(static_cast<std::size_t>(n * n));
  for (SpriteId s : layers) {
    const SpriteAsset* sp = s ? a.sprite(s) : nullptr;
    if (!sp || sp->width <= 0 || sp->height <= 0) continue;
    // A 64-pixel layer in a 128-pixel picture gives k = 0.5, so each of its pixels is read twice
    // along each axis.
    const float k = sp->pixelsPerUnit / ppu;  // source pixels per picture pixel
    for (int oy = 0; oy < n; ++oy)
      for (int ox = 0; ox < n; ++ox) {
        // The pixel centre's distance from the cell's centre, with y upwards: for n = 64, pixel
        // (0, 0) lies at (-31.5, 31.5).
        const float dx = static_cast<float>(ox) + 0.5f - 0.5f * static_cast<float>(n);
        const float dy = 0.5f * static_cast<float>(n) - (static_cast<float>(oy) + 0.5f);
        // Rounding down matters left of and below the sprite: -0.5 becomes -1 and is skipped,
        // where a plain cast would give 0 and smear the edge.
        const int sx = static_cast<int>(std::floor(sp->pivot.x * static_cast<float>(sp->width) + dx * k));
        const int sy = static_cast<int>(std::floor(sp->pivot.y * static_cast<float>(sp->height) + dy * k));
        if (sx < 0 || sy < 0 || sx >= sp->width || sy >= sp->height) continue;
        // sy counts from the sprite's bottom but the rows are stored from the top, hence the flip.
        const Rgba src = Unpack(sp->pixels[static_cast<std::size_t>((sp->height - 1 - sy) * sp->width + sx)]);
        Rgba& dst = canvas[static_cast<std::size_t>(oy * n + ox)];
        // Later layers cover earlier ones, so callers list them from the bottom up.
        const float keep = 1 - src.a;
        dst = {src.r + dst.r * keep, src.g + dst.g * keep, src.b + dst.b * keep, src.a + dst.a * keep};
      }
  }
  SpriteAsset out;
  out.name = name;
  out.width = out.height = n;
  out.pixelsPerUnit = ppu;
  out.pixels.resize(canvas.size());
  std::transform(canvas.begin(), canvas.end(), out.pixels.begin(), Pack);
  return a.AddSprite(std::move(out));
}

TileId TileOf(Assets& a, const std::string& name, SpriteId sprite) {
  // Sprite 0 gives tile 0, so a code without a picture paints nothing.
  if (!sprite) return 0;
  if (TileId t = a.FindTile(name)) return t;
  TileAsset t;
  t.name = name;
  t.sprite = sprite;
  return a.AddTile(std::move(t));
}

// Gives 0 where there is no tile, which Build's set_ turns into the eraser picture.
SpriteId SpriteOfTile(const Assets& a, TileId t) {
  const TileAsset* tile = t ? a.tile(t) : nullptr;
  return tile ? tile->sprite : 0;
}

SpriteId Keep(Assets& a, const art::Canvas& c, const std::string& name) {
  if (SpriteId id = a.FindSprite(name)) return id;
  return a.AddSprite(art::ToSprite(c, name));
}

// The empty code of a layer: a cell with a cross through it.
art::Canvas Eraser() {
  art::Canvas c(64, 64);
  art::Style frame;
  frame.fill = art::Hex(0x2b2638, 0.55f);
  frame.outline = art::Hex(0x9aa0ad);
  frame.outlineWidth = 3;
  art::Paint(c, art::Box(32, 32, 24, 24, 6), frame);
  art::Style cross;
  cross.fill = art::pal::kEnemy;
  cross.outline = art::pal::kInk;
  cross.outlineWidth = 2;
  // The two strokes are joined before painting, so the outline runs round the whole cross and not
  // through its middle.
  art::Paint(c, art::Union(art::Capsule(20, 20, 44, 44, 4.5f), art::Capsule(44, 20, 20, 44, 4.5f)), cross);
  return c;
}

// A bright frame round one cell, with a dark edge so it reads on snow and lava alike.
art::Canvas Marker() {
  art::Canvas c(64, 64);
  art::Style s;
  s.fill = art::pal::kGold;
  s.outline = art::pal::kInk;
  s.outlineWidth = 1.5f;
  art::Paint(c, art::Subtract(art::Box(32, 32, 31, 31, 7), art::Box(32, 32, 25, 25, 4)), s);
  return c;
}

// Thin lines along a cell's edges; two neighbours make one line between them.
art::Canvas GridCell() {
  art::Canvas c(64, 64);
  // Each corner pixel belongs to two edges and is blended twice, so it comes out a little darker.
  for (int i = 0; i < 64; ++i)
    for (int edge = 0; edge < 4; ++edge) {
      const int x = edge == 0 ? 0 : edge == 1 ? 63 : i;
      const int y = edge == 2 ? 0 : edge == 3 ? 63 : i;
      c.Blend(x, y, art::Hex(0x0d0b14, 0.30f));
    }
  return c;
}

// A ring for a chosen button, transparent inside, nine-sliced over any size.
art::Canvas SelectionRing() {
  art::Canvas c(48, 48);
  art::Style s;
  // White, because the image that shows the ring gives it its colour.
  s.fill = art::Hex(0xffffff);
  art::Paint(c, art::Subtract(art::Box(24, 24, 23.5f, 23.5f, 10), art::Box(24, 24, 19.5f, 19.5f, 7)), s);
  return c;
}

// A block's picture as the level shows it at the start. Wrecks and frozen
// turrets carry the default turret's armour (and a frozen one its cannon).
std::vector<SpriteId> BlockLayers(const art::BlockSprites& b, const art::BlockLook& look, int defaultArmour) {
  // Relies on the three frozen turret codes being consecutive, neutral first and friendly last.
  const bool frozenTurret = look.code >= block::kFrozenNeutralTurret && look.code <= block::kFrozenFriendlyTurret;
  const bool armoured = (frozenTurret || block::IsWreck(look.code)) && defaultArmour >= 0 &&
                        b.animationFrames.size() > static_cast<std::size_t>(defaultArmour);
  // Indices up to 8 are read below; a shorter list falls through to the block's plain sprite.
  if (look.frozenTank && !frozenTurret && b.animationFrames.size() >= 12)
    return {b.animationFrames[8], b.animationFrames[0], b.animationFrames[4]};  // tread, body, cannon, facing down
  std::vector<SpriteId> layers{b.sprite};
  if (frozenTurret && b.cannons[1]) layers.push_back(b.cannons[1]);
  if (armoured) layers.push_back(b.animationFrames[static_cast<std::size_t>(defaultArmour)]);
  return layers;
}

// The default turret module vector's look, for the palette's turret buttons.
std::vector<SpriteId> TurretLayers(const art::TurretSprites& t, int armour) {
  std::vector<SpriteId> layers{t.base, t.cannon[1][0]};
  if (armour >= 0) layers.push_back(t.armour[static_cast<std::size_t>(armour)]);
  return layers;
}

EditorArt Build(Assets& a, PictureSet set) {
  const BoardPictures& pic = BoardPicturesFor(a, set);
  const art::BoardTiles& t = pic.tiles;
  const art::ObjectSprites& o = pic.objects;
  const std::string prefix = set == PictureSet::Full ? "editor/" : "editor/plain/";
  EditorArt e;
  const SpriteId eraser = Keep(a, Eraser(), "editor/eraser");
  // One value per side in the order up, right, down, left, with 1 a cannon and 2 armour. {2, 1, 2,
  // 2} is a cannon on the right and armour on the other three, which is why TurretLayers draws
  // cannon[1].
  const int armour = TurretModuleSet::ArmorIndex({2, 1, 2, 2});
  for (int p = 0; p < kPalettes; ++p) {
    // set_ writes by index without a check, so each list gets its full length first.
    e.tiles[static_cast<std::size_t>(p)].assign(static_cast<std::size_t>(kPaletteCodes[static_cast<std::size_t>(p)]), 0);
    e.buttons[static_cast<std::size_t>(p)].assign(static_cast<std::size_t>(kPaletteCodes[static_cast<std::size_t>(p)]), 0);
  }
  auto set_ = [&](int p, int code, TileId tile, SpriteId picture) {
    e.tiles[static_cast<std::size_t>(p)][static_cast<std::size_t>(code)] = tile;
    e.buttons[static_cast<std::size_t>(p)][static_cast<std::size_t>(code)] = picture ? picture : eraser;
  };
  for (int c = 0; c <= ground::kLast; ++c) {
    const TileId tile = art::GroundTileOf(t, c);
    set_(0, c, tile, SpriteOfTile(a, tile));
  }
  set_(1, 0, 0, 0);
  for (int c = 1; c <= wall::kLast; ++c) {
    const TileId tile = art::WallTileOf(t, c);
    set_(1, c, tile, SpriteOfTile(a, tile));
  }
  set_(2, 0, 0, 0);
  for (int c = 1; c <= block::kLast; ++c) {
    const std::string name = prefix + "block/" + std::to_string(c);
    const SpriteId s = Flatten(a, name, BlockLayers(o.blocks[static_cast<std::size_t>(c)], art::BlockLookOf(c), armour));
    set_(2, c, TileOf(a, name, s), s);
  }
  set_(3, 0, 0, 0);
  for (const TankType& k : kTankTypes) {
    const std::string name = prefix + "tank/" + std::to_string(k.code);
    std::vector<SpriteId> board, button;
    if (tank::IsTurret(k.code)) {
      // On the board the turret object draws its modules over this base.
      const art::TurretSprites& ts = o.turrets[static_cast<std::size_t>(TurretSideOfCode(k.code))];
      board = {ts.base};
      button = TurretLayers(ts, armour);
    } else if (k.beacon) {
      // A lit beacon for the one that starts lit.
      const auto& frames = o.beacons[static_cast<std::size_t>(BeaconKindOfCode(k.code))];
      board = {k.enemy ? frames[0] : frames[2]};
    } else {
      const art::TankSprites& ts = o.tanks[static_cast<std::size_t>(TankKindOfCode(k.code))];
      const auto f = static_cast<std::size_t>(k.facing);
      board = {ts.tread[f], ts.body[f], ts.cannon[f][0]};
    }
    const SpriteId s = Flatten(a, name, board);
    // A turret's tile is its bare base, so its button gets a fuller picture of its own; other
    // tanks use one sprite for both.
    const SpriteId b = button.empty() ? s : Flatten(a, name + "/button", button);
    set_(3, k.code, TileOf(a, name, s), b);
  }
  e.border = t.mapBorder;
  e.grid = TileOf(a, "editor/grid", Keep(a, GridCell(), "editor/grid"));
  e.marker = Keep(a, Marker(), "editor/marker");
  if (!a.FindSprite("editor/selection")) {
    SpriteAsset ring = art::ToSprite(SelectionRing(), "editor/selection");
    // Keep can't set borders, so the ring is added by hand. 12 of 48 pixels on each side stay
    // unstretched, which covers the rounded corners, and the middle 24 stretch.
    for (float& b : ring.border) b = 12;
    e.selectionRing = a.AddSprite(std::move(ring));
  } else {
    e.selectionRing = a.FindSprite("editor/selection");
  }
  e.turrets = o.turrets;
  return e;
}

}  // namespace

// The reference points into the bundle held by the assets, so it must not be used after them.
const EditorArt& EditorArtFor(Assets& assets, PictureSet set) {
  const std::string key = set == PictureSet::Full ? "editor/art" : "editor/art/plain";
  if (const EditorArt* art = assets.FindBundle<EditorArt>(key)) return *art;
  return assets.KeepBundle(key, Build(assets, set));
}

}  // namespace gb
