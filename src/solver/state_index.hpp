#pragma once
// The search's index of states by key: node numbers in one open-addressing
// table, their keys packed one after another in large blocks. A search of
// a few hundred thousand states keeps only the key's bytes, a length and a
// slot per state (no heap node, no string and no bucket of its own), and
// frees it all at once.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

namespace gb {

class StateIndex {
 public:
  static constexpr uint32_t kNone = UINT32_MAX;

  // The node stored under `key`, or kNone.
  uint32_t Find(std::string_view key) const;
  // Stores `key` for node `id` (a key not stored yet) and returns the stored
  // copy, which stays where it is for as long as the index lives.
  std::string_view Add(std::string_view key, uint32_t id);
  std::size_t size() const { return count_; }
  // What the index holds on the heap: key blocks, table and key places.
  std::size_t bytes() const;

 private:
  struct Place {
    const char* data;
    uint32_t length;
  };
  static uint64_t Hash(std::string_view key);
  void Grow();
  // Slots hold (hash's high half << 32) | (node + 1); 0 is empty.
  std::vector<uint64_t> slots_;
  std::vector<Place> keys_;  // by node number (kept by the index, not the node)
  std::vector<std::unique_ptr<char[]>> blocks_;
  std::size_t blockUsed_ = 0, blockSize_ = 0, blockBytes_ = 0;
  std::size_t count_ = 0;
};

}  // namespace gb
