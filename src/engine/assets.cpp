/*
 * Keeps sprites, tiles and clips, and hands out ids that are one more than the index, so 0 can
 * mean "none". Names lead to ids through the Find methods, and ids to assets through sprite(),
 * tile() and clip(). A sprite may be added packed; its pixels are then unpacked by the first
 * sprite() call that asks for it.
 */
#include "engine/assets.hpp"

#include <algorithm>

#include "engine/pack_codec.hpp"

namespace gb {

SpriteId Assets::AddSprite(SpriteAsset sprite) {
  sprites_.push_back(std::move(sprite));
  SpriteId id = static_cast<SpriteId>(sprites_.size());
  // A later sprite of the same name takes the name over; the earlier one is still reached by its
  // id.
  if (!sprites_.back().name.empty()) spriteNames_[sprites_.back().name] = id;
  revisions_.push_back(++spriteGeneration_);
  return id;
}

SpriteId Assets::AddPackedSprite(SpriteAsset header, const std::vector<uint8_t>& bytes, std::size_t offset,
                                 std::size_t size) {
  header.pixels.clear();
  const SpriteId id = AddSprite(std::move(header));
  // Only packed sprites grow this list, so it can be shorter than sprites_; the resize fills the
  // gap with empty entries.
  packed_.resize(sprites_.size());
  // Subtracting instead of adding offset and size avoids overflow. With 12 bytes, offset 10 and
  // size 5, 5 > 2 fails and the sprite gets zero pixels.
  if (offset <= bytes.size() && size <= bytes.size() - offset)
    packed_.back().emplace(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                           bytes.begin() + static_cast<std::ptrdiff_t>(offset + size));
  else
    sprites_.back().pixels.assign(static_cast<std::size_t>(sprites_.back().width * sprites_.back().height), 0u);
  return id;
}

void Assets::ReplaceSprite(SpriteId id, SpriteAsset sprite) {
  if (id <= 0 || static_cast<std::size_t>(id) > sprites_.size()) return;
  // Otherwise the next sprite() call would unpack the old bytes over the new pixels.
  if (static_cast<std::size_t>(id) <= packed_.size()) packed_[static_cast<std::size_t>(id - 1)].reset();
  sprites_[static_cast<std::size_t>(id - 1)] = std::move(sprite);
  revisions_[static_cast<std::size_t>(id - 1)] = ++spriteGeneration_;
  ++replacedGeneration_;
}

TileId Assets::AddTile(TileAsset tile) {
  tiles_.push_back(std::move(tile));
  TileId id = static_cast<TileId>(tiles_.size());
  if (!tiles_.back().name.empty()) tileNames_[tiles_.back().name] = id;
  return id;
}

ClipId Assets::AddClip(ClipAsset clip) {
  clips_.push_back(std::move(clip));
  ClipId id = static_cast<ClipId>(clips_.size());
  if (!clips_.back().name.empty()) clipNames_[clips_.back().name] = id;
  return id;
}

const SpriteAsset* Assets::sprite(SpriteId id) const {
  if (id <= 0 || static_cast<std::size_t>(id) > sprites_.size()) return nullptr;
  const auto index = static_cast<std::size_t>(id - 1);
  SpriteAsset& s = sprites_[index];
  if (index < packed_.size() && packed_[index]) {
    const std::vector<uint8_t> p = std::move(*packed_[index]);
    // A moved-from optional still counts as filled, so without the reset the next call would
    // unpack again from emptied bytes.
    packed_[index].reset();
    const std::size_t count =
        s.width > 0 && s.height > 0 ? static_cast<std::size_t>(s.width) * static_cast<std::size_t>(s.height) : 0;
    s.pixels.assign(count, 0u);
    // A failed unpack may leave some pixels written, so all are set back to zero.
    if (!UnpackBytesInto(p.data(), p.size(), reinterpret_cast<uint8_t*>(s.pixels.data()), count * sizeof(uint32_t)))
      std::fill(s.pixels.begin(), s.pixels.end(), 0u);
  }
  return &s;
}

const TileAsset* Assets::tile(TileId id) const {
  if (id <= 0 || static_cast<std::size_t>(id) > tiles_.size()) return nullptr;
  return &tiles_[static_cast<std::size_t>(id - 1)];
}

const ClipAsset* Assets::clip(ClipId id) const {
  if (id <= 0 || static_cast<std::size_t>(id) > clips_.size()) return nullptr;
  return &clips_[static_cast<std::size_t>(id - 1)];
}

// An unknown name gives 0, for which sprite() returns null.
SpriteId Assets::FindSprite(const std::string& name) const {
  auto it = spriteNames_.find(name);
  return it == spriteNames_.end() ? 0 : it->second;
}

TileId Assets::FindTile(const std::string& name) const {
  auto it = tileNames_.find(name);
  return it == tileNames_.end() ? 0 : it->second;
}

ClipId Assets::FindClip(const std::string& name) const {
  auto it = clipNames_.find(name);
  return it == clipNames_.end() ? 0 : it->second;
}

}  // namespace gb
