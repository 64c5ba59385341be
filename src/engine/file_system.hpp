#pragma once
// File access for the game. Every file the game touches goes through this
// interface and the folders of the app services, so that a platform without
// a plain file system (a browser's storage) can supply its own.

#include <cstdint>
#include <map>
#include <optional>
#include <set>
#include <string>
#include <vector>

namespace gb {

class FileSystem {
 public:
  virtual ~FileSystem() = default;
  virtual bool Exists(const std::string& path) const = 0;
  virtual bool IsDirectory(const std::string& path) const = 0;
  virtual std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) const = 0;
  // Writes the whole file crash-safely: the bytes go to a temporary file in
  // the same folder, are flushed, and the temporary file is renamed over
  // `path`. A failure at any point leaves the old file as it was.
  virtual bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) = 0;
  virtual bool Remove(const std::string& path) = 0;
  virtual bool Rename(const std::string& from, const std::string& to) = 0;
  virtual bool CreateDirectories(const std::string& path) = 0;
  // Names (not paths) of the regular files in `dir`, sorted.
  virtual std::vector<std::string> ListFiles(const std::string& dir) const = 0;
  // A new empty folder of this file system's own for temporary files, its
  // name starting with `prefix`; empty when none can be made.
  virtual std::string MakeTemporaryFolder(const std::string& prefix) = 0;
  // Removes a folder with everything in it (or a file).
  virtual bool RemoveAll(const std::string& path) = 0;
};

// The operating system's files, through std::filesystem and POSIX fsync.
class NativeFileSystem final : public FileSystem {
 public:
  bool Exists(const std::string& path) const override;
  bool IsDirectory(const std::string& path) const override;
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) const override;
  bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
  bool Remove(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool CreateDirectories(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& dir) const override;
  // In the system's folder for temporary files.
  std::string MakeTemporaryFolder(const std::string& prefix) override;
  bool RemoveAll(const std::string& path) override;

  // Suffix of the temporary file written before the rename. Its extension
  // deliberately does not contain the letters of the save-file extension,
  // so a half-written map is never counted as a map.
  static constexpr const char* kTempSuffix = ".writing";
};

// Files held in memory, gone with the object: for a session whose files
// nobody keeps (the replay, the solver), where writing, flushing and
// renaming real files would be time spent on nothing. Paths are plain
// strings, folders separated by '/'.
class MemoryFileSystem final : public FileSystem {
 public:
  bool Exists(const std::string& path) const override;
  bool IsDirectory(const std::string& path) const override;
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path) const override;
  // All or nothing, as on disk: a file whose folder does not exist is not written.
  bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
  bool Remove(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool CreateDirectories(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& dir) const override;
  std::string MakeTemporaryFolder(const std::string& prefix) override;
  bool RemoveAll(const std::string& path) override;

 private:
  std::map<std::string, std::vector<uint8_t>> files_;
  std::set<std::string> folders_;
  int temporaryFolders_ = 0;
};

}  // namespace gb
