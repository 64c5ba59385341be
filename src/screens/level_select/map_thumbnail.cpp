/*
 * Paints a map summary into a small sprite, cell by cell. Each cell is layered from ground to
 * wall, block and tank, with every layer smaller than the ground so that what lies beneath still
 * shows at the edges. The four colour functions turn a board code into a colour and have a
 * fallback for codes they do not name. The summary's code lists are read with a bounds check, so
 * lists shorter than the board still give a picture.
 */
#include "screens/level_select/map_thumbnail.hpp"

#include <algorithm>

#include "art/palette.hpp"
#include "art/raster.hpp"
#include "data/codes.hpp"
#include "screens/level_select/map_catalogue.hpp"

namespace gb {

namespace {

using art::Hex;
using art::Rgb;
namespace pal = art::pal;

Rgb GroundColour(int g) {
  switch (g) {
    case ground::kWater: return pal::kWater;
    case ground::kLava: return pal::kLava;
    case ground::kGrass: return pal::kGrass;
    case ground::kMetalFloor: return pal::kFloor;
    case ground::kRock: return pal::kRock;
    case ground::kSnow: return pal::kSnow;
    case ground::kWhiteIce:
    case ground::kWhiteCrackedIce: return pal::kWhiteIce;
    case ground::kBlueIce:
    case ground::kBlueCrackedIce: return pal::kBlueIce;
    case ground::kDarkGround: return pal::kDark;
    case ground::kLightBlockBridge:
    case ground::kHeavyBlockBridge:
    case ground::kBridgeOverWater:
    case ground::kBridgeOverLava: return Hex(0x8a5a32);
    case ground::kConveyorRight:
    case ground::kConveyorUp:
    case ground::kConveyorLeft:
    case ground::kConveyorDown: return Hex(0x3b3f48);
    default: break;
  }
  // Tunnels are recognised by a test rather than by single codes, so they are handled after the
  // switch; whatever is left is drawn as sand.
  if (ground::IsTunnel(g)) return pal::kInkSoft;
  return pal::kSand;
}

Rgb WallColour(int w) {
  // Each mirror range runs from its Mirror2 code up to its Mirror1 code. Mirrors are tested before
  // the rusty range, so a code that fell in both would get the mirror colour.
  if ((w >= wall::kMetalMirror2 && w <= wall::kMetalMirror1) || (w >= wall::kRustyMirror2 && w <= wall::kRustyMirror1) ||
      (w >= wall::kRotatingMirror2 && w <= wall::kRotatingMirror1))
    return pal::kMirror;
  // Codes in this range never reach the switch below, so a case added there for one of them would
  // have no effect.
  if (w >= wall::kRusty && w <= wall::kBreakableNotchedVertical) return pal::kRust;
  switch (w) {
    case wall::kSpecial:
    case wall::kSpecialSecond: return Hex(0x7a6cc0);
    case wall::kGate: return pal::kGold;
    case wall::kBreakableIce:
    case wall::kBreakableIceSecond:
    case wall::kFrozenMetal: return pal::kWhiteIceDeep;
    case wall::kBreakablePlain: return pal::kBrick;
    default: return pal::kSteel;
  }
}

Rgb BlockColour(int b) {
  if (b == block::kRedBomb) return pal::kEnemy;
  if (b == block::kYellowBomb) return pal::kGold;
  if (b == block::kIceBomb) return pal::kBlueIce;
  // Covers the whole run of frozen codes, so it relies on their order in the block list; other
  // blocks get the brown below.
  if (b >= block::kFrozenNeutralTurret && b <= block::kFrozenFriendlyBot) return pal::kWhiteIce;
  return Hex(0x9c6b3c);
}

Rgb TankColour(int t) {
  switch (t) {
    case tank::kPlayer:
    case tank::kPlayerBot: return pal::kPlayer;
    case tank::kEnemyTank:
    case tank::kEnemyTurret:
    case tank::kEnemyBot: return pal::kEnemy;
    case tank::kFriendlyTank:
    case tank::kFriendlyTurret:
    case tank::kFriendlyBot: return pal::kFriendly;
    case tank::kNeutralTurret: return pal::kNeutral;
    default: return pal::kGold;  // beacons
  }
}

}  // namespace

SpriteAsset PaintThumbnail(const MapSummary& m, int cell) {
  // An empty summary has size 0 by 0 and is drawn as a single cell, so the canvas never has a zero
  // side.
  const int w = std::max(1, m.sizeX), h = std::max(1, m.sizeY);
  art::Canvas c(w * cell, h * cell);
  const auto at = [&](const std::vector<uint8_t>& codes, int x, int y) {
    // Cells are stored row by row: on a board 20 wide, x 3 and y 2 give index 43. An index past
    // the end reads as 0, which draws no wall, block or tank.
    const std::size_t i = static_cast<std::size_t>(x + w * y);
    return i < codes.size() ? static_cast<int>(codes[i]) : 0;
  };
  const float s = static_cast<float>(cell);
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // Row 0 is the bottom of the board, the top of the picture is its last row.
      const float cx = (static_cast<float>(x) + 0.5f) * s, cy = (static_cast<float>(h - 1 - y) + 0.5f) * s;
      art::Fill(c, art::Box(cx, cy, s * 0.5f, s * 0.5f), GroundColour(at(m.grounds, x, y)));
      // Code 0 means no wall, and codes above the last known one are skipped instead of getting
      // the fallback colour.
      if (const int wall = at(m.walls, x, y); wall > 0 && wall <= wall::kLast)
        art::Fill(c, art::Box(cx, cy, s * 0.46f, s * 0.46f, s * 0.08f), WallColour(wall));
      if (const int b = at(m.blocks, x, y); b > 0 && b <= block::kLast)
        art::Fill(c, art::Box(cx, cy, s * 0.32f, s * 0.32f, s * 0.06f), BlockColour(b));
      if (const int t = at(m.tanks, x, y); t > 0 && t <= tank::kLast) {
        // The dark disc is drawn first and the coloured one over it, leaving a ring a tenth of a
        // cell wide: radii 3.2 and 2.4 at 8 pixels.
        art::Fill(c, art::Circle(cx, cy, s * 0.4f), pal::kInk);
        art::Fill(c, art::Circle(cx, cy, s * 0.3f), TankColour(t));
      }
    }
  // MainMenu::ShowMapPicture looks the sprite up by this same name to replace the previous
  // picture, so the two must change together.
  SpriteAsset sprite = art::ToSprite(c, "menu/map-picture");
  return sprite;
}

}  // namespace gb
