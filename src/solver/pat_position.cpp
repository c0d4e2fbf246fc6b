// Moves on the working position, column registry, canonical order and packed keys.
#include <cstring>

#include "solver/AiRobot.h"
#include "solver/pat.h"
#include "solver/pattree.h"

namespace vorlane {
namespace {

constexpr std::uint32_t kFnvOffsetBasis = 0x811C9DC5u;
constexpr std::uint32_t kFnvPrime = 16777619u;
constexpr std::uint32_t kFnvPrimeInverse = 0x359C449Bu;  // kFnvPrime * this == 1 mod 2^32
static_assert(kFnvPrime * kFnvPrimeInverse == 1u);

// A move adds or takes the top card only, so the column hash follows it in one step either way:
// exactly what hashing the whole column again would give.
void pushCard(engineglobal& g, int w, card_t card) {
  const int len = g.pile_len[w]++;
  g.piles[w][len] = card;
  g.piles[w][len + 1] = 0;
  g.pile_top[w] = len;
  g.pile_hash[w] = (g.pile_hash[w] * kFnvPrime) ^ card;
  g.pile_id[w] = -1;
}

card_t popCard(engineglobal& g, int w) {
  const int len = --g.pile_len[w];
  const card_t card = g.piles[w][len];
  g.piles[w][len] = 0;
  g.pile_top[w] = len - 1;
  g.pile_hash[w] = (g.pile_hash[w] ^ card) * kFnvPrimeInverse;
  g.pile_id[w] = -1;
  return card;
}

}  // namespace

void pat::make_move(const MOVE* move) {
  engineglobal& g = robot_->global();
  card_t card;
  if (move->from_kind == kFreeCell) {
    card = g.cells[move->from];
    g.cells[move->from] = 0;
  } else {
    card = popCard(g, move->from);
  }
  switch (move->to_kind) {
    case kColumn:
      pushCard(g, move->to, card);
      break;
    case kFreeCell:
      g.cells[move->to] = card;
      break;
    default:
      ++g.out[move->to];
      break;
  }
}

void pat::undo_move(const MOVE* move) {
  engineglobal& g = robot_->global();
  card_t card;
  switch (move->to_kind) {
    case kColumn:
      card = popCard(g, move->to);
      break;
    case kFreeCell:
      card = g.cells[move->to];
      g.cells[move->to] = 0;
      break;
    default:
      card = static_cast<card_t>(Osuit[move->to] + g.out[move->to]);
      --g.out[move->to];
      break;
  }
  if (move->from_kind == kFreeCell) {
    g.cells[move->from] = card;
  } else {
    pushCard(g, move->from, card);
  }
}

void pat::hashpile(int column) {
  engineglobal& g = robot_->global();
  const card_t* cards = g.piles[column];
  const int len = g.pile_len[column];
  g.piles[column][len] = 0;
  std::uint32_t h = kFnvOffsetBasis;
  for (int k = 0; k < len; ++k) {
    h *= kFnvPrime;
    h ^= cards[k];
  }
  g.pile_hash[column] = h;
  g.pile_id[column] = -1;
}

void pat::hash_layout() {
  const int n = robot_->global().num_piles;
  for (int w = 0; w < n; ++w) hashpile(w);
}

int pat::get_pilenum(int column) {
  engineglobal& g = robot_->global();
  const std::uint32_t h = g.pile_hash[column];
  const int len = g.pile_len[column];
  pile_entry** link = &g.pile_buckets[h % kPileBuckets];
  // Comparing the lengths as well keeps two contents apart when their hashes collide and one
  // is a prefix of the other.
  for (pile_entry* e = *link; e != nullptr; e = e->next) {
    if (e->hash == h && e->len == len && std::memcmp(entryCards(e), g.piles[column], len) == 0) {
      return e->id;
    }
    link = &e->next;
  }
  if (g.next_pile_id >= kMaxPileIds) return -1;
  void* memory = g.run_arena.allocate(sizeof(pile_entry) + len + 1);
  if (memory == nullptr) return -1;
  auto* e = ::new (memory) pile_entry{nullptr, h, g.next_pile_id++, len};
  std::memcpy(entryCards(e), g.piles[column], len);
  entryCards(e)[len] = 0;
  *link = e;
  g.pile_by_id[e->id] = e;
  return e->id;
}

int pat::wcmp(int a, int b) const {
  const engineglobal& g = robot_->global();
  if (g.weights[kOrderSign] >= 0) return g.pile_id[a] - g.pile_id[b];
  return g.pile_id[b] - g.pile_id[a];
}

bool pat::pilesort() {
  engineglobal& g = robot_->global();
  const int n = g.num_piles;
  for (int w = 0; w < n; ++w) {
    if (g.pile_id[w] < 0) {
      const int id = get_pilenum(w);
      if (id < 0) return false;
      g.pile_id[w] = id;
    }
  }
  const bool older_first = g.weights[kOrderSign] >= 0;
  for (int w = 0; w < n; ++w) {
    int j = w;
    const int id = g.pile_id[w];
    while (j > 0) {
      const int prev = g.pile_id[g.pile_order[j - 1]];
      if (older_first ? prev <= id : prev >= id) break;
      g.pile_order[j] = g.pile_order[j - 1];
      --j;
    }
    g.pile_order[j] = w;
  }
  for (int k = 0; k < n; ++k) g.pile_slot[g.pile_order[k]] = k;
  return true;
}

void pat::pack_position(unsigned char* key) const {
  const engineglobal& g = robot_->global();
  const int n = g.num_piles;
  int k = 0;
  for (; k + 1 < n; k += 2) {
    const int j1 = g.pile_id[g.pile_order[k]];
    const int j2 = g.pile_id[g.pile_order[k + 1]];
    *key++ = static_cast<unsigned char>(j1 >> 4);
    *key++ = static_cast<unsigned char>(((j1 & 15) << 4) | (j2 >> 8));
    *key++ = static_cast<unsigned char>(j2 & 255);
  }
  if (k < n) {
    const int j1 = g.pile_id[g.pile_order[k]];
    *key++ = static_cast<unsigned char>(j1 >> 4);
    *key++ = static_cast<unsigned char>((j1 & 15) << 4);
  }
}

void pat::unpack_position(const pos* position) {
  engineglobal& g = robot_->global();
  const unsigned cluster = position->cluster;
  for (int s = 0; s < kPatSuitCount; ++s) g.out[s] = static_cast<card_t>((cluster >> (4 * s)) & 15);

  const unsigned char* key = nodeKey(position->node);
  const int n = g.num_piles;
  for (int k = 0; k < n; ++k) {
    int id;
    if ((k & 1) == 0) {
      id = (key[0] << 4) | (key[1] >> 4);
    } else {
      id = ((key[1] & 15) << 8) | key[2];
      key += 3;
    }
    const pile_entry* e = g.pile_by_id[id];
    std::memcpy(g.piles[k], entryCards(e), e->len + 1);
    g.pile_len[k] = e->len;
    g.pile_top[k] = e->len - 1;
    g.pile_id[k] = id;
    g.pile_hash[k] = e->hash;
  }
  std::memcpy(g.cells, posCells(position), g.num_cells);
}

void pat::init_buckets() {
  engineglobal& g = robot_->global();
  g.key_bytes = (3 * g.num_piles) / 2 + (g.num_piles % 2);
  std::memset(g.pile_buckets, 0, sizeof g.pile_buckets);
  std::memset(g.pile_by_id, 0, sizeof g.pile_by_id);
  g.next_pile_id = 0;
  g.node_bytes = static_cast<int>(roundUp8(sizeof(tree_node) + g.key_bytes));
  g.position_bytes = static_cast<int>(roundUp8(sizeof(pos) + g.num_cells));
}

void pat::free_buckets() {
  engineglobal& g = robot_->global();
  std::memset(g.pile_buckets, 0, sizeof g.pile_buckets);
  std::memset(g.pile_by_id, 0, sizeof g.pile_by_id);
  g.next_pile_id = 0;
}

pos* pat::new_position(pos* parent, const MOVE* move) {
  engineglobal& g = robot_->global();
  const int depth = parent ? parent->depth + 1 : 0;
  int cluster = 0;
  tree_node* node = nullptr;
  const int found = robot_->tree().insert(&cluster, depth, &node);
  if (found == pattree::kNew) {
    ++g.positions_stored;
  } else if (found != pattree::kFoundShorter) {
    return nullptr;
  }

  void* memory;
  if (g.free_positions != nullptr) {
    memory = g.free_positions;
    g.free_positions = g.free_positions->queue;
  } else {
    memory = robot_->tree().new_from_block(g.position_bytes);
    if (memory == nullptr) return nullptr;
  }
  auto* p = ::new (memory) pos{};
  p->parent = parent;
  p->node = node;
  p->move = *move;
  p->cluster = static_cast<std::uint16_t>(cluster);
  p->depth = static_cast<std::int16_t>(depth);
  card_t* cells = posCells(p);
  int occupied = 0;
  for (int i = 0; i < g.num_cells; ++i) {
    cells[i] = g.cells[i];
    if (cells[i] != 0) ++occupied;
  }
  p->cell_count = static_cast<std::uint8_t>(occupied);
  return p;
}

}  // namespace vorlane
