// gridbeam-art-sheet OUTDIR | gridbeam-art-sheet --icons OUTDIR
// Builds all the board art and writes, into OUTDIR, labelled contact sheets
// of every sprite grouped by name (ground.png, walls.png, tanks.png,
// turrets.png, blocks.png, fx.png), a sample board (board.png) and the
// sounds as WAV files; with --icons only the game's icon, gridbeam-NN.png
// in the sizes a desktop asks for.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "art/board_art.hpp"
#include "art/synth.hpp"
#include "png_writer.hpp"

namespace {

using gb::Assets;
using gb::SpriteAsset;

struct Image {
  int w, h;
  std::vector<uint32_t> px;
  Image(int w_, int h_, uint32_t fill) : w(w_), h(h_), px(static_cast<std::size_t>(w_ * h_), fill) {}
  void Blend(int x, int y, uint32_t s) {
    if (x < 0 || y < 0 || x >= w || y >= h) return;
    uint32_t& d = px[static_cast<std::size_t>(y * w + x)];
    float a = static_cast<float>(s & 255) / 255.f;
    auto ch = [&](int shift) {
      float sv = static_cast<float>((s >> shift) & 255), dv = static_cast<float>((d >> shift) & 255);
      return static_cast<uint32_t>(sv * a + dv * (1 - a) + 0.5f) << shift;
    };
    d = ch(24) | ch(16) | ch(8) | 255u;
  }
  void Rect(int x0, int y0, int rw, int rh, uint32_t c) {
    for (int y = y0; y < y0 + rh; ++y)
      for (int x = x0; x < x0 + rw; ++x) Blend(x, y, c);
  }
  void Sprite(const SpriteAsset& s, int x0, int y0, int scale = 1) {
    for (int y = 0; y < s.height * scale; ++y)
      for (int x = 0; x < s.width * scale; ++x)
        Blend(x0 + x, y0 + y, s.pixels[static_cast<std::size_t>((y / scale) * s.width + x / scale)]);
  }
};

// A 3 x 5 pixel font: five rows of three bits per glyph.
const std::map<char, const char*>& Font() {
  static const std::map<char, const char*> f = {
      {'a', "010101111101101"}, {'b', "110101110101110"}, {'c', "011100100100011"}, {'d', "110101101101110"},
      {'e', "111100110100111"}, {'f', "111100110100100"}, {'g', "011100101101011"}, {'h', "101101111101101"},
      {'i', "111010010010111"}, {'j', "001001001101010"}, {'k', "101101110101101"}, {'l', "100100100100111"},
      {'m', "101111111101101"}, {'n', "110101101101101"}, {'o', "010101101101010"}, {'p', "110101110100100"},
      {'q', "010101101110011"}, {'r', "110101110101101"}, {'s', "011100010001110"}, {'t', "111010010010010"},
      {'u', "101101101101111"}, {'v', "101101101101010"}, {'w', "101101111111101"}, {'x', "101101010101101"},
      {'y', "101101010010010"}, {'z', "111001010100111"}, {'0', "111101101101111"}, {'1', "010110010010111"},
      {'2', "110001010100111"}, {'3', "110001010001110"}, {'4', "101101111001001"}, {'5', "111100110001110"},
      {'6', "011100111101111"}, {'7', "111001010010010"}, {'8', "111101111101111"}, {'9', "111101111001110"},
      {'/', "001001010100100"}, {'-', "000000111000000"}, {'.', "000000000000010"}, {' ', "000000000000000"},
      {':', "000010000010000"}, {',', "000000000010100"}, {'+', "000010111010000"},
  };
  return f;
}

void Text(Image& img, int x, int y, const std::string& s, uint32_t colour, int scale = 1) {
  for (char ch : s) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    auto it = Font().find(c);
    if (it != Font().end())
      for (int r = 0; r < 5; ++r)
        for (int k = 0; k < 3; ++k)
          if (it->second[r * 3 + k] == '1') img.Rect(x + k * scale, y + r * scale, scale, scale, colour);
    x += 4 * scale;
  }
}

