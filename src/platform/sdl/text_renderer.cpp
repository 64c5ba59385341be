/*
 * Draws labels through three caches: fonts by size and weight, layouts by label and box, and
 * textures by line of text. DrawLabel asks LayoutLabel for the lines, which Build splits and
 * measures, then takes a texture for each from LineTexture. Layouts and textures are stamped with
 * frame_ when used, and EndFrame, meant to be called once a frame, drops those left unused. An
 * empty regularPath_ means there is no usable font, and drawing then does nothing.
 */
#include "platform/sdl/text_renderer.hpp"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <system_error>

namespace gb {

namespace {

// Strips spaces only, so tabs and line breaks at the ends stay. Text made up of spaces alone
// becomes empty.
std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(' ');
  if (first == std::string::npos) return {};
  return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

constexpr int kMinPixels = 4;
constexpr int kMaxPixels = 256;
constexpr uint64_t kKeepFrames = 240;

// Size and weight come before the text, as in 12b for bold at 12 pixels, so the same words in
// another size or weight get their own entry.
std::string Key(const std::string& text, int pixels, bool bold) {
  return std::to_string(pixels) + (bold ? "b" : "r") + '\x1f' + text;
}

// The order is the order of the search: the user's own folders come before the system's.
std::vector<std::string> SystemFontFolders() {
  std::vector<std::string> out;
  if (const char* home = std::getenv("XDG_DATA_HOME"); home && *home) out.push_back(std::string(home) + "/fonts");
  if (const char* home = std::getenv("HOME"); home && *home) {
    out.push_back(std::string(home) + "/.local/share/fonts");
    out.push_back(std::string(home) + "/.fonts");
  }
  std::string dirs = "/usr/local/share:/usr/share";
  if (const char* d = std::getenv("XDG_DATA_DIRS"); d && *d) dirs = d;
  std::size_t start = 0;
  // The step past the last entry sets start beyond the size and ends the loop. Empty entries are
  // skipped, so /a::/b gives /a/fonts and /b/fonts.
  while (start <= dirs.size()) {
    std::size_t end = dirs.find(':', start);
    if (end == std::string::npos) end = dirs.size();
    if (end > start) out.push_back(dirs.substr(start, end - start) + "/fonts");
    start = end + 1;
  }
  return out;
}

// Any failure, a short read included, gives an empty vector, which Font takes as a font that
// cannot be opened. The limit of 1 GiB also keeps the size within the int that Font casts it to.
std::vector<uint8_t> ReadFontFile(const std::string& path) {
  std::vector<uint8_t> bytes;
  SDL_RWops* rw = SDL_RWFromFile(path.c_str(), "rb");
  if (!rw) return bytes;
  const Sint64 size = SDL_RWsize(rw);
  if (size > 0 && size < (Sint64{1} << 30)) {
    bytes.resize(static_cast<std::size_t>(size));
    if (SDL_RWread(rw, bytes.data(), 1, bytes.size()) != bytes.size()) bytes.clear();
  }
  SDL_RWclose(rw);
  return bytes;
}

}  // namespace

// An earlier folder wins over a later one, and a file directly in a folder wins over one deeper
// down. The error codes keep a missing or unreadable folder from throwing; the search then goes on
// with the next.
std::string TextRenderer::FindFont(const std::string& fileName, const std::vector<std::string>& folders) {
  namespace fs = std::filesystem;
  for (const std::string& folder : folders) {
    std::error_code ec;
    if (folder.empty() || !fs::is_directory(folder, ec)) continue;
    fs::path direct = fs::path(folder) / fileName;
    if (fs::is_regular_file(direct, ec)) return direct.string();
    for (fs::recursive_directory_iterator it(folder, fs::directory_options::skip_permission_denied, ec), end;
         !ec && it != end; it.increment(ec)) {
      if (it->path().filename() == fileName && it->is_regular_file(ec)) return it->path().string();
    }
  }
  return {};
}

TextRenderer::TextRenderer(Log& log, const std::string& dataFolder) : log_(log) {
  // Counted: each renderer's TTF_Quit ends only its own start.
  if (TTF_Init() != 0) {
    log_.Error(std::string("Text cannot be drawn: ") + TTF_GetError());
    return;
  }
  std::vector<std::string> folders;
  // The game's own folder comes first, so a font there wins over an installed one.
  if (!dataFolder.empty()) folders.push_back(dataFolder + "/fonts");
  for (auto& f : SystemFontFolders()) folders.push_back(f);
  regularPath_ = FindFont("DejaVuSans.ttf", folders);
  boldPath_ = FindFont("DejaVuSans-Bold.ttf", folders);
  if (regularPath_.empty()) {
    // Another sans-serif font keeps the game usable; accents may be missing.
    for (const char* name : {"LiberationSans-Regular.ttf", "NotoSans-Regular.ttf", "FreeSans.ttf"}) {
      regularPath_ = FindFont(name, folders);
      if (!regularPath_.empty()) break;
    }
    if (regularPath_.empty())
      log_.Error("Font DejaVuSans.ttf not found (install fonts-dejavu-core); text will not be drawn.");
    else
      log_.Error("Font DejaVuSans.ttf not found (install fonts-dejavu-core); using " + regularPath_ + ".");
  }
  // Equal paths tell Font that bold text can share the regular font's bytes.
  if (boldPath_.empty()) boldPath_ = regularPath_;
}

// Fonts have to be closed before TTF_Quit, and their bytes must still exist then; they do, as
// members are destroyed only after this body.
TextRenderer::~TextRenderer() {
  ReleaseTextures();
  for (auto& [key, font] : fonts_) TTF_CloseFont(font);
  fonts_.clear();
  TTF_Quit();
}

// Layouts stay, because they hold only text and widths and do not depend on a renderer.
void TextRenderer::ReleaseTextures() {
  for (auto& [key, line] : lines_)
    if (line.texture) SDL_DestroyTexture(line.texture);
  lines_.clear();
}

TTF_Font* TextRenderer::Font(int pixels, bool bold) {
  if (regularPath_.empty()) return nullptr;
  // Clamping before the lookup lets out-of-range sizes share an entry: 300 pixels uses the font
  // for 256.
  pixels = std::clamp(pixels, kMinPixels, kMaxPixels);
  auto key = std::make_pair(pixels, bold);
  auto it = fonts_.find(key);
  if (it != fonts_.end()) return it->second;
  // The file is read once; every size opens from those bytes.
  std::vector<uint8_t>& bytes = bold && boldPath_ != regularPath_ ? boldBytes_ : regularBytes_;
  if (bytes.empty()) bytes = ReadFontFile(bold ? boldPath_ : regularPath_);
  // SDL reads straight from the vector without copying it, so the bytes must not change or move
  // while a font is open. The 1 hands the stream over to SDL_ttf, which also closes it when
  // opening fails.
  TTF_Font* f = bytes.empty() ? nullptr
                              : TTF_OpenFontRW(SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size())), 1, pixels);
  if (!f) {
    log_.Error(std::string("Font could not be opened: ") + TTF_GetError());
    // A single failure, bold or regular, turns off all text: Font returns null from here on, so
    // the error is logged once and not on every frame.
    regularPath_.clear();
    return nullptr;
  }
  TTF_SetFontHinting(f, TTF_HINTING_LIGHT);
  fonts_[key] = f;
  return f;
}

