#pragma once
// The position store: every key seen in the run, once, by foundation state (cluster) and packed
// key, and the 128 KiB blocks the search positions are carved from.

#include <cstddef>
#include <cstdint>

#include "solver/KeyStore.h"
#include "solver/SolverRecords.h"

namespace vorlane {

class AiRobot;

class pattree {
 public:
  enum InsertResult : int {
    kNew = KeyStore::kNew,
    kFound = KeyStore::kFound,
    kFoundShorter = KeyStore::kFoundShorter,
    kError = KeyStore::kError,
  };

  explicit pattree(AiRobot* robot) : robot_(robot) {}

  // Stores the working position's key at depth; *cluster receives the foundation state and
  // *node the stored node (the new one, or the known one when a shorter path lowered it).
  int insert(int* cluster, int depth, tree_node** node);
  // The same for a position staged earlier.
  int insert(const StagedPosition& staged, int depth, tree_node** node);

  // False when the store or the first block cannot be allocated.
  bool init_clusters();
  void free_clusters();

  bool new_block();
  // Memory for a search position; none when memory is exhausted.
  unsigned char* new_from_block(std::size_t size);
  void free_blocks();

 private:
  AiRobot* robot_;
};

}  // namespace vorlane
