/*
 * Stores each distinct pair of key and cluster once, in a numbered node found again through an
 * open-address table of hashes. Nodes are carved in number order from blocks that stay where they
 * are, so doubling the table moves slots but leaves node addresses valid until close(). open()
 * must succeed before the first insert(), and equal pairs must always come with the same hash.
 */
#include "solver/KeyStore.h"

#include <cstring>
#include <new>

#include "solver/SolverMemory.h"

namespace vorlane {
namespace {

constexpr std::size_t kFirstTableSlots = std::size_t{1} << 14;

std::uint64_t word(const unsigned char* p) {
  std::uint64_t w;
  std::memcpy(&w, p, sizeof w);
  return w;
}

}  // namespace

bool KeyStore::open(int key_bytes) noexcept {
  close();
  key_bytes_ = key_bytes;
  node_bytes_ = roundUp8(sizeof(tree_node) + static_cast<std::size_t>(key_bytes));
  per_block_ = static_cast<std::uint32_t>(kBlockBytes / node_bytes_);
  slots_ = tryAllocateArray<Slot>(kFirstTableSlots);
  if (!slots_) return false;
  std::memset(slots_.get(), 0, kFirstTableSlots * sizeof(Slot));
  mask_ = kFirstTableSlots - 1;
  return carveNode() != nullptr;
}

void KeyStore::close() noexcept {
  blocks_.clear();
  slots_.reset();
  mask_ = 0;
  nodes_ = 0;
}

std::uint32_t KeyStore::hashOf(const unsigned char* key, std::uint16_t cluster) const noexcept {
  std::uint64_t h = 0x9E3779B97F4A7C15ull ^ cluster;
  // Reads whole 8-byte words, so a 12-byte key has bytes 0 to 15 read: the bytes past its end must
  // be readable and alike for equal keys, though insert() compares only key_bytes_.
  for (int k = 0; k < key_bytes_; k += 8) {
    h = (h ^ word(key + k)) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  h *= 0x94D049BB133111EBull;
  h ^= h >> 32;
  return static_cast<std::uint32_t>(h);
}

tree_node* KeyStore::nodeAt(std::uint32_t number) const noexcept {
  return reinterpret_cast<tree_node*>(blocks_[number / per_block_].get() +
                                      (number % per_block_) * node_bytes_);
}

// The node numbered nodes_, with a new block when the last one is full. The first block is
// carved at open() so a run never starts without one.
tree_node* KeyStore::carveNode() noexcept {
  if (nodes_ / per_block_ >= blocks_.size()) {
    auto block = tryAllocateArray<unsigned char>(kBlockBytes);
    if (!block) return nullptr;
    try {
      blocks_.push_back(std::move(block));
    } catch (const std::bad_alloc&) {
      return nullptr;
    }
  }
  // The node is not counted here; until insert() raises nodes_, another call returns the same one.
  return nodeAt(nodes_);
}

bool KeyStore::grow() noexcept {
  const std::size_t size = (mask_ + 1) * 2;
  auto slots = tryAllocateArray<Slot>(size);
  if (!slots) return false;
  std::memset(slots.get(), 0, size * sizeof(Slot));
  const std::size_t mask = size - 1;
  for (std::size_t i = 0; i <= mask_; ++i) {
    const Slot s = slots_[i];
    if (s.ref == 0) continue;
    // The stored hash places the slot again without touching its node, and no keys are compared
    // because all entries are already distinct.
    std::size_t j = s.hash & mask;
    while (slots[j].ref != 0) j = (j + 1) & mask;
    slots[j] = s;
  }
  slots_ = std::move(slots);
  mask_ = mask;
  return true;
}

int KeyStore::insert(const unsigned char* key, std::uint16_t cluster, std::uint32_t hash,
                     int depth, bool lower_depth, tree_node** node) noexcept {
  std::size_t i = hash & mask_;
  for (; slots_[i].ref != 0; i = (i + 1) & mask_) {
    if (slots_[i].hash != hash) continue;
    tree_node* t = nodeAt(slots_[i].ref - 1);
    if (t->cluster != cluster || std::memcmp(nodeKey(t), key, key_bytes_) != 0) continue;
    *node = t;
    if (lower_depth && depth < t->depth) {
      t->depth = static_cast<std::int16_t>(depth);
      return kFoundShorter;
    }
    return kFound;
  }

  // Keep the table at most three quarters full; when it cannot grow, run on fuller (longer
  // probes) until one slot in sixteen is left.
  const std::size_t size = mask_ + 1;
  // With 16384 slots, the insert that would make 12289 nodes tries to grow; if that fails, nodes
  // are still taken up to 15360. The free slots left are what ends every probe loop.
  if ((static_cast<std::size_t>(nodes_) + 1) * 4 > size * 3) {
    if (grow()) {
      // The free slot found above belonged to the old table, so probe again under the new mask.
      i = hash & mask_;
      while (slots_[i].ref != 0) i = (i + 1) & mask_;
    } else if ((static_cast<std::size_t>(nodes_) + 1) * 16 > size * 15) {
      return kError;
    }
  }
  if (nodes_ == UINT32_MAX - 1) return kError;
  tree_node* fresh = carveNode();
  if (fresh == nullptr) return kError;
  fresh->depth = static_cast<std::int16_t>(depth);
  fresh->cluster = cluster;
  std::memcpy(nodeKey(fresh), key, key_bytes_);
  // ref is the node number plus one, so node 0 is stored as 1 and zero still means free.
  slots_[i] = Slot{hash, ++nodes_};
  *node = fresh;
  return kNew;
}

std::size_t KeyStore::bytes() const noexcept {
  return blocks_.size() * kBlockBytes + (slots_ ? (mask_ + 1) * sizeof(Slot) : 0);
}

}  // namespace vorlane
