#pragma once
// The position store: one binary tree of packed keys per foundation state (cluster), with keys
// and positions carved out of 128 KiB blocks.

#include <cstddef>
#include <cstdint>

#include "solver/SolverRecords.h"

namespace vorlane {

class AiRobot;

class pattree {
 public:
  enum InsertResult : int { kNew = 0, kFound = 1, kFoundShorter = 2, kError = 3 };

  explicit pattree(AiRobot* robot) : robot_(robot) {}

  // Stores the working position's key at depth; *cluster receives the foundation state and
  // *node the stored node (the new one, or the known one when a shorter path lowered it).
  int insert(int* cluster, int depth, tree_node** node);
  // n carries its packed key and the key's mix (pack_position sets both).
  int insert_node(tree_node* n, int depth, tree_node** root, tree_node** node);
  cluster_entry* cluster_tree(int cluster);
  // Byte order of two packed keys.
  int CMP(const unsigned char* a, const unsigned char* b) const;
  // The mix of a packed key that orders the trees first.
  std::uint32_t mix(const unsigned char* key) const;

  // False when the first block cannot be allocated.
  bool init_clusters();
  void free_clusters();

  bool new_block();
  // Memory for a key node (new_from_block) or a position; none when memory is exhausted.
  unsigned char* new_from_block(std::size_t size);
  unsigned char* new_position_from_block(std::size_t size);
  // Returns the bytes from p to the block's free pointer; p must be the last piece carved.
  void give_back_block(unsigned char* p);
  void free_blocks();

 private:
  bool add_block(std::unique_ptr<store_block>& chain);
  unsigned char* carve(std::unique_ptr<store_block>& chain, std::size_t size);

  AiRobot* robot_;
};

}  // namespace vorlane
