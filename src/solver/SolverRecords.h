#pragma once
// The records the search works on. Positions and stored keys are carved out of large blocks and
// followed directly by variable-length bytes (free cells, packed key), so they are plain
// trivially-copyable structs and those bytes are reached through the helpers below.

#include <cstddef>
#include <cstdint>
#include <memory>

#include "solver/CardBytes.h"

namespace vorlane {

enum PlaceKind : std::uint8_t { kFoundation = 1, kFreeCell = 2, kColumn = 3 };

struct MOVE {
  card_t card = 0;  // 0 marks a dropped candidate
  std::uint8_t from = 0;
  std::uint8_t to = 0;
  std::uint8_t from_kind = 0;
  std::uint8_t to_kind = 0;
  card_t src_card = 0;   // card uncovered at the source, 0 if none
  card_t dest_card = 0;  // card the moved card lands on, 0 if none
  std::int8_t pri = 0;   // additions wrap modulo 256
};

// A stored key: the packed column ids follow the header directly.
struct tree_node {
  std::int16_t depth;     // smallest depth at which the position was reached
  std::uint16_t cluster;  // foundation state the key belongs to
};

inline unsigned char* nodeKey(tree_node* node) {
  return reinterpret_cast<unsigned char*>(node) + sizeof(tree_node);
}
inline const unsigned char* nodeKey(const tree_node* node) {
  return reinterpret_cast<const unsigned char*>(node) + sizeof(tree_node);
}

// A search node: the free-cell bytes follow the header directly.
struct pos {
  pos* queue;   // next in its queue, or in the free list
  pos* parent;  // none for the initial position
  tree_node* node;
  MOVE move;  // the move from parent to here (card 0 for the initial position)
  std::uint16_t cluster;
  std::int16_t depth;
  std::uint8_t cell_count;
  std::uint8_t children;  // children that still need this position
};

inline card_t* posCells(pos* p) { return reinterpret_cast<card_t*>(p) + sizeof(pos); }
inline const card_t* posCells(const pos* p) {
  return reinterpret_cast<const card_t*>(p) + sizeof(pos);
}

// One distinct column content; the cards follow the header directly, zero-filled to a whole
// number of 8-byte words.
struct pile_entry {
  pile_entry* next;
  std::uint32_t hash;
  int id;
  int len;
  std::uint64_t mask;  // the set of its cards
};

inline card_t* entryCards(pile_entry* e) { return reinterpret_cast<card_t*>(e) + sizeof(pile_entry); }
inline const card_t* entryCards(const pile_entry* e) {
  return reinterpret_cast<const card_t*>(e) + sizeof(pile_entry);
}

inline constexpr std::size_t kBlockBytes = 128 * 1024;

struct store_block {
  std::unique_ptr<unsigned char[]> memory;
  unsigned char* free_ptr = nullptr;
  std::size_t remaining = 0;
  std::unique_ptr<store_block> next;  // older block
};

constexpr std::size_t roundUp8(std::size_t n) { return (n + 7) & ~std::size_t{7}; }

}  // namespace vorlane
