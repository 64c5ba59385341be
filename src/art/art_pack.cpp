/*
 * Turns a built set of board art into one run of bytes and back. PackBoardArt sends the asset
 * records and ids through a Writer and puts the packed pixels behind them. UnpackBoardArt checks
 * the bytes, reads them through a Reader into local lists, works out the ids the assets will give,
 * and only then registers anything. VisitIds walks the art's ids in both directions, so writer and
 * reader share one order. The Keep functions park a pack, or a way to read it, in the assets, and
 * TakeBoardArtPack uses it up once.
 */
#include "art/art_pack.hpp"

#include <cstring>
#include <functional>
#include <memory>
#include <utility>
#include <type_traits>

#include "art/menu_icons.hpp"
#include "engine/pack_codec.hpp"

namespace gb::art {

namespace {

// The last three characters act as the layout's version. A change to the records or to the order
// in VisitIds needs a new value here, or an older file with a matching hash would be read by the
// wrong layout.
constexpr char kMagic[8] = {'G', 'B', 'A', 'R', 'T', '0', '0', '2'};
constexpr const char* kBundle = "board art pack";
// Caps that keep a damaged file from asking for absurd amounts of memory.
constexpr uint64_t kMaxRaw = uint64_t{1} << 30;
constexpr uint32_t kMaxSide = 4096;
// Magic, hash, the records' raw and packed sizes; the hash covers all after it.
constexpr std::size_t kHeader = 8 + 3 * sizeof(uint64_t);
constexpr std::size_t kHashedFrom = 8 + sizeof(uint64_t);

// Every id in BoardArt, in one fixed order, for the writer and the reader
// alike (a field left out here fails the round-trip test).
template <class V>
void VisitIds(BoardArt& a, V& v) {
  // The visitor decides the direction: Writer copies each id out and Reader overwrites it, hence
  // the non-const art. Fixed arrays go out as bare ids and only lists carry a count, so resizing
  // an array changes the file's layout too.
  TileSet& t = a.tiles;
  for (std::vector<TileId>* f :
       {&t.groundDesert, &t.groundGrass, &t.groundMetal, &t.groundRock, &t.groundSnow, &t.groundWhiteIce,
        &t.groundBlueIce, &t.groundDark, &t.groundWhiteCrackedIce1, &t.groundWhiteCrackedIce2,
        &t.groundWhiteCrackedIce3, &t.groundWhiteCrackedIce4, &t.groundBlueCrackedIce1, &t.groundBlueCrackedIce2,
        &t.groundBlueCrackedIce3, &t.groundBlueCrackedIce4, &t.groundWater, &t.groundLava, &t.turboRight,
        &t.turboUp, &t.turboLeft, &t.turboDown, &t.bridgeWater, &t.bridgeLava, &t.groundTunnels, &t.blockBridge,
        &t.metal, &t.metalAnimated, &t.metalAnimated2, &t.rusty, &t.rustyAnimated, &t.rustyAnimated2,
        &t.notchedMetal, &t.metalMirrors, &t.rustyMirrors, &t.rotatingMirrors, &t.reinforcedMetal,
        &t.specialWalls, &t.frozenMetal, &t.breakableWalls, &t.mapBorder})
    v.Tiles(*f);
  ObjectSprites& o = a.objects;
  for (TankSprites& k : o.tanks) {
    for (SpriteId& s : k.body) v.Sprite(s);
    for (auto& frames : k.cannon)
      for (SpriteId& s : frames) v.Sprite(s);
    for (SpriteId& s : k.tread) v.Sprite(s);
  }
  for (TurretSprites& k : o.turrets) {
    v.Sprite(k.base);
    for (SpriteId& s : k.armour) v.Sprite(s);
    v.Sprite(k.armourAll);
    for (auto& frames : k.cannon)
      for (SpriteId& s : frames) v.Sprite(s);
  }
  for (BlockSprites& b : o.blocks) {
    v.Sprite(b.sprite);
    v.Sprites(b.animationFrames);
    v.Sprites(b.specialFrames);
    for (SpriteId& s : b.cannons) v.Sprite(s);
  }
  for (auto& kind : o.beacons)
    for (SpriteId& s : kind) v.Sprite(s);
  for (auto* set : {&o.lasers.full, &o.lasers.fullGlow, &o.lasers.half, &o.lasers.halfGlow})
    for (SpriteId& s : *set) v.Sprite(s);
  EffectSprites& e = o.effects;
  v.Sprites(e.explosion);
  v.Sprites(e.iceExplosion);
  v.Sprite(e.smallExplosion);
  v.Sprite(e.smallExplosion2);
  v.Sprite(e.smallIce);
  v.Sprites(e.hacking);
  v.Sprite(e.flash);
  v.Sprite(e.smoke);
  v.Sprite(e.white);
  SoundClips& c = a.sounds;
  for (ClipId& id : c.slots) v.Clip(id);
  for (ClipId* id : {&c.click, &c.step, &c.victory, &c.defeat}) v.Clip(*id);
}

class Writer {
 public:
  std::vector<uint8_t> out;
  template <class T>
  void Put(T v) {
    static_assert(std::is_trivially_copyable_v<T>);
    // An offset and not a pointer, since resize may move the buffer.
    const std::size_t at = out.size();
    out.resize(at + sizeof(T));
    std::memcpy(out.data() + at, &v, sizeof(T));
  }
  void Text(const std::string& s) {
    Put(static_cast<uint32_t>(s.size()));
    out.insert(out.end(), s.begin(), s.end());
  }
  void Bytes(const void* p, std::size_t n) {
    const auto* b = static_cast<const uint8_t*>(p);
    out.insert(out.end(), b, b + n);
  }
  // The id visitor's side: ids as they are (the art was built from empty assets).
  void Sprite(SpriteId& id) { Put(id); }
  void Tile(TileId& id) { Put(id); }
  void Clip(ClipId& id) { Put(id); }
  void Sprites(std::vector<SpriteId>& ids) {
    Put(static_cast<uint32_t>(ids.size()));
    for (SpriteId& id : ids) Put(id);
  }
  void Tiles(std::vector<TileId>& ids) { Sprites(ids); }
};

// Walks bytes it does not own, so the vector must outlive the reader. The first failure clears ok_
// for good, and after it Get returns zeroes without moving. Callers can therefore read a run of
// fields and check ok() once, provided they do so before using a value as a size or an offset.
class Reader {
 public:
  Reader(const std::vector<uint8_t>& b) : p_(b.data()), end_(b.data() + b.size()) {}
  bool ok() const { return ok_; }
  bool done() const { return p_ == end_; }
  template <class T>
  T Get() {
    T v{};
    if (!Take(&v, sizeof(T))) return T{};
    return v;
  }
  bool Take(void* to, std::size_t n) {
    if (!ok_ || static_cast<std::size_t>(end_ - p_) < n) return ok_ = false;
    std::memcpy(to, p_, n);
    p_ += n;
    return true;
  }
  std::string Text() {
    const uint32_t n = Get<uint32_t>();
    std::string s;
    // The length is checked before the string is filled, so a false one cannot ask for gigabytes.
    if (!ok_ || static_cast<std::size_t>(end_ - p_) < n) {
      ok_ = false;
      return s;
    }
    s.assign(reinterpret_cast<const char*>(p_), n);
    p_ += n;
    return s;
  }
  std::size_t left() const { return static_cast<std::size_t>(end_ - p_); }
  // The id visitor's side: packed ids (1-based record numbers) turned into
  // the ids the assets gave the records.
  std::vector<int32_t> spriteIds, tileIds, clipIds;
  void Sprite(SpriteId& id) { id = Map(Get<int32_t>(), spriteIds); }
  void Tile(TileId& id) { id = Map(Get<int32_t>(), tileIds); }
  void Clip(ClipId& id) { id = Map(Get<int32_t>(), clipIds); }
  void Sprites(std::vector<SpriteId>& ids) { List(ids, spriteIds); }
  void Tiles(std::vector<TileId>& ids) { List(ids, tileIds); }

