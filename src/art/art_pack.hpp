#pragma once
// The board art packaged at build time: gridbeam-art-pack draws it with the
// same painters the game would run (BuildBoardArt) and writes every picture,
// tile and sound, and the ids that name them, into one file, compressed with
// the engine's own codec (engine/pack_codec.hpp). The game loads that file
// instead of drawing everything again at each start, and draws the art
// itself when the file is missing, stale or damaged.
//
// File: "GBART002", a hash of all that follows it (FNV-1a 64), the records'
// raw and packed sizes (u64 each), the packed records, then each picture's
// pixels packed on their own. Records (little-endian): sprites (with where
// their pixels lie), tiles and clips in the order they were registered, then
// BoardArt's ids in a fixed order. Pictures are unpacked when first looked
// up (Assets::AddPackedSprite), so art never drawn costs no memory; each
// keeps only its own packed bytes meanwhile, not the whole file.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "art/board_art.hpp"
#include "engine/assets.hpp"
#include "engine/file_system.hpp"

namespace gb::art {

// Packs art built into `built` (assets that held nothing before).
std::vector<uint8_t> PackBoardArt(const Assets& built, const BoardArt& art);

// Registers the packed pictures, tiles and sounds in `assets` and returns
// their ids; nothing when the bytes are not a whole, undamaged pack of this
// version (then `assets` is left as it was). A clip whose name `assets` already
// holds (the click that screens make for themselves) is not added twice.
std::optional<BoardArt> UnpackBoardArt(std::vector<uint8_t> bytes, Assets& assets);

// The packaged file's place in the data folder, and handing its bytes to
// the assets so that the first board to need its art unpacks them there
// (board_pictures.hpp).
inline constexpr const char* kBoardArtPackFile = "art/board.pack";
// The most the file is read up to (it is about 6 MB).
inline constexpr std::size_t kBoardArtPackLimit = std::size_t{64} << 20;
void KeepBoardArtPack(Assets& assets, std::vector<uint8_t> bytes);
// Keeps where the file lies in the packaged data folder; it is read when the
// first board needs its art, so a start on the menu never reads it. False
// when there is no file. `files` must outlive `assets`.
bool KeepBoardArtPackFrom(const FileSystem& files, const std::string& dataFolder, Assets& assets);
// The kept pack's art, registered in `assets` (the bytes are let go), or
// nothing when none was kept or it does not read or unpack (larger than any
// pack, damaged, another version).
std::optional<BoardArt> TakeBoardArtPack(Assets& assets);

// The menu's icons (art/menu_icons.hpp), packed the same way: a pack of
// named pictures whose BoardArt ids are all left empty. It is small and the
// menu needs it at once, so it is read at start-up; the menu then finds
// the icons by name instead of drawing them.
inline constexpr const char* kMenuIconPackFile = "art/menu.pack";
inline constexpr std::size_t kMenuIconPackLimit = std::size_t{4} << 20;
std::vector<uint8_t> PackMenuIcons();
// Registers the packed icons in `assets`; false when there is no file or it
// does not read or unpack (then the menu draws them).
bool LoadMenuIconPack(const FileSystem& files, const std::string& dataFolder, Assets& assets);

}  // namespace gb::art
