// gridbeam-replay MAP ACTIONS: plays a level headless and prints the board
// as one JSON object.

#include <cstring>
#include <iostream>
#include <string>

#include <nlohmann/json.hpp>

#include "session/replay.hpp"

namespace {

// Passes the two arguments as they stand to gb::RunReplay, then ToJson turns the returned result
// into one object for standard output. The result's error string steers both ends: when it is not
// empty it adds an "error" key and makes the exit status 2, yet the board fields are printed all
// the same. A wrong number of arguments gives the usage text on standard error and no JSON.
const char* kUsage =
    "usage: gridbeam-replay MAP ACTIONS\n"
    "\n"
    "Plays MAP (a .gsv map file, or a map in its text form: docs/map-format.md)\n"
    "on the level player, headless, and prints the\n"
    "board as one JSON object.\n"
    "\n"
    "ACTIONS is a string of letters (spaces are ignored):\n"
    "  D U R L   the direction buttons (down, up, right, left): turn, or move\n"
    "            when the tank already faces that way\n"
    "  F         fire\n"
    "  Z Y       undo, redo (after a defeat Z also reopens the level)\n"
    "  P         open the pause menu, as Escape does; a second P closes it\n"
    "            (while it is open the other letters do nothing, as in play)\n"
    "  .         step one frame\n"
    "Before each letter the board is stepped until it is settled.\n"
    "\n"
    "Exit status: 0 done, 2 an error (the JSON object then holds \"error\").\n";

// ordered_json keeps keys in the order they are inserted, so the order of these assignments is the
// order of the output.
nlohmann::ordered_json ToJson(const gb::ReplayResult& r) {
  nlohmann::ordered_json j;
  if (!r.error.empty()) j["error"] = r.error;
  j["outcome"] = r.outcome;
  j["moves"] = r.moves;
  j["shots"] = r.shots;
  j["gas"] = r.gas;
  j["energy"] = r.energy;
  j["infiniteGas"] = r.infiniteGas;
  j["infiniteEnergy"] = r.infiniteEnergy;
  j["enemies"] = r.enemies;
  j["beacons"] = r.beacons;
  j["player"] = {{"x", r.player.x}, {"y", r.player.y}, {"facing", r.player.facing}, {"active", r.player.active}};
  j["frames"] = r.frames;
  j["sizeX"] = r.sizeX;
  j["sizeY"] = r.sizeY;
  j["grounds"] = r.grounds;
  j["walls"] = r.walls;
  // Starting from array() makes an empty list print as [], where a default-constructed value would
  // print as null.
  nlohmann::ordered_json objects = nlohmann::ordered_json::array();
  for (const auto& o : r.objects)
    objects.push_back({{"tag", o.tag}, {"code", o.code}, {"x", o.x}, {"y", o.y}, {"active", o.active}});
  j["objects"] = objects;
  nlohmann::ordered_json log = nlohmann::ordered_json::array();
  for (const auto& e : r.log)
    log.push_back({{"level", e.level == gb::LogLevel::Error ? "error" : "warning"}, {"text", e.text}});
  j["log"] = log;
  return j;
}

}  // namespace

int main(int argc, char** argv) {
  // Help is recognised only as the sole argument; with two arguments, "-h" in first place is taken
  // as MAP.
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) {
    std::cout << kUsage;
    return 0;
  }
  if (argc != 3) {
    std::cerr << kUsage;
    return 2;
  }
  gb::ReplayResult r = gb::RunReplay(argv[1], argv[2]);
  std::cout << ToJson(r).dump() << "\n";
  return r.error.empty() ? 0 : 2;
}
