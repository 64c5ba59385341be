#pragma once
// Text through SDL2_ttf: finds the game's font at run time, lays labels out
// (wrapping, alignment, shrinking to fit) and keeps the rendered lines as
// textures for as long as they are drawn.

#include <SDL.h>
#include <SDL_ttf.h>

#include <cstdint>
#include <map>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/log.hpp"
#include "engine/math.hpp"
#include "engine/ui/graphic.hpp"

namespace gb {

class TextRenderer {
 public:
  // Looks for DejaVu Sans in `dataFolder`/fonts, then under the system's
  // font folders; logs an error when it falls back to another font or has none.
  TextRenderer(Log& log, const std::string& dataFolder);
  ~TextRenderer();
  TextRenderer(const TextRenderer&) = delete;
  TextRenderer& operator=(const TextRenderer&) = delete;

  bool hasFont() const { return !regularPath_.empty(); }
  const std::string& fontPath() const { return regularPath_; }

  // Width in pixels of one line of text at a pixel size.
  float Measure(const std::string& utf8, int pixels, bool bold);
  int LineHeight(int pixels, bool bold);
  int Ascent(int pixels, bool bold);

  struct Line {
    std::string text;
    float width = 0;
  };
  struct Layout {
    int pixels = 0;
    int lineHeight = 0;
    std::vector<Line> lines;
    float height() const { return static_cast<float>(lineHeight) * static_cast<float>(lines.size()); }
  };
  // The label's lines for a box (pixels), at `pixels` or smaller when it
  // must shrink to fit.
  const Layout& LayoutLabel(const Label& label, float pixels, float minPixels, float boxW, float boxH);

  // A white rendering of one line (tinted when drawn); null for empty text.
  SDL_Texture* LineTexture(SDL_Renderer* r, const std::string& utf8, int pixels, bool bold, int* w, int* h);

  // Draws a label into its box with its alignment and colour.
  void DrawLabel(SDL_Renderer* r, const Label& label, SDL_FRect box, float fontPixels, float canvasScale, Color color);

  // Drops lines and layouts that were not used for a while.
  void EndFrame();
  // Drops every texture (the renderer they belong to is going away).
  void ReleaseTextures();

  // Finds a font file by name under the given folders (searching sub-folders).
  static std::string FindFont(const std::string& fileName, const std::vector<std::string>& folders);

 private:
  TTF_Font* Font(int pixels, bool bold);
  Layout Build(const Label& label, int pixels, float boxW);

  Log& log_;
  std::string regularPath_, boldPath_;
  // The font files' bytes, which every open size reads (declared before the
  // fonts so that they outlive them).
  std::vector<uint8_t> regularBytes_, boldBytes_;
  std::map<std::pair<int, bool>, TTF_Font*> fonts_;
  struct CachedLine {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    uint64_t used = 0;
  };
  std::unordered_map<std::string, CachedLine> lines_;
  struct CachedLayout {
    Layout layout;
    uint64_t used = 0;
  };
  std::unordered_map<std::string, CachedLayout> layouts_;
  uint64_t frame_ = 0;
};

}  // namespace gb