void Checker(Image& img, int x0, int y0, int size) {
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x)
      img.Blend(x0 + x, y0 + y, ((x / 8 + y / 8) % 2) ? 0x4a4e5aff : 0x3c404aff);
}

bool Write(const std::string& path, const Image& img) {
  bool ok = gb::tools::WriteFile(path, gb::tools::EncodePng(img.w, img.h, img.px));
  std::printf("%s %s (%d x %d)\n", ok ? "wrote" : "FAILED", path.c_str(), img.w, img.h);
  return ok;
}

// A contact sheet of the sprites whose names start with one of `prefixes`,
// one labelled row (or more) per group (the name without its last part).
bool Sheet(const Assets& a, const std::string& path, const std::vector<std::string>& prefixes, int columns = 16,
           int scale = 1) {
  std::vector<std::pair<std::string, std::vector<gb::SpriteId>>> groups;
  for (gb::SpriteId id = 1; id <= static_cast<gb::SpriteId>(a.spriteCount()); ++id) {
    const SpriteAsset* s = a.sprite(id);
    bool match = std::any_of(prefixes.begin(), prefixes.end(), [&](const std::string& p) { return s->name.rfind(p, 0) == 0; });
    if (!match) continue;
    std::string group = s->name.substr(0, s->name.find_last_of('/'));
    if (groups.empty() || groups.back().first != group) groups.push_back({group, {}});
    groups.back().second.push_back(id);
  }
  const int cell = 64 * scale + 8, header = 180;
  int rows = 0;
  for (auto& g : groups) rows += static_cast<int>((g.second.size() + static_cast<std::size_t>(columns) - 1) / static_cast<std::size_t>(columns));
  Image img(header + columns * cell, 8 + rows * (cell + 10), 0x24262eff);
  int y = 8;
  for (auto& [name, ids] : groups) {
    Text(img, 6, y + 28, name, 0xf2c14eff, 2);
    for (std::size_t i = 0; i < ids.size(); ++i) {
      int col = static_cast<int>(i % static_cast<std::size_t>(columns));
      if (i > 0 && col == 0) y += cell + 10;
      int x = header + col * cell;
      const SpriteAsset* s = a.sprite(ids[i]);
      Checker(img, x, y, 64 * scale);
      img.Sprite(*s, x + (64 - s->width) * scale / 2, y, scale);
      Text(img, x, y + 64 * scale + 2, s->name.substr(s->name.find_last_of('/') + 1), 0xd0d4e0ff);
    }
    y += cell + 10;
  }
  return Write(path, img);
}