  // Record numbers start at 1: with ids {41, 42, 43} a packed 2 gives 42, and 0 stays 0 for no
  // asset. A 4 or a negative number returns 0 and marks the whole read as failed.
  int32_t Map(int32_t packed, const std::vector<int32_t>& ids) {
    if (packed == 0) return 0;
    if (packed < 0 || static_cast<std::size_t>(packed) > ids.size()) {
      ok_ = false;
      return 0;
    }
    return ids[static_cast<std::size_t>(packed - 1)];
  }

 private:
  void List(std::vector<int32_t>& out, const std::vector<int32_t>& ids) {
    const uint32_t n = Get<uint32_t>();
    // Dividing the bytes left avoids an overflowing product. With 10 bytes left at most two ids
    // can follow, so a count of 3 fails before the resize.
    if (!ok_ || n > left() / sizeof(int32_t)) {
      ok_ = false;
      return;
    }
    out.resize(n);
    for (int32_t& id : out) id = Map(Get<int32_t>(), ids);
  }

  const uint8_t* p_;
  const uint8_t* end_;
  bool ok_ = true;
};

}  // namespace

// Builds two streams side by side, the records in w and the packed pixels in blobs, and joins them
// behind the header. Assets are written in id order from 1, so a record's position is its id; that
// is why ids can go out unchanged and be mapped by position when read.
std::vector<uint8_t> PackBoardArt(const Assets& built, const BoardArt& art) {
  Writer w;
  std::vector<uint8_t> blobs;
  w.Put(static_cast<uint32_t>(built.spriteCount()));
  for (std::size_t i = 1; i <= built.spriteCount(); ++i) {
    const SpriteAsset& s = *built.sprite(static_cast<SpriteId>(i));
    w.Text(s.name);
    w.Put(static_cast<uint32_t>(s.width));
    w.Put(static_cast<uint32_t>(s.height));
    w.Put(s.pixelsPerUnit);
    w.Put(s.pivot.x);
    w.Put(s.pivot.y);
    for (float b : s.border) w.Put(b);
    // Each picture's pixels packed on their own, so that one can be
    // unpacked when it is first drawn.
    std::vector<uint8_t> raw(s.pixels.size() * sizeof(uint32_t));
    // An empty vector may hold a null pointer, which memcpy must not be given even for zero bytes.
    if (!raw.empty()) std::memcpy(raw.data(), s.pixels.data(), raw.size());
    const std::vector<uint8_t> packed = PackBytes(raw);
    // The offset counts from the start of the pixel area, as the size of the packed records before
    // it is not known yet. If the first picture packs to 300 bytes, the second gets offset 300.
    w.Put(static_cast<uint64_t>(blobs.size()));
    w.Put(static_cast<uint64_t>(packed.size()));
    blobs.insert(blobs.end(), packed.begin(), packed.end());
  }
  w.Put(static_cast<uint32_t>(built.tileCount()));
  for (std::size_t i = 1; i <= built.tileCount(); ++i) {
    const TileAsset& t = *built.tile(static_cast<TileId>(i));
    w.Text(t.name);
    w.Put(t.sprite);
    for (float c : {t.color.r, t.color.g, t.color.b, t.color.a}) w.Put(c);
  }
  w.Put(static_cast<uint32_t>(built.clipCount()));
  for (std::size_t i = 1; i <= built.clipCount(); ++i) {
    const ClipAsset& c = *built.clip(static_cast<ClipId>(i));
    w.Text(c.name);
    w.Put(static_cast<int32_t>(c.sampleRate));
    w.Put(static_cast<uint32_t>(c.samples.size()));
    w.Bytes(c.samples.data(), c.samples.size() * sizeof(float));
  }
  // VisitIds needs art it may change, so it walks a copy; the Writer leaves the ids as they are.
  BoardArt ids = art;
  VisitIds(ids, w);

  const std::vector<uint8_t> records = PackBytes(w.out);
  Writer file;
  file.Bytes(kMagic, sizeof(kMagic));
  file.Put(uint64_t{0});  // the hash, below
  file.Put(static_cast<uint64_t>(w.out.size()));
  file.Put(static_cast<uint64_t>(records.size()));
  file.Bytes(records.data(), records.size());
  file.Bytes(blobs.data(), blobs.size());
  // Taken last, when every byte after the hash is in place. It starts at byte 16, covering both
  // sizes, the records and the pixels, and is then written over the zero at byte 8.
  const uint64_t hash = HashBytes(file.out.data() + kHashedFrom, file.out.size() - kHashedFrom);
  std::memcpy(file.out.data() + sizeof(kMagic), &hash, sizeof(hash));
  return std::move(file.out);
}

std::optional<BoardArt> UnpackBoardArt(std::vector<uint8_t> file, Assets& assets) {
  if (file.size() < kHeader || std::memcmp(file.data(), kMagic, sizeof(kMagic)) != 0) return std::nullopt;
  uint64_t hash = 0, rawSize = 0, packedSize = 0;
  std::memcpy(&hash, file.data() + 8, 8);
  std::memcpy(&rawSize, file.data() + 16, 8);
  std::memcpy(&packedSize, file.data() + 24, 8);
  // The file is known to hold a whole header by now, so the subtraction cannot wrap. The raw size
  // is capped before UnpackBytes is asked for that many bytes.
  if (hash != HashBytes(file.data() + kHashedFrom, file.size() - kHashedFrom) || rawSize > kMaxRaw ||
      packedSize > file.size() - kHeader)
    return std::nullopt;
  std::optional<std::vector<uint8_t>> raw =
      UnpackBytes(file.data() + kHeader, static_cast<std::size_t>(packedSize), static_cast<std::size_t>(rawSize));
  if (!raw) return std::nullopt;
  const std::size_t blobsAt = kHeader + static_cast<std::size_t>(packedSize);
  const std::size_t blobsSize = file.size() - blobsAt;

  // Everything is read and checked before a single asset is registered.
  Reader r(*raw);
  // A record takes more than one byte, so the bytes left are a loose upper limit on the count.
  // That ties a false count's allocation to the size of the data, and the loop then runs out of
  // bytes and fails.
  std::vector<SpriteAsset> sprites(std::min<std::size_t>(r.Get<uint32_t>(), r.left()));
  std::vector<std::pair<std::size_t, std::size_t>> blobs;  // each picture's pixels: offset, size
  for (SpriteAsset& s : sprites) {
    s.name = r.Text();
    const uint32_t w = r.Get<uint32_t>(), h = r.Get<uint32_t>();
    s.pixelsPerUnit = r.Get<float>();
    s.pivot.x = r.Get<float>();
    s.pivot.y = r.Get<float>();
    for (float& b : s.border) b = r.Get<float>();
    const uint64_t at = r.Get<uint64_t>(), size = r.Get<uint64_t>();
    // Testing the offset first keeps the subtraction from wrapping. With 100 bytes of pixels,
    // offset 90 and size 20 is refused, since only 10 bytes remain there.
    if (!r.ok() || w > kMaxSide || h > kMaxSide || at > blobsSize || size > blobsSize - at) return std::nullopt;
    s.width = static_cast<int>(w);
    s.height = static_cast<int>(h);
    blobs.emplace_back(blobsAt + static_cast<std::size_t>(at), static_cast<std::size_t>(size));
  }
  std::vector<TileAsset> tiles(std::min<std::size_t>(r.Get<uint32_t>(), r.left()));
  // Packed record numbers, held until the sprites' new ids are known.
  std::vector<int32_t> tileSprites;
  for (TileAsset& t : tiles) {
    t.name = r.Text();
    tileSprites.push_back(r.Get<int32_t>());
    // Values in braces are evaluated left to right, so the reads follow the order the colour was
    // written in. A function call's arguments would not promise that.
    t.color = {r.Get<float>(), r.Get<float>(), r.Get<float>(), r.Get<float>()};
  }
  std::vector<ClipAsset> clips(std::min<std::size_t>(r.Get<uint32_t>(), r.left()));
  for (ClipAsset& c : clips) {
    c.name = r.Text();
    c.sampleRate = r.Get<int32_t>();
    const uint32_t n = r.Get<uint32_t>();
    if (!r.ok() || n > r.left() / sizeof(float)) return std::nullopt;
    c.samples.resize(n);
    r.Take(c.samples.data(), n * sizeof(float));
  }
  // Catches a failure in the tile loop, which has no check of its own; a failed reader stays
  // failed.
  if (!r.ok()) return std::nullopt;

  // The ids the records will get, so that the art's ids can be read (and
  // checked) before anything is registered.
  r.spriteIds.resize(sprites.size());
  // Relies on the assets numbering new records in sequence: with 40 sprites held, the pack's first
  // becomes 41 and its second 42. Nothing may be registered between here and the adding loops, and
  // those must keep this order.
  for (std::size_t i = 0; i < sprites.size(); ++i)
    r.spriteIds[i] = static_cast<int32_t>(assets.spriteCount() + i + 1);
  r.tileIds.resize(tiles.size());
  for (std::size_t i = 0; i < tiles.size(); ++i) r.tileIds[i] = static_cast<int32_t>(assets.tileCount() + i + 1);
  std::vector<bool> addClip(clips.size(), true);
  r.clipIds.resize(clips.size());
  // Counts only clips that will be added. With 5 held and a pack of three whose second is already
  // there as id 2, the ids come out as 6, 2 and 7.
  int32_t nextClip = static_cast<int32_t>(assets.clipCount());
  for (std::size_t i = 0; i < clips.size(); ++i) {
    if (ClipId kept = clips[i].name.empty() ? 0 : assets.FindClip(clips[i].name)) {
      r.clipIds[i] = kept;
      addClip[i] = false;
    } else {
      r.clipIds[i] = ++nextClip;
    }
  }
  for (std::size_t i = 0; i < tiles.size(); ++i) tiles[i].sprite = r.Map(tileSprites[i], r.spriteIds);
  BoardArt art;
  VisitIds(art, r);
  // Leftover bytes mean the file and VisitIds disagree on the layout, so they are refused just
  // like a bad id. This is the last point where the call can give up with the assets untouched.
  if (!r.ok() || !r.done()) return std::nullopt;

  // Each picture keeps its own packed bytes; the file goes with this call.
  for (std::size_t i = 0; i < sprites.size(); ++i)
    assets.AddPackedSprite(std::move(sprites[i]), file, blobs[i].first, blobs[i].second);
  for (TileAsset& t : tiles) assets.AddTile(std::move(t));
  for (std::size_t i = 0; i < clips.size(); ++i)
    if (addClip[i]) assets.AddClip(std::move(clips[i]));
  return art;
}

namespace {

// The pack handed to the assets: its bytes, or where to read them when the
// first board needs them (the menu never does).
struct KeptPack {
  std::vector<uint8_t> bytes;
  std::function<std::optional<std::vector<uint8_t>>()> read;
};

}  // namespace

void KeepBoardArtPack(Assets& assets, std::vector<uint8_t> bytes) {
  // TakeBoardArtPack finds the bundle through a pointer to const; the shared pointer in between
  // still lets it empty the pack.
  auto kept = std::make_shared<KeptPack>();
  kept->bytes = std::move(bytes);
  assets.KeepBundle(kBundle, std::move(kept));
}

bool KeepBoardArtPackFrom(const FileSystem& files, const std::string& dataFolder, Assets& assets) {
  const std::string path = dataFolder + "/" + kBoardArtPackFile;
  if (!files.Exists(path)) return false;
  auto kept = std::make_shared<KeptPack>();
  // The path is copied because the function runs long after this call has returned.
  kept->read = [&files, path] { return files.ReadAll(path, kBoardArtPackLimit); };
  assets.KeepBundle(kBundle, std::move(kept));
  return true;
}

std::optional<BoardArt> TakeBoardArtPack(Assets& assets) {
  const auto* kept = assets.FindBundle<std::shared_ptr<KeptPack>>(kBundle);
  if (!kept || !*kept) return std::nullopt;
  KeptPack& pack = **kept;
  std::vector<uint8_t> bytes = std::move(pack.bytes);
  pack.bytes.clear();
  if (bytes.empty() && pack.read) {
    if (auto read = pack.read()) bytes = std::move(*read);
  }
  // The pack is used up even when reading or unpacking fails. A second call finds neither bytes
  // nor a reader and returns nothing, so a bad file is not tried again.
  pack.read = nullptr;
  if (bytes.empty()) return std::nullopt;
  return UnpackBoardArt(std::move(bytes), assets);
}

std::vector<uint8_t> PackMenuIcons() {
  // Fresh assets, so that the icons are numbered from 1 as PackBoardArt needs. The empty BoardArt
  // goes out as zero ids and zero counts, which the reader passes through unchanged.
  Assets icons;
  MenuIconsIn(icons);
  return PackBoardArt(icons, BoardArt{});
}

bool LoadMenuIconPack(const FileSystem& files, const std::string& dataFolder, Assets& assets) {
  const std::string path = dataFolder + "/" + kMenuIconPackFile;
  if (!files.Exists(path)) return false;
  auto bytes = files.ReadAll(path, kMenuIconPackLimit);
  return bytes && UnpackBoardArt(std::move(*bytes), assets).has_value();
}

}  // namespace gb::art