float TextRenderer::Measure(const std::string& utf8, int pixels, bool bold) {
  if (utf8.empty()) return 0;
  TTF_Font* f = Font(pixels, bold);
  int w = 0, h = 0;
  if (!f || TTF_SizeUTF8(f, utf8.c_str(), &w, &h) != 0) return 0;
  return static_cast<float>(w);
}

// Without a font the pixel size stands in, so a layout still gets a height.
int TextRenderer::LineHeight(int pixels, bool bold) {
  TTF_Font* f = Font(pixels, bold);
  return f ? TTF_FontLineSkip(f) : pixels;
}

int TextRenderer::Ascent(int pixels, bool bold) {
  TTF_Font* f = Font(pixels, bold);
  return f ? TTF_FontAscent(f) : pixels;
}

// Splits at line breaks first, then wraps each paragraph that is too wide. There is at least one
// line, even for empty text, and a break at the very end adds an empty last line.
TextRenderer::Layout TextRenderer::Build(const Label& label, int pixels, float boxW) {
  Layout out;
  out.pixels = pixels;
  out.lineHeight = LineHeight(pixels, label.bold);
  const std::string text = label.trimSpaces ? Trimmed(label.text) : label.text;
  std::size_t start = 0;
  while (start <= text.size()) {
    std::size_t end = text.find('\n', start);
    if (end == std::string::npos) end = text.size();
    std::string paragraph = text.substr(start, end - start);
    if (!label.wrap || Measure(paragraph, pixels, label.bold) <= boxW) {
      out.lines.push_back({paragraph, Measure(paragraph, pixels, label.bold)});
    } else {
      // Greedy word wrap; a word longer than the box stands on its own line.
      std::string line;
      std::size_t i = 0;
      while (i < paragraph.size()) {
        std::size_t sp = paragraph.find(' ', i);
        if (sp == std::string::npos) sp = paragraph.size();
        std::string word = paragraph.substr(i, sp - i);
        std::string candidate = line.empty() ? word : line + " " + word;
        // With letters and spaces 10 wide and a box of 60, "aaa bb c" keeps "aaa bb" at exactly
        // 60, then starts a new line with "c" because 80 is too wide. The check for an empty line
        // keeps an overlong word from pushing out a blank line before it.
        if (!line.empty() && Measure(candidate, pixels, label.bold) > boxW) {
          out.lines.push_back({line, Measure(line, pixels, label.bold)});
          line = word;
        } else {
          line = candidate;
        }
        i = sp + 1;
      }
      // The loop stores a line only when the next word overflows it, so the last one is still
      // pending here.
      out.lines.push_back({line, Measure(line, pixels, label.bold)});
    }
    start = end + 1;
  }
  return out;
}