// A small sample board: land around a lake and a lava pool, walls, objects
// and a laser, with shores chosen by the same neighbour rule as the board.
bool SampleBoard(const Assets& a, const gb::art::BoardArt& art, const std::string& path) {
  const int W = 14, H = 10;
  // Ground codes, top row first in this literal.
  const char* rows[H] = {
      "00000033333333", "00111033333333", "01111103322233", "00111003322233", "00010000333333",
      "55555544449999", "5555554444999a", "55e5554444aaac", "5555551444aacc", "55555544449acc",
  };
  auto code = [&](int x, int y) {  // y from the bottom
    char c = rows[H - 1 - y][x];
    if (c >= '0' && c <= '9') return c - '0';
    return c - 'a' + 10;
  };
  auto liquid = [&](int x, int y) {
    if (x < 0 || y < 0 || x >= W || y >= H) return false;
    int g = code(x, y);
    return g == 1 || g == 2;
  };
  auto variant = [&](int x, int y) {
    bool l = liquid(x - 1, y), b = liquid(x, y - 1), u = liquid(x, y + 1), r = liquid(x + 1, y);
    static const bool kTable[16][4] = {{1, 0, 1, 0}, {0, 0, 1, 1}, {0, 1, 0, 1}, {1, 1, 0, 0}, {1, 1, 1, 0}, {1, 0, 1, 1},
                                       {0, 1, 1, 1}, {1, 1, 0, 1}, {0, 0, 1, 0}, {1, 0, 0, 0}, {0, 1, 0, 0}, {0, 0, 0, 1},
                                       {0, 0, 0, 0}, {1, 1, 1, 1}, {0, 1, 1, 0}, {1, 0, 0, 1}};
    for (int v = 0; v < 16; ++v)
      if (kTable[v][0] == l && kTable[v][1] == b && kTable[v][2] == u && kTable[v][3] == r) return v;
    return 12;
  };
  Image img(W * 64, H * 64, 0x000000ff);
  auto put = [&](gb::SpriteId s, int x, int y, int scale = 1) {
    if (const SpriteAsset* sp = a.sprite(s)) img.Sprite(*sp, x * 64 + 32 - sp->width * scale / 2, (H - 1 - y) * 64 + 32 - sp->height * scale / 2, scale);
  };
  auto tile = [&](gb::TileId t, int x, int y) {
    if (const gb::TileAsset* ta = a.tile(t)) put(ta->sprite, x, y);
  };
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) tile(gb::art::GroundTileOf(art.tiles, code(x, y), variant(x, y)), x, y);
  const auto& t = art.tiles;
  tile(t.turboRight[3], 4, 5);
  tile(t.turboRight[3], 5, 5);
  tile(t.groundTunnels[0], 1, 9);
  tile(t.groundTunnels[3], 7, 2);
  tile(t.bridgeWater[2], 3, 6);
  // Walls.
  int walls[][3] = {{1, 6, 9}, {2, 6, 9}, {3, 8, 7}, {4, 9, 7}, {9, 10, 7}, {16, 12, 9}, {7, 11, 5}, {5, 11, 2}, {2, 13, 5},
                    {27, 0, 1}, {26, 1, 1}, {25, 2, 0}, {22, 6, 0}, {17, 9, 0}, {20, 4, 2}, {24, 13, 9}};
  for (auto& w : walls) tile(gb::art::WallTileOf(t, w[0]), w[1], w[2]);
  // Border.
  for (int x = 1; x < W - 1; ++x) {
    tile(t.mapBorder[1], x, 0);
    tile(t.mapBorder[5], x, H - 1);
  }
  for (int y = 1; y < H - 1; ++y) {
    tile(t.mapBorder[7], 0, y);
    tile(t.mapBorder[3], W - 1, y);
  }
  tile(t.mapBorder[0], 0, 0);
  tile(t.mapBorder[2], W - 1, 0);
  tile(t.mapBorder[4], W - 1, H - 1);
  tile(t.mapBorder[6], 0, H - 1);
  // Objects.
  const auto& o = art.objects;
  auto tank = [&](int kind, int dir, int x, int y, int frame = 0) {
    const auto& ts = o.tanks[static_cast<std::size_t>(kind)];
    put(ts.tread[static_cast<std::size_t>(dir)], x, y);
    put(ts.body[static_cast<std::size_t>(dir)], x, y);
    put(ts.cannon[static_cast<std::size_t>(dir)][static_cast<std::size_t>(frame)], x, y);
  };
  // Laser from the player's tank at (2,3) moving right, reflecting up at the mirror (4,2)? draw a straight beam.
  for (int x = 3; x < 11; ++x) {
    put(o.lasers.fullGlow[1], x, 3);
    put(o.lasers.full[1], x, 3);
  }
  tank(gb::art::kTankPlayer, 2, 2, 3, 6);
  tank(gb::art::kTankEnemy, 3, 11, 3);
  tank(gb::art::kTankFriendly, 1, 8, 1);
  tank(gb::art::kBotEnemy, 0, 5, 8);
  tank(gb::art::kBotPlayer, 2, 10, 8);
  const auto& tu = o.turrets[gb::art::kTurretEnemy];
  put(tu.base, 12, 6);
  put(tu.cannon[3][0], 12, 6);
  put(tu.cannon[0][0], 12, 6);
  put(tu.armour[7], 12, 6);
  for (auto [c, x, y] : {std::tuple{1, 7, 5}, {2, 8, 5}, {3, 2, 7}, {5, 9, 4}, {10, 10, 4}, {15, 3, 1}, {11, 6, 4}, {8, 12, 2},
                         {7, 1, 5}, {16, 4, 4}, {29, 12, 4}, {21, 13, 3}})
    put(o.blocks[static_cast<std::size_t>(c)].sprite, x, y);
  put(o.beacons[0][0], 9, 8);
  put(o.beacons[1][2], 11, 8);
  put(o.beacons[2][1], 7, 7);
  put(o.effects.explosion[1], 4, 8);
  put(o.effects.hacking[1], 5, 7);
  return Write(path, img);
}

