#include "solver/pattree.h"

#include <cstring>

#include "solver/AiRobot.h"
#include "solver/SolverMemory.h"
#include "solver/pat.h"

namespace vorlane {

int pattree::CMP(const unsigned char* a, const unsigned char* b) const {
  return std::memcmp(a, b, robot_->global().key_bytes);
}

std::uint32_t pattree::mix(const unsigned char* key) const {
  const int n = robot_->global().key_bytes;
  std::uint64_t h = 0x9E3779B97F4A7C15ull;
  int k = 0;
  for (; k + 8 <= n; k += 8) {
    std::uint64_t chunk;
    std::memcpy(&chunk, key + k, 8);
    h = (h ^ chunk) * 0xBF58476D1CE4E5B9ull;
    h ^= h >> 31;
  }
  std::uint64_t tail = 0;
  for (int shift = 0; k < n; ++k, shift += 8) tail |= std::uint64_t{key[k]} << shift;
  h = (h ^ tail) * 0x94D049BB133111EBull;
  h ^= h >> 29;
  return static_cast<std::uint32_t>(h ^ (h >> 32));
}

cluster_entry* pattree::cluster_tree(int cluster) {
  engineglobal& g = robot_->global();
  cluster_entry** link = &g.cluster_buckets[cluster % kClusterBuckets];
  for (cluster_entry* e = *link; e != nullptr; e = e->next) {
    if (e->cluster == cluster) return e;
    link = &e->next;
  }
  void* memory = g.run_arena.allocate(sizeof(cluster_entry));
  if (memory == nullptr) return nullptr;
  auto* e = ::new (memory) cluster_entry{{}, cluster, nullptr};
  *link = e;
  return e;
}

int pattree::insert(int* cluster, int depth, tree_node** node) {
  engineglobal& g = robot_->global();
  const int c = g.out[0] | (g.out[1] << 4) | (g.out[2] << 8) | (g.out[3] << 12);
  *cluster = c;
  cluster_entry* tree = cluster_tree(c);
  if (tree == nullptr) return kError;
  tree_node* fresh = robot_->position().pack_position();
  if (fresh == nullptr) return kError;
  ++g.positions_generated;
  const int result =
      insert_node(fresh, depth, &tree->root[fresh->key_mix % kClusterTreeRoots], node);
  if (result != kNew) give_back_block(reinterpret_cast<unsigned char*>(fresh));
  return result;
}

int pattree::insert_node(tree_node* n, int depth, tree_node** root, tree_node** node) {
  const engineglobal& g = robot_->global();
  n->depth = static_cast<std::int16_t>(depth);
  n->left = nullptr;
  n->right = nullptr;
  const unsigned char* key = nodeKey(n);
  const std::uint32_t key_mix = n->key_mix;
  tree_node** slot = root;
  while (*slot != nullptr) {
    tree_node* t = *slot;
    const int order = key_mix < t->key_mix   ? -1
                      : key_mix > t->key_mix ? 1
                                             : CMP(key, nodeKey(t));
    if (order < 0) {
      slot = &t->left;
    } else if (order > 0) {
      slot = &t->right;
    } else {
      *node = t;
      if (depth < t->depth && !g.speed_mode) {
        t->depth = static_cast<std::int16_t>(depth);
        return kFoundShorter;
      }
      return kFound;
    }
  }
  *slot = n;
  *node = n;
  return kNew;
}

bool pattree::init_clusters() {
  engineglobal& g = robot_->global();
  std::memset(g.cluster_buckets, 0, sizeof g.cluster_buckets);
  g.blocks_allocated = 0;
  return new_block();
}

void pattree::free_clusters() {
  engineglobal& g = robot_->global();
  std::memset(g.cluster_buckets, 0, sizeof g.cluster_buckets);
  g.run_arena.clear();
}

bool pattree::new_block() { return add_block(robot_->global().blocks); }

bool pattree::add_block(std::unique_ptr<store_block>& chain) {
  auto memory = tryAllocateArray<unsigned char>(kBlockBytes);
  if (!memory) return false;
  std::unique_ptr<store_block> block;
  try {
    block = std::make_unique<store_block>();
  } catch (const std::bad_alloc&) {
    return false;
  }
  block->free_ptr = memory.get();
  block->remaining = kBlockBytes;
  block->memory = std::move(memory);
  block->next = std::move(chain);
  chain = std::move(block);
  ++robot_->global().blocks_allocated;
  return true;
}

unsigned char* pattree::carve(std::unique_ptr<store_block>& chain, std::size_t size) {
  if (!chain || chain->remaining < size) {
    if (size > kBlockBytes || !add_block(chain)) return nullptr;
  }
  store_block& block = *chain;
  unsigned char* p = block.free_ptr;
  block.free_ptr += size;
  block.remaining -= size;
  return p;
}

unsigned char* pattree::new_from_block(std::size_t size) { return carve(robot_->global().blocks, size); }

unsigned char* pattree::new_position_from_block(std::size_t size) {
  return carve(robot_->global().position_blocks, size);
}

void pattree::give_back_block(unsigned char* p) {
  store_block& block = *robot_->global().blocks;
  block.remaining += static_cast<std::size_t>(block.free_ptr - p);
  block.free_ptr = p;
}

void pattree::free_blocks() {
  engineglobal& g = robot_->global();
  // Unlink one by one: a long chain of owners would otherwise be destroyed recursively.
  while (g.blocks) g.blocks = std::move(g.blocks->next);
  while (g.position_blocks) g.position_blocks = std::move(g.position_blocks->next);
}

}  // namespace vorlane
