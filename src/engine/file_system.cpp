/*
 * Stores and fetches whole files behind one interface, once on the operating system's disk and
 * once in maps held in memory. Failures come back as false, an empty result or a reason in plain
 * words, which the helpers at the top build. On disk, a lock on an open descriptor marks a
 * temporary file or folder as in use; writing a file and making a folder first sweep away old ones
 * whose lock is free. The descriptors of temporary folders stay open in a map until the folder is
 * removed or the object goes. The memory version keeps flat path strings, so a folder's contents
 * are found by comparing prefixes.
 */
#include "engine/file_system.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <filesystem>
#include <random>

namespace fs = std::filesystem;

namespace gb {

// 1048576 gives "1 MiB", while 1572864 is no whole number of MiB and gives "1572864 bytes". Zero
// takes the second form too, as "0 bytes".
std::string SizeText(std::size_t bytes) {
  constexpr std::size_t kMiB = std::size_t{1} << 20;
  if (bytes >= kMiB && bytes % kMiB == 0) return std::to_string(bytes / kMiB) + " MiB";
  return std::to_string(bytes) + " bytes";
}

namespace {

// A null `why` means the caller does not want the reason.
void Tell(std::string* why, std::string text) {
  if (why) *why = std::move(text);
}

// Turns an errno value from stat or open into words that can follow a file's name in a message;
// less common errors get the system's own text.
std::string OpenError(int error) {
  switch (error) {
    case ENOENT: return "there is no such file";
    case EACCES: return "it may not be read (permission denied)";
    case ENOTDIR: return "a part of its path is not a folder";
    default: return std::strerror(error);
  }
}

// Why a file of this kind and size is not read; empty when it may be.
std::string RefusalOf(const struct stat& st, std::size_t maxBytes) {
  if (S_ISDIR(st.st_mode)) return "it is a folder";
  if (!S_ISREG(st.st_mode)) return "it is not a regular file";
  // A file of exactly `maxBytes` passes. The cast keeps the comparison between unsigned values.
  if (static_cast<uintmax_t>(st.st_size) > maxBytes) return "it is larger than " + SizeText(maxBytes);
  return {};
}

// Owns one open descriptor and closes it when it goes out of scope, which also frees a flock taken
// through it; -1 stands for none. It cannot be copied, since two owners would close the same
// number twice.
class Descriptor {
 public:
  explicit Descriptor(int fd = -1) : fd_(fd) {}
  ~Descriptor() {
    if (fd_ >= 0) ::close(fd_);
  }
  Descriptor(const Descriptor&) = delete;
  Descriptor& operator=(const Descriptor&) = delete;
  int get() const { return fd_; }
  bool ok() const { return fd_ >= 0; }
  void Reset(int fd) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = fd;
  }
  // Hands the descriptor to the caller, who must close it from then on. Locks use this to outlive
  // the function that took them.
  int Release() {
    const int fd = fd_;
    fd_ = -1;
    return fd;
  }
  // Closes now, reporting whether the close went well.
  bool Close() {
    // Given up before the close, so the destructor cannot close the same number again after the
    // system has handed it to another file. With nothing open the result is true.
    const int fd = fd_;
    fd_ = -1;
    return fd < 0 || ::close(fd) == 0;
  }