// Every ground, wall, block and tank code as the board shows it, labelled
// with its code; blocks and tanks stand on desert.
bool Codes(const Assets& a, const gb::art::BoardArt& art, const std::string& path, int scale) {
  const int cols = 10, cell = 64 * scale + 14;
  const int groundRows = 3, wallRows = 3, blockRows = 4, tankRows = 2;
  int rows = groundRows + wallRows + blockRows + tankRows;
  Image img(cols * cell + 8, rows * cell + 4 * 20, 0x24262eff);
  int y0 = 4;
  auto sprite = [&](gb::SpriteId s, int x, int y) {
    if (const SpriteAsset* sp = a.sprite(s)) img.Sprite(*sp, x + (64 - sp->width) * scale / 2, y, scale);
  };
  auto tile = [&](gb::TileId t, int x, int y) {
    if (const gb::TileAsset* ta = a.tile(t)) sprite(ta->sprite, x, y);
  };
  auto section = [&](const char* title, int count, int first, auto draw) {
    Text(img, 6, y0 + 4, title, 0xf2c14eff, 2);
    y0 += 18;
    for (int i = 0; i < count; ++i) {
      int x = 6 + (i % cols) * cell, y = y0 + (i / cols) * cell;
      Checker(img, x, y, 64 * scale);
      draw(first + i, x, y);
      Text(img, x, y + 64 * scale + 2, std::to_string(first + i), 0xd0d4e0ff, 2);
    }
    y0 += ((count + cols - 1) / cols) * cell;
  };
  const auto& t = art.tiles;
  const auto& o = art.objects;
  gb::TileId sand = t.groundDesert[12];
  section("ground codes", 28, 0, [&](int c, int x, int y) { tile(gb::art::GroundTileOf(t, c), x, y); });
  section("wall codes", 28, 1, [&](int c, int x, int y) {
    tile(sand, x, y);
    tile(gb::art::WallTileOf(t, c), x, y);
  });
  section("block codes", 32, 1, [&](int c, int x, int y) {
    tile(sand, x, y);
    const auto& b = o.blocks[static_cast<std::size_t>(c)];
    sprite(b.sprite, x, y);
    if ((c >= 21 && c <= 24) || c >= 31) {
      // Shown as a turret with armour up and right, cannons down and left.
      sprite(b.cannons[2], x, y);
      sprite(b.cannons[3], x, y);
      sprite(b.animationFrames[5], x, y);
    } else if (c >= 25 && c <= 27) {
      sprite(b.animationFrames[8], x, y);
      sprite(b.animationFrames[0], x, y);
      sprite(b.animationFrames[4], x, y);
    }
  });
  section("tank codes", 12, 1, [&](int c, int x, int y) {
    tile(sand, x, y);
    static const int kKind[13] = {0, gb::art::kTankPlayer, gb::art::kTankEnemy, gb::art::kTankFriendly, -1, -1, -1,
                                  gb::art::kBotFriendly, -2, gb::art::kBotEnemy, -3, gb::art::kBotPlayer, -4};
    int k = kKind[c];
    if (k >= 0) {
      const auto& ts = o.tanks[static_cast<std::size_t>(k)];
      sprite(ts.tread[0], x, y);
      sprite(ts.body[0], x, y);
      sprite(ts.cannon[0][0], x, y);
    } else if (k == -1) {
      const auto& tu = o.turrets[static_cast<std::size_t>(c - 4)];
      sprite(tu.base, x, y);
      sprite(tu.cannon[2][0], x, y);
      sprite(tu.cannon[3][0], x, y);
      sprite(tu.armour[5], x, y);
    } else {
      int beacon = k == -2 ? gb::art::kBeaconEnemy : (k == -3 ? gb::art::kBeaconFriendly : gb::art::kBeaconPlayer);
      sprite(o.beacons[static_cast<std::size_t>(beacon)][0], x, y);
    }
  });
  return Write(path, img);
}

