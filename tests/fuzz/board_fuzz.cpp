// Fuzz entry for the board: a map (a .gsv stream or the text form) played
// with a string of actions through the headless replay session, with the
// sanitizers and the strict checks on. Any map that reads must play
// without a fault, whatever the actions.
//
// Input: the first line holds the actions (each byte taken as one of the
// replay's letters, as `kLetters`[byte % 9] when it is not one already, at
// most kMaxActions of them); the rest is the map.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

#include "board/map_player.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/map_text.hpp"
#include "engine/game_object.hpp"
#include "engine/scene.hpp"
#include "session/replay.hpp"
#include "session/replay_session.hpp"

namespace {

constexpr std::string_view kLetters = "DURLFZYP.";
constexpr std::size_t kMaxActions = 48;
// A board that has not settled by then is taken as one that never will:
// that is no fault, and waiting longer only slows the search down.
constexpr int kSettleFrames = 600;

std::string Actions(std::string_view line) {
  std::string out;
  for (char c : line.substr(0, kMaxActions))
    out += kLetters.find(c) != std::string_view::npos ? c : kLetters[static_cast<unsigned char>(c) % kLetters.size()];
  return out;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size) {
  const std::string_view input(reinterpret_cast<const char*>(data), size);
  const std::size_t newline = input.find('\n');
  if (newline == std::string_view::npos) return 0;
  const std::string actions = Actions(input.substr(0, newline));
  const std::string_view mapBytes = input.substr(newline + 1);

  auto file = gb::MapFormat::Decode(
      std::span<const uint8_t>(reinterpret_cast<const uint8_t*>(mapBytes.data()), mapBytes.size()), nullptr);
  if (!file) file = gb::MapText::Parse(mapBytes, nullptr);
  if (!file) return 0;
  gb::MapData map;
  map.CopyFrom(*file);

  gb::ReplaySession session;
  if (!session.Install(map, nullptr)) return 0;
  session.Open();
  for (char letter : actions) {
    if (!session.Settle(kSettleFrames)) return 0;
    const gb::ActionResult given = gb::GiveAction(session.scene(), letter, nullptr);
    if (given == gb::ActionResult::Error) __builtin_trap();
    if (given == gb::ActionResult::Skipped) continue;
    session.ActionGiven();
    session.Step();
  }
  session.Settle(kSettleFrames);
  // The board read back keeps the map's shape, and nothing active has left it.
  const gb::ReplayResult r = gb::ReadBoard(session.scene());
  if (r.sizeX != map.sizeX || r.sizeY != map.sizeY) __builtin_trap();
  if (r.grounds.size() != map.grounds.size() || r.walls.size() != map.walls.size()) __builtin_trap();
  for (const gb::ReplayObject& o : r.objects)
    if (o.active && (o.x < 0 || o.y < 0 || o.x >= map.sizeX || o.y >= map.sizeY)) __builtin_trap();
  return 0;
}
