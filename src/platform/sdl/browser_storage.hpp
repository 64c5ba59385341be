#pragma once
// The per-user folder in a browser (built with Emscripten only). Files are
// written to memory at once; each change asks the page to store the folder
// in IndexedDB (web/storage.js), and what waits for a change to be kept
// (AppServices::WhenStored) runs when that sync has ended, or after 2 s.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/file_system.hpp"

namespace gb {

class Engine;

// The plain file calls of the runtime's in-memory file system, telling the
// page after each change inside `folder`.
class BrowserFileSystem final : public FileSystem {
 public:
  explicit BrowserFileSystem(std::string folder) : folder_(std::move(folder)) {}
  bool Exists(const std::string& path) const override { return files_.Exists(path); }
  bool IsDirectory(const std::string& path) const override { return files_.IsDirectory(path); }
  bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
  bool Remove(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool CreateDirectories(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& dir) const override { return files_.ListFiles(dir); }
  bool RemoveAll(const std::string& path) override;

 protected:
  std::optional<std::vector<uint8_t>> Read(const std::string& path, std::size_t maxBytes,
                                           std::string* why) const override {
    return files_.ReadAll(path, maxBytes, why);
  }
  std::string MakeTemporary(const std::string& prefix, std::string* why) override {
    return files_.MakeTemporaryFolder(prefix, why);
  }

 private:
  bool Changed(bool ok, const std::string& path) const;
  std::string folder_;
  NativeFileSystem files_;
};

// What waits for the writes made so far to be kept.
class StoredWaits {
 public:
  static constexpr uint64_t kLongestWaitMicros = 2'000'000;
  void Add(std::function<void()> then, uint64_t screensOpened, uint64_t nowMicros);
  // Runs the waits whose writes are kept (or that waited 2 s); drops those
  // of a screen that has gone.
  void Poll(uint64_t screensOpened, uint64_t nowMicros);
  bool empty() const { return waits_.empty(); }

 private:
  struct Wait {
    std::function<void()> then;
    uint64_t screen;
    uint64_t deadline;
    int upTo;
  };
  std::vector<Wait> waits_;
};

// Whether the page keeps the per-user folder in IndexedDB.
bool BrowserStorageKept();

}  // namespace gb
