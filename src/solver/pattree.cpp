/*
 * Counts the positions a run generates, looks their packed keys up in the run's store, and carves
 * search positions out of a chain of large blocks. init_clusters has to succeed first, since
 * inserts need the open store. The state lives in the robot's engineglobal, where the search's
 * limit checks read the position and block counts.
 */
#include "solver/pattree.h"

#include "solver/AiRobot.h"
#include "solver/SolverMemory.h"
#include "solver/pat.h"

namespace vorlane {

int pattree::insert(int* cluster, int depth, tree_node** node) {
  StagedPosition staged;
  robot_->position().stage_position(&staged);
  *cluster = staged.cluster;
  return insert(staged, depth, node);
}

int pattree::insert(const StagedPosition& staged, int depth, tree_node** node) {
  engineglobal& g = robot_->global();
  // Raised before the lookup, so a position that turns out to be known already counts towards the
  // limit too.
  ++g.positions_generated;
  return g.store.insert(staged.key, staged.cluster, staged.hash, depth, !g.speed_mode, node);
}

bool pattree::init_clusters() {
  engineglobal& g = robot_->global();
  g.blocks_allocated = 0;
  return g.store.open(g.key_bytes) && new_block();
}

void pattree::free_clusters() {
  engineglobal& g = robot_->global();
  g.store.close();
  g.run_arena.clear();
}

bool pattree::new_block() {
  engineglobal& g = robot_->global();
  auto memory = tryAllocateArray<unsigned char>(kBlockBytes);
  if (!memory) return false;
  std::unique_ptr<store_block> block;
  try {
    block = std::make_unique<store_block>();
  } catch (const std::bad_alloc&) {
    return false;
  }
  // The raw address has to be read before memory is moved from.
  block->free_ptr = memory.get();
  block->remaining = kBlockBytes;
  block->memory = std::move(memory);
  block->next = std::move(g.blocks);
  g.blocks = std::move(block);
  ++g.blocks_allocated;
  return true;
}

unsigned char* pattree::new_from_block(std::size_t size) {
  engineglobal& g = robot_->global();
  if (!g.blocks || g.blocks->remaining < size) {
    // With 40 bytes left in the head block and 64 asked for, a fresh block becomes the head and
    // those 40 stay unused. A size above a whole block could never fit.
    if (size > kBlockBytes || !new_block()) return nullptr;
  }
  store_block& block = *g.blocks;
  unsigned char* p = block.free_ptr;
  block.free_ptr += size;
  block.remaining -= size;
  return p;
}

void pattree::free_blocks() {
  engineglobal& g = robot_->global();
  // Unlink one by one: a long chain of owners would otherwise be destroyed recursively.
  while (g.blocks) g.blocks = std::move(g.blocks->next);
}

}  // namespace vorlane
