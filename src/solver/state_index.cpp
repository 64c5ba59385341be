#include "solver/state_index.hpp"

#include <algorithm>
#include <cstring>
#include <functional>

namespace gb {

namespace {
// Keys are a hundred bytes or so: blocks of this size waste little at the
// end of each and are few enough to free at once.
constexpr std::size_t kBlockBytes = 256 * 1024;
constexpr std::size_t kFirstSlots = 1024;
}  // namespace

uint64_t StateIndex::Hash(std::string_view key) { return std::hash<std::string_view>{}(key); }

uint32_t StateIndex::Find(std::string_view key) const {
  if (slots_.empty()) return kNone;
  const uint64_t h = Hash(key);
  const uint64_t tag = h >> 32;
  const std::size_t mask = slots_.size() - 1;
  for (std::size_t i = static_cast<std::size_t>(h) & mask;; i = (i + 1) & mask) {
    const uint64_t slot = slots_[i];
    if (slot == 0) return kNone;
    if ((slot >> 32) != tag) continue;
    const uint32_t id = static_cast<uint32_t>(slot) - 1;
    const Place& p = keys_[id];
    if (p.length == key.size() && std::memcmp(p.data, key.data(), key.size()) == 0) return id;
  }
}

std::string_view StateIndex::Add(std::string_view key, uint32_t id) {
  // At most seven slots in ten in use: probes stay short.
  if ((count_ + 1) * 10 > slots_.size() * 7) Grow();
  if (blocks_.empty() || blockUsed_ + key.size() > blockSize_) {
    blockSize_ = std::max(kBlockBytes, key.size());
    // Left unset: every byte is written before it is read. (Not
    // make_unique_for_overwrite: the browser build's library lacks it.)
    blocks_.push_back(std::unique_ptr<char[]>(new char[blockSize_]));
    blockBytes_ += blockSize_;
    blockUsed_ = 0;
  }
  char* data = blocks_.back().get() + blockUsed_;
  if (!key.empty()) std::memcpy(data, key.data(), key.size());
  blockUsed_ += key.size();
  if (keys_.size() <= id) keys_.resize(static_cast<std::size_t>(id) + 1, Place{nullptr, 0});
  keys_[id] = {data, static_cast<uint32_t>(key.size())};

  const uint64_t h = Hash(key);
  const std::size_t mask = slots_.size() - 1;
  std::size_t i = static_cast<std::size_t>(h) & mask;
  while (slots_[i] != 0) i = (i + 1) & mask;
  slots_[i] = ((h >> 32) << 32) | (static_cast<uint64_t>(id) + 1);
  ++count_;
  return {data, key.size()};
}

void StateIndex::Grow() {
  std::vector<uint64_t> old;
  old.swap(slots_);
  slots_.assign(old.empty() ? kFirstSlots : old.size() * 2, 0);
  const std::size_t mask = slots_.size() - 1;
  for (uint64_t slot : old) {
    if (slot == 0) continue;
    const Place& p = keys_[static_cast<uint32_t>(slot) - 1];
    std::size_t i = static_cast<std::size_t>(Hash({p.data, p.length})) & mask;
    while (slots_[i] != 0) i = (i + 1) & mask;
    slots_[i] = slot;
  }
}

std::size_t StateIndex::bytes() const {
  return blockBytes_ + slots_.capacity() * sizeof(uint64_t) + keys_.capacity() * sizeof(Place);
}

}  // namespace gb