// ---------------------------------------------------------------------------
// The game's icon, for the desktop: two by two cells of a board, the
// player's tank firing along the bottom row into a mirror that turns the
// beam up onto an enemy tank, on a tile with rounded corners.

// A sprite's pixels turned a quarter clockwise (`quarters` times).
SpriteAsset Turned(const SpriteAsset& s, int quarters) {
  SpriteAsset out = s;
  for (int q = 0; q < quarters; ++q) {
    SpriteAsset next = out;
    next.width = out.height;
    next.height = out.width;
    for (int y = 0; y < out.height; ++y)
      for (int x = 0; x < out.width; ++x)
        next.pixels[static_cast<std::size_t>(x * next.width + (out.height - 1 - y))] =
            out.pixels[static_cast<std::size_t>(y * out.width + x)];
    out = next;
  }
  return out;
}

Image IconScene(const Assets& a, const gb::art::BoardArt& art) {
  Image img(128, 128, 0x00000000);
  // (x, y) are pixels of the picture's top-left corner.
  auto put = [&](const SpriteAsset* s, int x, int y) {
    if (s) img.Sprite(*s, x, y);
  };
  // Cell (cx, cy), y counted from the bottom as on the board.
  auto centred = [&](const SpriteAsset* s, int cx, int cy) {
    if (s) put(s, cx * 64 + 32 - s->width / 2, (1 - cy) * 64 + 32 - s->height / 2);
  };
  const auto& t = art.tiles;
  const auto& o = art.objects;
  for (int cy = 0; cy < 2; ++cy)
    for (int cx = 0; cx < 2; ++cx)
      if (const gb::TileAsset* ground = a.tile(gb::art::GroundTileOf(t, 0))) centred(a.sprite(ground->sprite), cx, cy);
  if (const gb::TileAsset* mirror = a.tile(gb::art::WallTileOf(t, 5))) centred(a.sprite(mirror->sprite), 1, 0);
  // The beam: the right half of the tank's cell, the left and top halves of
  // the mirror's, the bottom half of the enemy's. A half segment covers the
  // left half of its cell as it is drawn.
  for (const auto& layer : {o.lasers.halfGlow[1], o.lasers.half[1]}) {
    const SpriteAsset* half = a.sprite(layer);
    if (!half) continue;
    const SpriteAsset right = Turned(*half, 2), up = Turned(*half, 1), down = Turned(*half, 3);
    put(&right, 32, 64);
    put(half, 64, 64);
    put(&down, 64, 64);  // from the mirror's centre up: the top half of its cell
    put(&up, 64, 32);    // the bottom half of the enemy's cell
  }
  auto tank = [&](int kind, int dir, int cx, int cy, int frame) {
    const auto& ts = o.tanks[static_cast<std::size_t>(kind)];
    centred(a.sprite(ts.tread[static_cast<std::size_t>(dir)]), cx, cy);
    centred(a.sprite(ts.body[static_cast<std::size_t>(dir)]), cx, cy);
    centred(a.sprite(ts.cannon[static_cast<std::size_t>(dir)][static_cast<std::size_t>(frame)]), cx, cy);
  };
  tank(gb::art::kTankPlayer, 2, 0, 0, 6);
  tank(gb::art::kTankEnemy, 0, 1, 1, 0);
  centred(a.sprite(o.effects.smallExplosion), 1, 1);
  // Rounded corners, and a dark rim to hold the picture together on any
  // background.
  const float radius = 18;
  for (int y = 0; y < img.h; ++y)
    for (int x = 0; x < img.w; ++x) {
      const float dx = std::max({radius - x - 0.5f, x + 0.5f - (img.w - radius), 0.f});
      const float dy = std::max({radius - y - 0.5f, y + 0.5f - (img.h - radius), 0.f});
      const float outside = std::sqrt(dx * dx + dy * dy) - radius;  // < 0 inside the rounded square
      uint32_t& p = img.px[static_cast<std::size_t>(y * img.w + x)];
      const float rim = std::clamp(outside + 3.f, 0.f, 1.f);
      const auto mix = [&](int shift) {
        const float v = static_cast<float>((p >> shift) & 255) * (1 - rim) + 24.f * rim;
        return static_cast<uint32_t>(v + 0.5f) << shift;
      };
      const float alpha = std::clamp(0.5f - outside, 0.f, 1.f);
      p = mix(24) | mix(16) | mix(8) | static_cast<uint32_t>(alpha * 255 + 0.5f);
    }
  return img;
}

