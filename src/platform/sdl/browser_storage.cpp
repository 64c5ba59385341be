/*
 * Passes file calls on to the in-memory file system and tells the page about successful changes in
 * the user folder. StoredWaits holds callbacks until the page has settled the writes asked for so
 * far, and relies on being polled to run them.
 */
#include "platform/sdl/browser_storage.hpp"

#include <emscripten.h>

namespace gb {

namespace {

int WritesAsked() { return EM_ASM_INT({ return Module['gridbeamStore'].asked; }); }
bool WritesSettled(int upTo) { return EM_ASM_INT({ return Module['gridbeamStoreSettled']($0); }, upTo) != 0; }

}  // namespace

bool BrowserStorageKept() { return EM_ASM_INT({ return Module['gridbeamStore'].persistent ? 1 : 0; }) != 0; }

bool BrowserFileSystem::Changed(bool ok, const std::string& path) const {
  // A failed call or a path outside the folder leaves nothing to store, so the page is not told.
  if (ok && path.compare(0, folder_.size(), folder_) == 0) EM_ASM({ Module['gridbeamStoreChanged'](); });
  return ok;
}

bool BrowserFileSystem::WriteAtomic(const std::string& path, const std::vector<uint8_t>& bytes) {
  return Changed(files_.WriteAtomic(path, bytes), path);
}
bool BrowserFileSystem::Remove(const std::string& path) { return Changed(files_.Remove(path), path); }
bool BrowserFileSystem::Rename(const std::string& from, const std::string& to) {
  return Changed(files_.Rename(from, to), to);
}
bool BrowserFileSystem::CreateDirectories(const std::string& path) {
  return Changed(files_.CreateDirectories(path), path);
}
bool BrowserFileSystem::RemoveAll(const std::string& path) { return Changed(files_.RemoveAll(path), path); }

void StoredWaits::Add(std::function<void()> then, uint64_t screensOpened, uint64_t nowMicros) {
  // The write count is taken now, so later writes do not prolong this wait. Added at 5,000,000
  // microseconds, it falls due by 7,000,000 at the latest.
  waits_.push_back({std::move(then), screensOpened, nowMicros + kLongestWaitMicros, WritesAsked()});
}

void StoredWaits::Poll(uint64_t screensOpened, uint64_t nowMicros) {
  // Taken out first: a wait may open a screen or ask for another wait.
  std::vector<Wait> due;
  std::vector<Wait> still;
  for (Wait& w : waits_) {
    if (w.screen != screensOpened) continue;
    if (WritesSettled(w.upTo) || nowMicros >= w.deadline) due.push_back(std::move(w));
    else still.push_back(std::move(w));
  }
  // Stored back before the callbacks run, so a wait they add is kept rather than overwritten.
  waits_ = std::move(still);
  for (Wait& w : due) w.then();
}

}  // namespace gb
