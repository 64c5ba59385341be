// Opening the main menu (its start and its first frame, headless) with a
// whole campaign's map files and a full custom-map store on disk: the
// menu's own share of the game's start-up (bench/startup_time.sh times the
// whole start, window and all).

#include <benchmark/benchmark.h>

#include <filesystem>
#include <memory>
#include <string>

#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/map_format.hpp"
#include "data/save_system.hpp"
#include "platform/headless/headless.hpp"
#include "screens/screens.hpp"

namespace {

struct Folders {
  std::filesystem::path root = std::filesystem::temp_directory_path() / "gridbeam-bench-menu";
  gb::HeadlessHost::Options options;
  Folders() {
    std::filesystem::remove_all(root);
    options.userDataFolder = (root / "user").string();
    options.packagedDataFolder = (root / "packaged").string();
    gb::HeadlessHost host(options);
    gb::AppServices& s = host.services();
    s.isDevelopmentHost = true;  // writes campaign maps where they are read
    s.projectDataFolder = options.userDataFolder;  // and custom maps in the user folder
    auto write = [&](int id, bool campaign) {
      gb::MapData m;
      m.SetDefault(id);
      m.campaignmap = campaign;
      m.sizeX = m.sizeY = 24;
      m.grounds.assign(576, 0);
      m.walls.assign(576, 0);
      m.blocks.assign(576, 0);
      m.tanks.assign(576, 0);
      m.tanks[25] = 1;
      for (int k = 0; k < 576; k += 7) m.walls[static_cast<std::size_t>(k)] = 1;
      m.difficulty = id % 5;
      m.MAP_NAME = {"Map " + std::to_string(id), "Mapa " + std::to_string(id)};
      gb::SaveSystem::SaveMapData(s, m);
    };
    for (int id = 1; id <= 42; ++id) write(id, true);
    for (int id = 100; id <= 290; ++id) write(id, true);
    for (int id = 1; id <= 200; ++id) write(id, false);
  }
  ~Folders() { std::filesystem::remove_all(root); }
};

void BM_OpenMainMenu(benchmark::State& state) {
  static Folders folders;
  for (auto _ : state) {
    gb::HeadlessHost host(folders.options);
    host.services().log().SetMinimumLevel(gb::LogLevel::Error);
    gb::Data::Reset();
    gb::RegisterScreens(host.engine());
    host.engine().OpenScreen(0);
    host.Step();
  }
}
BENCHMARK(BM_OpenMainMenu)->Unit(benchmark::kMillisecond);

}  // namespace