 private:
  int fd_;
};

// A single write may take fewer bytes than asked, so the loop moves on by what was taken until
// none are left. A signal's interruption is retried; after another error errno still holds the
// cause.
bool WriteFully(int fd, const uint8_t* data, size_t size) {
  while (size > 0) {
    ssize_t n = ::write(fd, data, size);
    if (n < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += n;
    size -= static_cast<size_t>(n);
  }
  return true;
}

// "saves/a" gives "saves"; a bare "a" gives ".", because an empty path cannot be opened or listed.
std::string FolderOf(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  return dir.empty() ? std::string(".") : dir.string();
}

// A rename is recorded in the folder, so the folder itself must be flushed for the new name to
// survive a power cut. A failure is ignored: the file is already in place by then.
void SyncFolder(const std::string& dir) {
  Descriptor fd(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (fd.ok()) ::fsync(fd.get());
}

// Six characters for a unique name, as mkstemp picks them.
std::string RandomEnding() {
  static const char kChars[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  // One generator per thread, so threads share no state here. The process number and the time are
  // mixed in beside the random device.
  thread_local std::mt19937_64 generator = [] {
    std::random_device device;
    std::seed_seq seed{device(), device(), static_cast<unsigned>(::getpid()), static_cast<unsigned>(std::time(nullptr))};
    return std::mt19937_64(seed);
  }();
  std::string out(6, 'A');
  // sizeof counts the closing zero of the string, hence the minus one: 62 characters to pick from.
  for (char& c : out) c = kChars[generator() % (sizeof kChars - 1)];
  return out;
}

bool OldEnough(const struct stat& st) {
  // Age counts from the last modification. A time in the future gives a negative age, which is
  // never old enough.
  return std::time(nullptr) - st.st_mtime >= NativeFileSystem::kLeftoverSeconds;
}

// Whether `path` is a leftover of this user's whose maker is gone: ours, of
// the wanted kind (no link followed), old enough, and its lock free. The
// lock, when taken, is held by `lock` until the caller has removed it.
bool DeadLeftover(const std::string& path, bool folder, Descriptor& lock) {
  struct stat st {};
  // lstat judges a link itself and not what it points to.
  if (::lstat(path.c_str(), &st) != 0 || st.st_uid != ::getuid()) return false;
  if (folder ? !S_ISDIR(st.st_mode) : !S_ISREG(st.st_mode)) return false;
  if (!OldEnough(st)) return false;
  // The entry may be replaced after the lstat: O_NOFOLLOW then refuses a link, and O_NONBLOCK
  // keeps a pipe from stalling the open.
  const int flags = O_RDONLY | O_CLOEXEC | O_NOFOLLOW | O_NONBLOCK | (folder ? O_DIRECTORY : 0);
  Descriptor fd(::open(path.c_str(), flags));
  // A lock held elsewhere means the maker is still at work, so the attempt gives up at once and
  // does not wait.
  if (!fd.ok() || ::flock(fd.get(), LOCK_EX | LOCK_NB) != 0) return false;
  lock.Reset(fd.Release());
  return true;
}

}  // namespace

NativeFileSystem::~NativeFileSystem() {
  // Each folder is emptied before its descriptor is closed, so its lock holds off other sweeps
  // until it is gone.
  for (const auto& [folder, fd] : heldFolders_) {
    std::error_code ec;
    fs::remove_all(folder, ec);
    ::close(fd);
  }
}

bool NativeFileSystem::Exists(const std::string& path) const {
  // With an error code the call does not throw for a file system error; a path that cannot be
  // looked at counts as absent.
  std::error_code ec;
  return fs::exists(path, ec);
}

bool NativeFileSystem::IsDirectory(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::optional<std::vector<uint8_t>> NativeFileSystem::Read(const std::string& path, std::size_t maxBytes,
                                                           std::string* why) const {
  // Looked at before it is opened (opening a device may do something), and
  // again once open, in case it was swapped in between. Without blocking,
  // a pipe with no writer cannot hold the open up.
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) {
    Tell(why, OpenError(errno));
    return std::nullopt;
  }
  if (std::string no = RefusalOf(st, maxBytes); !no.empty()) {
    Tell(why, no);
    return std::nullopt;
  }
  Descriptor fd(::open(path.c_str(), O_RDONLY | O_CLOEXEC | O_NOCTTY | O_NONBLOCK));
  if (!fd.ok()) {
    Tell(why, OpenError(errno));
    return std::nullopt;
  }
  if (::fstat(fd.get(), &st) != 0) {
    Tell(why, std::strerror(errno));
    return std::nullopt;
  }
  if (std::string no = RefusalOf(st, maxBytes); !no.empty()) {
    Tell(why, no);
    return std::nullopt;
  }
  // The size may change while it is read: at most one byte past the limit
  // is read, to tell a file that grew too large.
  std::vector<uint8_t> bytes(std::min(static_cast<std::size_t>(st.st_size), maxBytes) + 1);
  std::size_t used = 0;
  for (;;) {
    // With a limit of 10 and a file of 4 bytes the buffer starts at 5, and the spare byte lets the
    // end be seen without growing. If the file grows meanwhile, the buffer goes to 10 and then 11;
    // once 11 are filled the loop stops and the file is refused.
    if (used == bytes.size()) {
      if (bytes.size() > maxBytes) break;
      bytes.resize(std::min(bytes.size() * 2, maxBytes + 1));
    }
    const ssize_t n = ::read(fd.get(), bytes.data() + used, bytes.size() - used);
    if (n < 0) {
      if (errno == EINTR) continue;
      Tell(why, std::strerror(errno));
      return std::nullopt;
    }
    if (n == 0) break;
    used += static_cast<std::size_t>(n);
  }
  if (used > maxBytes) {
    Tell(why, "it is larger than " + SizeText(maxBytes));
    return std::nullopt;
  }
  // Drops the unused tail, so the result holds just the bytes read.
  bytes.resize(used);
  return bytes;
}

bool NativeFileSystem::WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string dir = FolderOf(path);
  // Leftovers of writers that died before their rename.
  const std::string suffix = kTempSuffix;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // Leftovers of every target in the folder match, not just those of `path`. A name that is
    // nothing but the suffix is passed over.
    if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0) continue;
    // Declared inside the loop, so the lock is freed after the unlink and before the next entry.
    Descriptor lock;
    if (DeadLeftover(it->path().string(), false, lock)) ::unlink(it->path().c_str());
  }