// `img` at size x size, each pixel the mean of 4 x 4 bilinear samples
// (alpha-weighted), which serves both growing and shrinking.
Image Resampled(const Image& img, int size) {
  Image out(size, size, 0);
  auto at = [&](int x, int y) {
    x = std::clamp(x, 0, img.w - 1);
    y = std::clamp(y, 0, img.h - 1);
    return img.px[static_cast<std::size_t>(y * img.w + x)];
  };
  const float scale = static_cast<float>(img.w) / static_cast<float>(size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) {
      float sum[4] = {0, 0, 0, 0};
      for (int sy = 0; sy < 4; ++sy)
        for (int sx = 0; sx < 4; ++sx) {
          const float fx = (static_cast<float>(x) + (static_cast<float>(sx) + 0.5f) / 4) * scale - 0.5f;
          const float fy = (static_cast<float>(y) + (static_cast<float>(sy) + 0.5f) / 4) * scale - 0.5f;
          const int x0 = static_cast<int>(std::floor(fx)), y0 = static_cast<int>(std::floor(fy));
          const float ax = fx - static_cast<float>(x0), ay = fy - static_cast<float>(y0);
          for (int k = 0; k < 4; ++k) {
            const uint32_t p = at(x0 + (k & 1), y0 + (k >> 1));
            const float w = ((k & 1) ? ax : 1 - ax) * ((k >> 1) ? ay : 1 - ay);
            const float alpha = static_cast<float>(p & 255) / 255.f;
            for (int c = 0; c < 3; ++c) sum[c] += w * alpha * static_cast<float>((p >> (24 - 8 * c)) & 255);
            sum[3] += w * alpha;
          }
        }
      const float alpha = sum[3] / 16;
      uint32_t p = static_cast<uint32_t>(std::clamp(alpha, 0.f, 1.f) * 255 + 0.5f);
      for (int c = 0; c < 3; ++c) {
        const float v = sum[3] > 0 ? sum[c] / sum[3] : 0;
        p |= static_cast<uint32_t>(std::clamp(v, 0.f, 255.f) + 0.5f) << (24 - 8 * c);
      }
      out.px[static_cast<std::size_t>(y * size + x)] = p;
    }
  return out;
}

