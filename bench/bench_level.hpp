#pragma once
// A level-player screen on a map filled in by the benchmark, in a scratch
// user-data folder of its own, stepped until it has started.

#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "board/map_player.hpp"
#include "data/data.hpp"
#include "data/map_data.hpp"
#include "data/save_system.hpp"
#include "platform/headless/headless.hpp"
#include "screens/level_player/level_player_screen.hpp"
#include "screens/screens.hpp"

namespace gbbench {

inline std::size_t At(int x, int y, int sizeX = 24) { return static_cast<std::size_t>(x + sizeX * y); }

struct BenchLevel {
  std::filesystem::path folder;
  std::unique_ptr<gb::HeadlessHost> host;
  gb::MapPlayer* board = nullptr;

  // `fill` gets an empty map of `size` x `size` cells (no player tank).
  BenchLevel(const std::string& name, const std::function<void(gb::MapData&)>& fill, int size = 24) {
    folder = std::filesystem::temp_directory_path() / ("gridbeam-bench-" + name);
    std::filesystem::create_directories(folder);
    gb::HeadlessHost::Options o;
    o.userDataFolder = o.packagedDataFolder = folder.string();
    host = std::make_unique<gb::HeadlessHost>(o);
    host->engine().services().log().SetMinimumLevel(gb::LogLevel::Warning);
    host->engine().buildDrawList = false;
    gb::MapData m;
    m.mapID = 1;
    m.sizeX = m.sizeY = size;
    const auto n = static_cast<std::size_t>(size * size);
    m.grounds.assign(n, 0);
    m.walls.assign(n, 0);
    m.blocks.assign(n, 0);
    m.tanks.assign(n, 0);
    m.turretInfo1.clear();
    m.turretInfo2.clear();
    m.turretInfo3.clear();
    m.turretInfo4.clear();
    fill(m);
    gb::SaveSystem::SaveMapData(host->services(), m);
    gb::Data::Reset();
    gb::Data::Instance().loadedCustomMapID = 1;
    gb::RegisterScreens(host->engine());
    host->engine().OpenScreen(gb::kLevelPlayerScreen);
    host->Step(10);
    board = host->scene().FindObjectOfType<gb::MapPlayer>();
  }
  ~BenchLevel() {
    host.reset();
    std::error_code ec;
    std::filesystem::remove_all(folder, ec);
  }
  gb::Scene& scene() { return host->scene(); }
};

}  // namespace gbbench