  std::string temp;
  Descriptor fd;
  for (int attempt = 0; attempt < 100 && !fd.ok(); ++attempt) {
    temp = path + "." + RandomEnding() + kTempSuffix;
    // O_EXCL makes the open fail when the name exists, so another writer's file is never reused.
    // That case alone is tried again with a new ending; other errors end the write.
    fd.Reset(::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666));
    if (!fd.ok() && errno != EEXIST) return false;
  }
  if (!fd.ok()) return false;
  // Held until the rename, so that no other writer takes it for a leftover.
  ::flock(fd.get(), LOCK_EX);
  // The bytes must be on disk before the rename. Otherwise a crash could leave the final name
  // pointing at incomplete contents.
  bool ok = WriteFully(fd.get(), bytes.data(), bytes.size()) && ::fsync(fd.get()) == 0;
  ok = ok && ::rename(temp.c_str(), path.c_str()) == 0;
  // errno tells the caller why, past the clean-up.
  const int error = errno;
  if (!ok) ::unlink(temp.c_str());
  ok = fd.Close() && ok;
  if (ok) SyncFolder(dir);
  errno = error;
  return ok;
}
bool NativeFileSystem::Remove(const std::string& path) {
  std::error_code ec;
  // False when nothing was there to remove, as well as on an error. A folder goes only if it is
  // empty.
  return fs::remove(path, ec);
}

bool NativeFileSystem::Rename(const std::string& from, const std::string& to) {
  std::error_code ec;
  fs::rename(from, to, ec);
  return !ec;
}

bool NativeFileSystem::CreateDirectories(const std::string& path) {
  std::error_code ec;
  fs::create_directories(path, ec);
  // Asks for the outcome, since create_directories also returns false when the folder was already
  // there.
  return fs::is_directory(path, ec);
}

std::vector<std::string> NativeFileSystem::ListFiles(const std::string& dir) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    // A separate error code, so an entry that cannot be examined is skipped without ending the
    // walk.
    std::error_code ec2;
    if (it->is_regular_file(ec2)) names.push_back(it->path().filename().string());
  }
  // The system lists entries in no particular order.
  std::sort(names.begin(), names.end());
  return names;
}

std::string NativeFileSystem::TemporaryBase(std::string* why) {
  // A relative TMPDIR would put the folders wherever the game was started.
  auto usable = [](const std::string& dir) {
    // Making entries in a folder needs both write and search permission, hence W_OK with X_OK.
    struct stat st {};
    return !dir.empty() && dir.front() == '/' && ::stat(dir.c_str(), &st) == 0 && S_ISDIR(st.st_mode) &&
           ::access(dir.c_str(), W_OK | X_OK) == 0;
  };
  const char* tmpdir = std::getenv("TMPDIR");
  if (tmpdir && usable(tmpdir)) return tmpdir;
  const std::string fallback = P_tmpdir;
  if (usable(fallback)) return fallback;
  Tell(why, std::string("no folder for temporary files: ") +
                (tmpdir ? "TMPDIR (" + std::string(tmpdir) + ") is not a writable folder, nor is " + fallback
                        : fallback + " is not a writable folder"));
  return {};
}