// gridbeam-NN.png for each of the desktop's usual icon sizes.
bool WriteIcons(const Assets& a, const gb::art::BoardArt& art, const std::string& folder) {
  const Image scene = IconScene(a, art);
  bool ok = true;
  for (int size : {32, 48, 64, 128, 256})
    ok &= Write(folder + "/gridbeam-" + std::to_string(size) + ".png", size == scene.w ? scene : Resampled(scene, size));
  return ok;
}

void WriteWav(const std::string& path, const gb::ClipAsset& c) {
  std::ofstream f(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { f.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { f.write(reinterpret_cast<const char*>(&v), 2); };
  uint32_t bytes = static_cast<uint32_t>(c.samples.size() * 2);
  f.write("RIFF", 4);
  u32(36 + bytes);
  f.write("WAVEfmt ", 8);
  u32(16);
  u16(1);
  u16(1);
  u32(static_cast<uint32_t>(c.sampleRate));
  u32(static_cast<uint32_t>(c.sampleRate * 2));
  u16(2);
  u16(16);
  f.write("data", 4);
  u32(bytes);
  for (float s : c.samples) u16(static_cast<uint16_t>(static_cast<int16_t>(std::clamp(s, -1.f, 1.f) * 32767)));
}

}  // namespace

int main(int argc, char** argv) {
  // --icons OUTDIR: only the game's icons (the build makes them for the install).
  const bool icons = argc == 3 && std::string(argv[1]) == "--icons";
  std::string out = icons ? argv[2] : argc > 1 ? argv[1] : "out/art";
  std::filesystem::create_directories(out);
  Assets assets;
  gb::art::BoardArt art = gb::art::BuildBoardArt(assets);
  if (icons) return WriteIcons(assets, art, out) ? 0 : 1;
  bool ok = true;
  if (argc > 2) {  // one sheet of the sprites starting with argv[2], optionally enlarged
    int scale = argc > 3 ? std::max(1, std::atoi(argv[3])) : 2;
    return Sheet(assets, out + "/pick.png", {argv[2]}, 16 / scale, scale) ? 0 : 1;
  }
  ok &= Sheet(assets, out + "/ground.png", {"ground/"});
  ok &= Sheet(assets, out + "/walls.png", {"wall/", "border"});
  ok &= Sheet(assets, out + "/tanks.png", {"tank/"}, 14);
  ok &= Sheet(assets, out + "/turrets.png", {"turret/"}, 15);
  ok &= Sheet(assets, out + "/blocks.png", {"block/"});
  ok &= Sheet(assets, out + "/fx.png", {"beacon/", "laser/", "effect/"});
  ok &= SampleBoard(assets, art, out + "/board.png");
  ok &= Codes(assets, art, out + "/codes.png", 1);
  ok &= Codes(assets, art, out + "/codes-2x.png", 2);
  for (gb::ClipId id = 1; id <= static_cast<gb::ClipId>(assets.clipCount()); ++id) {
    const gb::ClipAsset* c = assets.clip(id);
    float peak = 0;
    double sum = 0;
    for (float s : c->samples) {
      peak = std::max(peak, std::fabs(s));
      sum += static_cast<double>(s) * s;
    }
    const double whole = c->samples.empty() ? 0 : sum / static_cast<double>(c->samples.size());
    std::string name = c->name.substr(c->name.find('/') + 1);
    WriteWav(out + "/" + name + ".wav", *c);
    // Loudness: the RMS of the loudest 100 ms; then the RMS of the whole clip.
    std::printf("%-18s %6.3f s  peak %.3f  loudness %6.1f dB  whole %6.1f dB\n", name.c_str(),
                static_cast<double>(c->samples.size()) / c->sampleRate, static_cast<double>(peak),
                static_cast<double>(gb::art::synth::LoudnessDb(c->samples)),
                whole > 0 ? 10 * std::log10(whole) : -120.0);
  }
  std::printf("%zu sprites, %zu tiles, %zu clips\n", assets.spriteCount(), assets.tileCount(), assets.clipCount());
  return ok ? 0 : 1;
}
