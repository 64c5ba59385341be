#pragma once
// The application's pictures, tiles and sound clips. Assets live as long as
// the engine (they survive screen changes) and are named by small integer
// ids, so that components holding them stay plain copyable values.

#include <any>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/math.hpp"

namespace gb {

using SpriteId = int32_t;  // 0 = no sprite
using TileId = int32_t;    // 0 = no tile
using ClipId = int32_t;    // 0 = no clip

struct SpriteAsset {
  std::string name;
  int width = 0;
  int height = 0;
  // Row-major RGBA8, top row first, `width * height` entries (0xRRGGBBAA).
  std::vector<uint32_t> pixels;
  float pixelsPerUnit = 64;
  // Pivot inside the picture, 0..1 from the bottom-left corner.
  Vec2 pivot{0.5f, 0.5f};
  // Nine-slice borders in pixels (left, bottom, right, top) for widgets.
  float border[4] = {0, 0, 0, 0};
  Vec2 worldSize() const { return {width / pixelsPerUnit, height / pixelsPerUnit}; }
};

struct TileAsset {
  std::string name;
  SpriteId sprite = 0;
  Color color;
};

struct ClipAsset {
  std::string name;
  int sampleRate = 44100;
  std::vector<float> samples;  // mono, -1..1
  int64_t durationMicros() const {
    return sampleRate > 0 ? static_cast<int64_t>(samples.size()) * 1000000 / sampleRate : 0;
  }
};

class Assets {
 public:
  SpriteId AddSprite(SpriteAsset sprite);
  // A sprite whose pixels are `size` bytes of a PackBytes stream at `offset`
  // in `bytes` (engine/pack_codec.hpp), unpacked the first time the sprite
  // is looked up: art packaged with the game costs memory only once drawn.
  // Only the sprite's own bytes are kept (copied out, let go once
  // unpacked), so the file they came from need not stay in memory.
  // Pixels that do not unpack come out fully transparent.
  SpriteId AddPackedSprite(SpriteAsset header, const std::vector<uint8_t>& bytes, std::size_t offset, std::size_t size);
  TileId AddTile(TileAsset tile);
  ClipId AddClip(ClipAsset clip);
  // Replaces the pixels of an existing sprite (the platform re-uploads it).
  void ReplaceSprite(SpriteId id, SpriteAsset sprite);

  const SpriteAsset* sprite(SpriteId id) const;
  const TileAsset* tile(TileId id) const;
  const ClipAsset* clip(ClipId id) const;

  SpriteId FindSprite(const std::string& name) const;
  TileId FindTile(const std::string& name) const;
  ClipId FindClip(const std::string& name) const;

  std::size_t spriteCount() const { return sprites_.size(); }
  std::size_t tileCount() const { return tiles_.size(); }
  std::size_t clipCount() const { return clips_.size(); }
  // Bumped whenever a sprite is added or replaced.
  uint64_t spriteGeneration() const { return spriteGeneration_; }
  // Bumped only when a sprite's pixels are replaced: adding a sprite leaves
  // every picture already made from the others as it was.
  uint64_t replacedGeneration() const { return replacedGeneration_; }
  // Changes whenever that sprite's pixels are replaced (never the same for
  // two versions of any sprites), so a renderer remakes only its texture.
  uint64_t spriteRevision(SpriteId id) const {
    return id > 0 && static_cast<std::size_t>(id) <= revisions_.size() ? revisions_[static_cast<std::size_t>(id - 1)] : 0;
  }

  // Sets of ids that a screen builds once per engine (its pictures and
  // sounds), kept under a key so that a screen opened again finds them
  // instead of registering everything anew. Null when absent or of another type.
  template <class T>
  const T* FindBundle(const std::string& key) const {
    auto it = bundles_.find(key);
    return it == bundles_.end() ? nullptr : std::any_cast<T>(&it->second);
  }
  template <class T>
  const T& KeepBundle(const std::string& key, T value) {
    std::any& slot = bundles_[key];
    slot = std::move(value);
    return *std::any_cast<T>(&slot);
  }

 private:
  // Looking a sprite up unpacks its pixels when they are still packed.
  mutable std::vector<SpriteAsset> sprites_;
  // By sprite id - 1: the packed pixels of a sprite not yet unpacked.
  mutable std::vector<std::optional<std::vector<uint8_t>>> packed_;
  std::vector<TileAsset> tiles_;
  std::vector<ClipAsset> clips_;
  std::unordered_map<std::string, SpriteId> spriteNames_;
  std::unordered_map<std::string, TileId> tileNames_;
  std::unordered_map<std::string, ClipId> clipNames_;
  uint64_t spriteGeneration_ = 0;
  uint64_t replacedGeneration_ = 0;
  std::vector<uint64_t> revisions_;  // by sprite id - 1
  std::unordered_map<std::string, std::any> bundles_;
};

}  // namespace gb
