#include "engine/file_system.hpp"

#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace gb {

bool NativeFileSystem::Exists(const std::string& path) const {
  std::error_code ec;
  return fs::exists(path, ec);
}

bool NativeFileSystem::IsDirectory(const std::string& path) const {
  std::error_code ec;
  return fs::is_directory(path, ec);
}

std::optional<std::vector<uint8_t>> NativeFileSystem::ReadAll(const std::string& path) const {
  std::error_code ec;
  if (!fs::is_regular_file(path, ec)) return std::nullopt;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  std::vector<uint8_t> bytes;
  char buffer[16384];
  while (in) {
    in.read(buffer, sizeof buffer);
    bytes.insert(bytes.end(), buffer, buffer + in.gcount());
  }
  if (in.bad()) return std::nullopt;
  return bytes;
}

namespace {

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

void SyncDirectoryOf(const std::string& path) {
  fs::path dir = fs::path(path).parent_path();
  if (dir.empty()) dir = ".";
  int fd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY);
  if (fd >= 0) {
    ::fsync(fd);
    ::close(fd);
  }
}

}  // namespace

bool NativeFileSystem::WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  std::string temp = path + kTempSuffix;
  int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
  if (fd < 0) return false;
  bool ok = WriteFully(fd, bytes.data(), bytes.size()) && ::fsync(fd) == 0;
  ok = (::close(fd) == 0) && ok;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  if (::rename(temp.c_str(), path.c_str()) != 0) {
    ::unlink(temp.c_str());
    return false;
  }
  SyncDirectoryOf(path);
  return true;
}

bool NativeFileSystem::Remove(const std::string& path) {
  std::error_code ec;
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
  return fs::is_directory(path, ec);
}

std::vector<std::string> NativeFileSystem::ListFiles(const std::string& dir) const {
  std::vector<std::string> names;
  std::error_code ec;
  for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
    std::error_code ec2;
    if (it->is_regular_file(ec2)) names.push_back(it->path().filename().string());
  }
  std::sort(names.begin(), names.end());
  return names;
}

std::string NativeFileSystem::MakeTemporaryFolder(const std::string& prefix) {
  std::error_code ec;
  const fs::path base = fs::temp_directory_path(ec);
  if (ec) return {};
  std::string pattern = (base / (prefix + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) return {};
  return pattern;
}

bool NativeFileSystem::RemoveAll(const std::string& path) {
  std::error_code ec;
  fs::remove_all(path, ec);
  return !ec;
}

// ---------------------------------------------------------------------------

namespace {

std::string ParentOf(const std::string& path) {
  const auto slash = path.find_last_of('/');
  return slash == std::string::npos ? std::string() : path.substr(0, slash);
}

// Whether `path` lies inside folder `dir` (at any depth).
bool Below(const std::string& path, const std::string& dir) {
  return path.size() > dir.size() && path.compare(0, dir.size(), dir) == 0 && path[dir.size()] == '/';
}

}  // namespace

bool MemoryFileSystem::Exists(const std::string& path) const {
  return files_.count(path) > 0 || IsDirectory(path);
}

bool MemoryFileSystem::IsDirectory(const std::string& path) const { return folders_.count(path) > 0; }

std::optional<std::vector<uint8_t>> MemoryFileSystem::ReadAll(const std::string& path) const {
  auto it = files_.find(path);
  if (it == files_.end()) return std::nullopt;
  return it->second;
}

bool MemoryFileSystem::WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  const std::string parent = ParentOf(path);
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
  if (it == files_.end() || IsDirectory(to)) return false;
  const std::string parent = ParentOf(to);
  if (!parent.empty() && !IsDirectory(parent)) return false;
  std::vector<uint8_t> bytes = std::move(it->second);
  files_.erase(it);
  files_[to] = std::move(bytes);
  return true;
}

bool MemoryFileSystem::CreateDirectories(const std::string& path) {
  if (files_.count(path)) return false;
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

std::string MemoryFileSystem::MakeTemporaryFolder(const std::string& prefix) {
  const std::string folder = "/memory/" + prefix + "-" + std::to_string(++temporaryFolders_);
  return CreateDirectories(folder) ? folder : std::string();
}

bool MemoryFileSystem::RemoveAll(const std::string& path) {
  files_.erase(path);
  folders_.erase(path);
  for (auto it = files_.begin(); it != files_.end();) it = Below(it->first, path) ? files_.erase(it) : std::next(it);
  for (auto it = folders_.begin(); it != folders_.end();) it = Below(*it, path) ? folders_.erase(it) : std::next(it);
  return true;
}

}  // namespace gb