// The reference points into layouts_ and holds until EndFrame drops the entry; adding other
// layouts does not move it.
const TextRenderer::Layout& TextRenderer::LayoutLabel(const Label& label, float pixels, float minPixels, float boxW,
                                                      float boxH) {
  int px = std::clamp(static_cast<int>(std::lround(pixels)), kMinPixels, kMaxPixels);
  // The box counts in whole pixels, so widths of 100.2 and 100.9 share one layout.
  std::string key = Key(label.text, px, label.bold) + '\x1f' + std::to_string(static_cast<int>(boxW)) + 'x' +
                    std::to_string(static_cast<int>(boxH)) + (label.wrap ? "w" : "") + (label.bestFit ? "f" : "") +
                    (label.trimSpaces ? "t" : "");
  auto it = layouts_.find(key);
  if (it != layouts_.end()) {
    it->second.used = frame_;
    return it->second.layout;
  }
  Layout l = Build(label, px, boxW);
  if (label.bestFit) {
    // Shrinking goes by tenths, rounded down: 40, 36, 32, 28, 25 and so on. It stops at the first
    // size that fits or at this lowest size, even if the text is still too big there. The half
    // pixel in the test below allows for rounding.
    int lowest = std::max(kMinPixels, static_cast<int>(std::lround(minPixels)));
    auto fits = [&](const Layout& c) {
      if (c.height() > boxH + 0.5f) return false;
      for (const Line& line : c.lines)
        if (line.width > boxW + 0.5f) return false;
      return true;
    };
    while (!fits(l) && l.pixels > lowest) l = Build(label, std::max(lowest, l.pixels * 9 / 10), boxW);
  }
  auto& slot = layouts_[key];
  slot.layout = std::move(l);
  slot.used = frame_;
  return slot.layout;
}

