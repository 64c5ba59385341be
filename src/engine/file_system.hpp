#pragma once
// File access for the game. Every file the game touches goes through this
// interface and the folders of the app services, so that a platform without
// a plain file system (a browser's storage) can supply its own.

#include <cstddef>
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
  // The whole of a regular file of at most `maxBytes` bytes. None, with the
  // reason in `why`, for a file that is missing or cannot be opened, a
  // folder, anything that is not a regular file (a device or a pipe is
  // never read from, so it cannot feed bytes forever), and a larger file.
  // Every file the game reads comes through here.
  std::optional<std::vector<uint8_t>> ReadAll(const std::string& path, std::size_t maxBytes = kDefaultReadLimit,
                                              std::string* why = nullptr) const {
    return Read(path, maxBytes, why);
  }
  // What a file may hold when its reader names no limit of its own.
  static constexpr std::size_t kDefaultReadLimit = std::size_t{1} << 20;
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
  // name `prefix` and a unique ending; empty, with the reason in `why`, when
  // none can be made.
  std::string MakeTemporaryFolder(const std::string& prefix, std::string* why = nullptr) {
    return MakeTemporary(prefix, why);
  }
  // Removes a folder with everything in it (or a file).
  virtual bool RemoveAll(const std::string& path) = 0;

 protected:
  virtual std::optional<std::vector<uint8_t>> Read(const std::string& path, std::size_t maxBytes,
                                                   std::string* why) const = 0;
  virtual std::string MakeTemporary(const std::string& prefix, std::string* why) = 0;
};

// "1 MiB" for a whole number of MiB, else the bytes: sizes in messages.
std::string SizeText(std::size_t bytes);

// The operating system's files, through std::filesystem and POSIX calls.
//
// Temporary folders lie in $TMPDIR when that is a writable folder given by
// its full path, else in the system's default (P_tmpdir); the name ends in
// six random characters (mkdtemp). The folder is locked (flock) for as long
// as this object holds it, and goes with the object. Making one first removes this user's
// folders of the same prefix whose owner is gone: a folder is removed only
// when its lock can be taken, never while a running game holds it.
//
// WriteAtomic writes to a temporary file of a unique name beside the target
// (NAME.XXXXXX.writing, locked while it is written), so that two writers of
// one folder never trip over each other; leftovers of writers that died
// before their rename are removed by the next write into the folder.
class NativeFileSystem final : public FileSystem {
 public:
  NativeFileSystem() = default;
  NativeFileSystem(const NativeFileSystem&) = delete;
  NativeFileSystem& operator=(const NativeFileSystem&) = delete;
  ~NativeFileSystem() override;

  bool Exists(const std::string& path) const override;
  bool IsDirectory(const std::string& path) const override;
  bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
  bool Remove(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool CreateDirectories(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& dir) const override;
  bool RemoveAll(const std::string& path) override;

  // Where temporary folders go: $TMPDIR when it is a writable folder named
  // by its full path, else the system's default (P_tmpdir); empty, with the
  // reason, when neither is.
  static std::string TemporaryBase(std::string* why);

  // Suffix of the temporary file written before the rename. Its extension
  // deliberately does not contain the letters of the save-file extension,
  // so a half-written map is never counted as a map.
  static constexpr const char* kTempSuffix = ".writing";
  // A leftover younger than this is never taken for a dead one's: its
  // maker may be between creating it and locking it.
  static constexpr int kLeftoverSeconds = 60;

 protected:
  std::optional<std::vector<uint8_t>> Read(const std::string& path, std::size_t maxBytes,
                                           std::string* why) const override;
  std::string MakeTemporary(const std::string& prefix, std::string* why) override;

 private:
  // The temporary folders made here, each with the descriptor that holds its lock.
  std::map<std::string, int> heldFolders_;
};

// Files held in memory, gone with the object: for a session whose files
// nobody keeps (the replay, the solver), where writing, flushing and
// renaming real files would be time spent on nothing. Paths are plain
// strings, folders separated by '/'.
class MemoryFileSystem final : public FileSystem {
 public:
  bool Exists(const std::string& path) const override;
  bool IsDirectory(const std::string& path) const override;
  // All or nothing, as on disk: a file whose folder does not exist is not written.
  bool WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) override;
  bool Remove(const std::string& path) override;
  bool Rename(const std::string& from, const std::string& to) override;
  bool CreateDirectories(const std::string& path) override;
  std::vector<std::string> ListFiles(const std::string& dir) const override;
  bool RemoveAll(const std::string& path) override;

 protected:
  std::optional<std::vector<uint8_t>> Read(const std::string& path, std::size_t maxBytes,
                                           std::string* why) const override;
  std::string MakeTemporary(const std::string& prefix, std::string* why) override;

 private:
  std::map<std::string, std::vector<uint8_t>> files_;
  std::set<std::string> folders_;
  int temporaryFolders_ = 0;
};

}  // namespace gb
