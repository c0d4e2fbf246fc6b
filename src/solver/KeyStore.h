#pragma once
// Every position a run has seen, once, as its foundation state and packed key. An open-address
// table of (hash, node number) pairs finds a key with one probe of the table and, only when the
// hashes agree, one look at the node itself; the nodes are carved from 128 KiB blocks. A tree
// walk would touch one node per level, and for the deep searches nearly every level missed the
// cache.

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

#include "solver/SolverRecords.h"

namespace vorlane {

// Room for the key of 13 columns (20 bytes), padded to whole 8-byte words for hashing.
inline constexpr int kMaxKeyBytes = 24;

// A position made ready for the store: its foundation state, packed key and the key's hash, and
// its free cells. Made while the position is the working position, stored later.
struct StagedPosition {
  unsigned char key[kMaxKeyBytes];
  std::uint32_t hash;
  std::uint16_t cluster;
  card_t cells[8];
};

class KeyStore {
 public:
  enum Result : int { kNew = 0, kFound = 1, kFoundShorter = 2, kError = 3 };

  // Starts an empty store for keys of key_bytes bytes; false when memory cannot be had.
  [[nodiscard]] bool open(int key_bytes) noexcept;
  void close() noexcept;

  // key holds kMaxKeyBytes bytes, zero after the key itself.
  std::uint32_t hashOf(const unsigned char* key, std::uint16_t cluster) const noexcept;
  // Starts fetching the table slot a key of this hash is looked up in, so that several
  // lookups can wait for memory at once.
  void prefetch(std::uint32_t hash) const noexcept {
    __builtin_prefetch(&slots_[hash & mask_]);
  }
  // hash is hashOf(key, cluster). On kNew *node is the new node; on a known key it is the
  // stored one, whose depth is lowered (kFoundShorter) only when lower_depth is set and depth
  // is smaller. kError: out of memory, nothing stored.
  int insert(const unsigned char* key, std::uint16_t cluster, std::uint32_t hash, int depth,
             bool lower_depth, tree_node** node) noexcept;

  std::size_t bytes() const noexcept;
  std::size_t size() const noexcept { return nodes_; }

 private:
  struct Slot {
    std::uint32_t hash;
    std::uint32_t ref;  // node number + 1; 0 marks a free slot
  };

  tree_node* nodeAt(std::uint32_t number) const noexcept;
  tree_node* carveNode() noexcept;
  bool grow() noexcept;

  int key_bytes_ = 0;
  std::size_t node_bytes_ = 0;
  std::uint32_t per_block_ = 0;
  std::vector<std::unique_ptr<unsigned char[]>> blocks_;
  std::unique_ptr<Slot[]> slots_;
  std::size_t mask_ = 0;  // table size - 1; the size is a power of two
  std::uint32_t nodes_ = 0;
};

}  // namespace vorlane