SDL_Texture* TextRenderer::LineTexture(SDL_Renderer* r, const std::string& utf8, int pixels, bool bold, int* w,
                                       int* h) {
  // The early returns leave w and h untouched, so callers set them first, as DrawLabel does.
  if (utf8.empty()) return nullptr;
  std::string key = Key(utf8, pixels, bold);
  auto it = lines_.find(key);
  if (it == lines_.end()) {
    TTF_Font* f = Font(pixels, bold);
    if (!f) return nullptr;
    SDL_Surface* s = TTF_RenderUTF8_Blended(f, utf8.c_str(), SDL_Color{255, 255, 255, 255});
    CachedLine line;
    if (s) {
      line.texture = SDL_CreateTextureFromSurface(r, s);
      line.w = s->w;
      line.h = s->h;
      SDL_FreeSurface(s);
      if (line.texture) SDL_SetTextureBlendMode(line.texture, SDL_BLENDMODE_BLEND);
    }
    // A failed rendering is stored as well, with a null texture, so it is not tried again until
    // the entry is dropped.
    it = lines_.emplace(key, line).first;
  }
  it->second.used = frame_;
  if (w) *w = it->second.w;
  if (h) *h = it->second.h;
  return it->second.texture;
}

void TextRenderer::DrawLabel(SDL_Renderer* r, const Label& label, SDL_FRect box, float fontPixels, float canvasScale,
                             Color color) {
  if (label.text.empty() || regularPath_.empty() || color.a <= 0) return;
  // The label's minimum size is scaled here, while fontPixels is passed on as it is. The reference
  // stays good through the loop below, since LineTexture does not touch layouts_.
  const Layout& layout = LayoutLabel(label, fontPixels, label.minFontSize * canvasScale, box.w, box.h);
  float total = layout.height();
  int va = 1, ha = 1;  // 0 start, 1 middle, 2 end
  switch (label.alignment) {
    case TextAlign::TopLeft: va = 0; ha = 0; break;
    case TextAlign::Top: va = 0; ha = 1; break;
    case TextAlign::TopRight: va = 0; ha = 2; break;
    case TextAlign::Left: va = 1; ha = 0; break;
    case TextAlign::Center: va = 1; ha = 1; break;
    case TextAlign::Right: va = 1; ha = 2; break;
    case TextAlign::BottomLeft: va = 2; ha = 0; break;
    case TextAlign::Bottom: va = 2; ha = 1; break;
    case TextAlign::BottomRight: va = 2; ha = 2; break;
  }
  // Text 40 high in a box of 100 starts 0, 30 or 60 below the box's top. Text 120 high in the
  // middle starts 10 above it and spills over equally at both ends.
  float y = va == 0 ? box.y : va == 1 ? box.y + (box.h - total) * 0.5f : box.y + box.h - total;
  auto to8 = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255)); };
  for (const Line& line : layout.lines) {
    int w = 0, h = 0;
    SDL_Texture* t = LineTexture(r, line.text, layout.pixels, label.bold, &w, &h);
    if (t) {
      float x = ha == 0 ? box.x : ha == 1 ? box.x + (box.w - w) * 0.5f : box.x + box.w - w;
      // Labels of different colours can share a texture, so the tint and alpha are set again
      // before every draw.
      SDL_SetTextureColorMod(t, to8(color.r), to8(color.g), to8(color.b));
      SDL_SetTextureAlphaMod(t, to8(color.a));
      // Whole pixels keep the glyphs sharp.
      SDL_FRect dst{std::round(x), std::round(y), static_cast<float>(w), static_cast<float>(h)};
      SDL_RenderCopyF(r, t, nullptr, &dst);
    }
    // Moves on even without a texture, so empty lines keep their height.
    y += static_cast<float>(layout.lineHeight);
  }
}

void TextRenderer::EndFrame() {
  ++frame_;
  // The sweep runs every 60 frames. An entry last used in frame 10 is 230 frames old at frame 240
  // and stays, then goes at frame 300.
  if (frame_ % 60 != 0) return;
  for (auto it = lines_.begin(); it != lines_.end();) {
    if (frame_ - it->second.used > kKeepFrames) {
      if (it->second.texture) SDL_DestroyTexture(it->second.texture);
      it = lines_.erase(it);
    } else {
      ++it;
    }
  }
  for (auto it = layouts_.begin(); it != layouts_.end();)
    it = frame_ - it->second.used > kKeepFrames ? layouts_.erase(it) : std::next(it);
}

}  // namespace gb