std::string NativeFileSystem::MakeTemporary(const std::string& prefix, std::string* why) {
  const std::string base = TemporaryBase(why);
  if (base.empty()) return {};
  // Folders of this prefix that games which died left behind.
  const std::string start = prefix + "-";
  std::error_code ec;
  for (fs::directory_iterator it(base, ec), end; !ec && it != end; it.increment(ec)) {
    const std::string name = it->path().filename().string();
    // The six are the characters mkdtemp fills in. For prefix "demo" a name must have 11
    // characters, so "demo-old-Ab12Cd", which belongs to another prefix, is left alone.
    if (name.size() != start.size() + 6 || name.compare(0, start.size(), start) != 0) continue;
    Descriptor lock;
    if (DeadLeftover(it->path().string(), true, lock)) {
      std::error_code gone;
      fs::remove_all(it->path(), gone);
    }
  }
  // mkdtemp overwrites the six X's in place, so `folder` holds the real name afterwards.
  std::string folder = base + "/" + start + "XXXXXX";
  if (!::mkdtemp(folder.data())) {
    Tell(why, "cannot make a folder in " + base + ": " + std::strerror(errno));
    return {};
  }
  Descriptor lock(::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (!lock.ok() || ::flock(lock.get(), LOCK_EX | LOCK_NB) != 0) {
    Tell(why, "cannot lock the folder " + folder);
    ::rmdir(folder.c_str());
    return {};
  }
  // The lock lasts as long as the descriptor is open, so it is released into the map and not
  // closed at the end of this function.
  heldFolders_.emplace(folder, lock.Release());
  return folder;
}

bool NativeFileSystem::RemoveAll(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  // The lock is given up after the contents are gone. The folder is found by the exact string that
  // MakeTemporary returned; other paths are just removed.
  if (auto held = heldFolders_.find(path); held != heldFolders_.end()) {
    ::close(held->second);
    heldFolders_.erase(held);
  }
  return !ec;
}

// ---------------------------------------------------------------------------

namespace {

// "/a/b" gives "/a", which in turn gives an empty string. Empty means there is no parent to check,
// and it ends the walk in CreateDirectories.
std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Whether `path` lies inside folder `dir` (at any depth).
bool Below(const std::string& path, const std::string& dir) {
  // The slash test keeps "/a/bc" from counting as inside "/a/b". A folder does not lie below
  // itself.
  return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/';
}

}  // namespace

bool MemoryFileSystem::Exists(const std::string& path) const {
  return files_.count(path) > 0 || IsDirectory(path);
}

bool MemoryFileSystem::IsDirectory(const std::string& path) const { return folders_.count(path) > 0; }

std::optional<std::vector<uint8_t>> MemoryFileSystem::Read(const std::string& path, std::size_t maxBytes,
                                                           std::string* why) const {
  auto it = files_.find(path);
  if (it == files_.end()) {
    Tell(why, IsDirectory(path) ? "it is a folder" : "there is no such file");
    return std::nullopt;
  }
  if (it->second.size() > maxBytes) {
    Tell(why, "it is larger than " + SizeText(maxBytes));
    return std::nullopt;
  }
  return it->second;
}

bool MemoryFileSystem::WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string parent = ParentOf(path);
  // A path without a parent needs no folder. A folder of the same name blocks the write, so one
  // path is never both.
  if ((!parent.empty() && !IsDirectory(parent)) || IsDirectory(path)) return false;
  files_[path] = bytes;
  return true;
}

bool MemoryFileSystem::Remove(const std::string& path) {
  if (files_.erase(path)) return true;
  if (!IsDirectory(path)) return false;
  // As on disk, only an empty folder goes.
  for (const auto& [name, bytes] : files_)
    if (Below(name, path)) return false;
  for (const std::string& folder : folders_)
    if (Below(folder, path)) return false;
  folders_.erase(path);
  return true;
}

bool MemoryFileSystem::Rename(const std::string& from, const std::string& to) {
  auto it = files_.find(from);
  // Only files can be moved: a folder as `from` is not found here. An existing file at `to` is
  // replaced.
  if (it == files_.end() || IsDirectory(to)) return false;
  const std::string parent = ParentOf(to);
  if (!parent.empty() && !IsDirectory(parent)) return false;
  // The bytes are taken out before the entry is erased, which also keeps them when `from` and `to`
  // are the same.
  std::vector<uint8_t> bytes = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(bytes);
  return true;
}

bool MemoryFileSystem::CreateDirectories(const std::string& path) {
  if (files_.count(path)) return false;
  // Walks upwards: "/a/b" adds "/a/b" and then "/a". A file standing where a folder is needed
  // makes the call fail.
  for (std::string p = path; !p.empty(); p = ParentOf(p)) {
    if (files_.count(p)) return false;
    folders_.insert(p);
  }
  return true;
}

std::vector<std::string> MemoryFileSystem::ListFiles(const std::string& dir) const {
  std::vector<std::string> names;  // the map keeps them sorted
  for (const auto& [name, bytes] : files_)
    if (ParentOf(name) == dir) names.push_back(name.substr(dir.size() + 1));
  return names;
}

std::string MemoryFileSystem::MakeTemporary(const std::string& prefix, std::string*) {
  // The counter only goes up, so the first folder for "demo" is "/memory/demo-1" and a number is
  // not used again after its folder is removed.
  const std::string folder = "/memory/" + prefix + "-" + std::to_string(++temporaryFolders_);
  return CreateDirectories(folder) ? folder : std::string();
}

bool MemoryFileSystem::RemoveAll(const std::string& path) {
  files_.erase(path);
  folders_.erase(path);
  // Erasing returns the next valid position, so the walk can go on while entries disappear. Files
  // and folders are separate lists and both need the sweep. A path that was never there still
  // counts as success.
  for (auto it = files_.begin(); it != files_.end();) it = Below(it->first, path) ? files_.erase(it) : std::next(it);
  for (auto it = folders_.begin(); it != folders_.end();) it = Below(*it, path) ? folders_.erase(it) : std::next(it);
  return true;
}

}  // namespace gb
