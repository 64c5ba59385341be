/*
 * Gives a test its own directory tree on disk. TempFolder creates the directory when constructed
 * and deletes it with its contents when destroyed, so it must outlive whatever still uses its
 * paths. ServicesIn points an AppServices at folders beneath it, and the two byte helpers move
 * whole files in and out.
 */
#pragma once
// A fresh folder per test, removed afterwards, and app services pointing
// their three folders into it.

#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <vector>

#include "engine/app_services.hpp"

namespace gb::testing {

class TempFolder {
 public:
  TempFolder() {
    std::random_device rd;
    // Two random numbers keep tests that run at the same time apart.
    path_ = std::filesystem::temp_directory_path() /
            ("gridbeam-test-" + std::to_string(rd()) + "-" + std::to_string(rd()));
    std::filesystem::create_directories(path_);
  }
  ~TempFolder() {
    // With an error code, a failed removal does not throw from the destructor.
    std::error_code ec;
    std::filesystem::remove_all(path_, ec);
  }
  std::string str() const { return path_.string(); }
  std::string operator/(const std::string& rel) const { return (path_ / rel).string(); }

 private:
  std::filesystem::path path_;
};

inline std::vector<uint8_t> ReadBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

inline void WriteBytes(const std::string& path, const std::vector<uint8_t>& bytes) {
  // An ofstream does not create missing folders itself.
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

struct ServicesIn {
  explicit ServicesIn(const TempFolder& t, bool developmentHost = false) {
    services.userDataFolder = t / "user";
    services.packagedDataFolder = t / "project/packaged";
    services.projectDataFolder = t / "project";
    services.isDevelopmentHost = developmentHost;
    std::filesystem::create_directories(services.userDataFolder);
    // Lies inside the project folder, so this creates both.
    std::filesystem::create_directories(services.packagedDataFolder);
  }
  AppServices services;
};

}  // namespace gb::testing
