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
  g.pile_mask[w] |= cardBit(card);
  // The content changed, so the id is void until pilesort looks it up again.
  g.pile_id[w] = -1;
}

// The sign of the order weight: older column contents first when not negative.
int wcmpSign(const engineglobal& g) { return g.weights[kOrderSign]; }

// The 19-comparator network for eight values, written out so the values stay in registers.
void sortEight(std::uint32_t* v) {
  std::uint32_t v0 = v[0], v1 = v[1], v2 = v[2], v3 = v[3], v4 = v[4], v5 = v[5], v6 = v[6],
                v7 = v[7];
  auto pair = [](std::uint32_t& a, std::uint32_t& b) {
    const std::uint32_t low = a < b ? a : b;
    b = a < b ? b : a;
    a = low;
  };
  pair(v0, v1), pair(v2, v3), pair(v4, v5), pair(v6, v7);
  pair(v0, v2), pair(v1, v3), pair(v4, v6), pair(v5, v7);
  pair(v1, v2), pair(v5, v6), pair(v0, v4), pair(v3, v7);
  pair(v1, v5), pair(v2, v6);
  pair(v1, v4), pair(v3, v6);
  pair(v2, v4), pair(v3, v5);
  pair(v3, v4);
  v[0] = v0, v[1] = v1, v[2] = v2, v[3] = v3, v[4] = v4, v[5] = v5, v[6] = v6, v[7] = v7;
}

// Exact reverse of pushCard: there the hash is multiplied and then xored, so here the xor comes
// first. The column must not be empty, since the length goes down without a check.
card_t popCard(engineglobal& g, int w) {
  const int len = --g.pile_len[w];
  const card_t card = g.piles[w][len];
  g.piles[w][len] = 0;
  g.pile_top[w] = len - 1;
  g.pile_hash[w] = (g.pile_hash[w] ^ card) * kFnvPrimeInverse;
  // Clearing the bit matches the column only if it held the card once, so prioritize relies on the
  // masks only when cards_distinct is set.
  g.pile_mask[w] &= ~cardBit(card);
  g.pile_id[w] = -1;
  return card;
}

}  // namespace

// The card is taken from the working position, not from move->card, so the move must fit the
// position as it stands. For a foundation, to is the suit, and only that suit's count grows.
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

// Empties the target first, then returns the card to its source. Moves must be undone in the
// reverse order of making them, since a column gives back only its top card.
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
      // A foundation keeps only its top rank, so the card is rebuilt from suit and rank before the
      // count goes down: with the count at 5 it is the five.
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

// Recomputes everything for a column filled without pushCard. The steps must stay the same as in
// pushCard, starting from the offset basis, which is also the hash of an empty column.
void pat::hashpile(int column) {
  engineglobal& g = robot_->global();
  const card_t* cards = g.piles[column];
  const int len = g.pile_len[column];
  g.piles[column][len] = 0;
  std::uint32_t h = kFnvOffsetBasis;
  std::uint64_t mask = 0;
  for (int k = 0; k < len; ++k) {
    h *= kFnvPrime;
    h ^= cards[k];
    mask |= cardBit(cards[k]);
  }
  g.pile_hash[column] = h;
  g.pile_mask[column] = mask;
  g.pile_id[column] = -1;
}

void pat::hash_layout() {
  engineglobal& g = robot_->global();
  const int n = g.num_piles;
  for (int w = 0; w < n; ++w) hashpile(w);
  std::uint64_t seen = 0;
  bool distinct = true;
  auto see = [&](card_t card) {
    // An empty cell holds 0, so several of them are no duplicate.
    if (card == 0) return;
    distinct = distinct && (seen & cardBit(card)) == 0;
    seen |= cardBit(card);
  };
  for (int w = 0; w < n; ++w) {
    for (int k = 0; k < g.pile_len[w]; ++k) see(g.piles[w][k]);
  }
  for (int i = 0; i < g.num_cells; ++i) see(g.cells[i]);
  g.cards_distinct = distinct;
}

// Ids count up in order of registration, so a lower id means an older content; the canonical order
// is built on that.
int pat::get_pilenum(int column) {
  engineglobal& g = robot_->global();
  const std::uint32_t h = g.pile_hash[column];
  const int len = g.pile_len[column];
  // When the search fails, link points at the end of the chain, or at the bucket itself if that is
  // empty, and the new entry is hung there.
  pile_entry** link = &g.pile_buckets[h % kPileBuckets];
  // Comparing the lengths as well keeps two contents apart when their hashes collide and one
  // is a prefix of the other.
  for (pile_entry* e = *link; e != nullptr; e = e->next) {
    if (e->hash == h && e->len == len && std::memcmp(entryCards(e), g.piles[column], len) == 0) {
      return e->id;
    }
    link = &e->next;
  }
  // Ids stay below 4096, so each fits the 12 bits pack_position gives it.
  if (g.next_pile_id >= kMaxPileIds) return -1;
  // Room for at least one zero after the cards, in whole words, because unpack_position copies
  // words: 7 cards take 8 bytes, 8 cards take 16.
  const std::size_t room = roundUp8(static_cast<std::size_t>(len) + 1);
  void* memory = g.run_arena.allocate(sizeof(pile_entry) + room);
  if (memory == nullptr) return -1;
  auto* e = ::new (memory) pile_entry{nullptr, h, g.next_pile_id++, len, g.pile_mask[column]};
  std::memset(entryCards(e), 0, room);
  std::memcpy(entryCards(e), g.piles[column], len);
  *link = e;
  g.pile_by_id[e->id] = e;
  return e->id;
}

// The order pilesort builds, as a comparison: negative when a comes first, zero for identical
// contents. Both columns need valid ids.
int pat::wcmp(int a, int b) const {
  const engineglobal& g = robot_->global();
  if (wcmpSign(g) >= 0) return g.pile_id[a] - g.pile_id[b];
  return g.pile_id[b] - g.pile_id[a];
}

bool pat::pilesort() {
  engineglobal& g = robot_->global();
  const int n = g.num_piles;
  for (int w = 0; w < n; ++w) {
    // A move voids the ids of at most two columns, so the others skip the lookup.
    if (g.pile_id[w] < 0) {
      const int id = get_pilenum(w);
      if (id < 0) return false;
      g.pile_id[w] = id;
    }
  }
  // Each column becomes one number that sorts in canonical order, the column index in its low
  // bits, so eight columns sort branch-free. Columns of equal id are identical, so how they
  // are ordered among themselves cannot show in the key.
  const bool older_first = wcmpSign(g) >= 0;
  std::uint32_t order[kMaxPiles];
  for (int w = 0; w < n; ++w) {
    const auto id = static_cast<std::uint32_t>(g.pile_id[w]);
    // Id 5 in column 3 gives 5 * 16 + 3 = 83 with older first, and 4090 * 16 + 3 = 65443
    // otherwise.
    order[w] = ((older_first ? id : kMaxPileIds - 1 - id) << 4) | static_cast<std::uint32_t>(w);
  }
  if (n == 8) {
    sortEight(order);
  } else {
    for (int k = 1; k < n; ++k) {
      const std::uint32_t v = order[k];
      int j = k;
      for (; j > 0 && order[j - 1] > v; --j) order[j] = order[j - 1];
      order[j] = v;
    }
  }
  // pile_order leads from a place in the canonical order to its column, pile_slot from the column
  // back to its place.
  for (int k = 0; k < n; ++k) {
    const int w = static_cast<int>(order[k] & 15);
    g.pile_order[k] = w;
    g.pile_slot[w] = k;
  }
  return true;
}

// Two 12-bit ids fill three bytes: 0x123 and 0x456 become 0x12, 0x34, 0x56. As the ids go out in
// canonical order, positions that differ only in the order of their columns get the same key.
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
  // An odd column count leaves one id, which takes two bytes with the last four bits zero.
  if (k < n) {
    const int j1 = g.pile_id[g.pile_order[k]];
    *key++ = static_cast<unsigned char>(j1 >> 4);
    *key++ = static_cast<unsigned char>((j1 & 15) << 4);
  }
}

// Rebuilds the working position from the foundation ranks in cluster, the column ids in the key
// and the stored cells. Columns land in canonical order, so their indexes can differ from those at
// the time of storing. The registry must still be that of the same run.
void pat::unpack_position(const pos* position) {
  engineglobal& g = robot_->global();
  const unsigned cluster = position->cluster;
  for (int s = 0; s < kPatSuitCount; ++s) g.out[s] = static_cast<card_t>((cluster >> (4 * s)) & 15);

  const unsigned char* key = nodeKey(position->node);
  const int n = g.num_piles;
  for (int k = 0; k < n; ++k) {
    int id;
    // Even places read the first 12 bits of a three-byte group, odd places the last 12, and then
    // key moves on.
    if ((k & 1) == 0) {
      id = (key[0] << 4) | (key[1] >> 4);
    } else {
      id = ((key[1] & 15) << 8) | key[2];
      key += 3;
    }
    const pile_entry* e = g.pile_by_id[id];
    // Whole words, zero after the cards (the entries are padded that way).
    const card_t* cards = entryCards(e);
    // The bound includes len itself, so the zero after the last card comes along: 8 cards copy two
    // words, an empty column one.
    for (int b = 0; b <= e->len; b += 8) std::memcpy(g.piles[k] + b, cards + b, 8);
    g.pile_len[k] = e->len;
    g.pile_top[k] = e->len - 1;
    g.pile_id[k] = id;
    g.pile_hash[k] = e->hash;
    g.pile_mask[k] = e->mask;
  }
  std::memcpy(g.cells, posCells(position), g.num_cells);
}

void pat::init_buckets() {
  engineglobal& g = robot_->global();
  // Twelve bits per column in whole bytes: 8 columns need 12 bytes, 9 need 14.
  g.key_bytes = (3 * g.num_piles) / 2 + (g.num_piles % 2);
  std::memset(g.pile_buckets, 0, sizeof g.pile_buckets);
  std::memset(g.pile_by_id, 0, sizeof g.pile_by_id);
  g.next_pile_id = 0;
  g.position_bytes = static_cast<int>(roundUp8(sizeof(pos) + g.num_cells));
  for (int a = 0; a < 64; ++a) {
    std::uint64_t onto = 0;
    for (int b = 0; b < 64; ++b) {
      const auto card = static_cast<card_t>(a), under = static_cast<card_t>(b);
      // Without the rank limit a king would be listed as going onto rank 14, which is no card.
      if (cardRank(under) <= kKing && g.stacks(card, under)) onto |= cardBit(under);
    }
    g.onto_cards[a] = onto;
  }
}

// The entries themselves live in run_arena; once the tables are cleared, no stored key can be
// unpacked.
void pat::free_buckets() {
  engineglobal& g = robot_->global();
  std::memset(g.pile_buckets, 0, sizeof g.pile_buckets);
  std::memset(g.pile_by_id, 0, sizeof g.pile_by_id);
  g.next_pile_id = 0;
}

void pat::stage_position(StagedPosition* staged) const {
  const engineglobal& g = robot_->global();
  // pack_position writes only key_bytes bytes, so the rest of the buffer needs a fixed value.
  std::memset(staged->key, 0, sizeof staged->key);
  pack_position(staged->key);
  // Four bits hold a rank from 0 to 13; foundations at 1, 2, 3 and 4 give 0x4321.
  staged->cluster =
      static_cast<std::uint16_t>(g.out[0] | (g.out[1] << 4) | (g.out[2] << 8) | (g.out[3] << 12));
  staged->hash = g.store.hashOf(staged->key, staged->cluster);
  std::memcpy(staged->cells, g.cells, sizeof staged->cells);
}

pos* pat::new_position(pos* parent, const MOVE* move) {
  StagedPosition staged;
  stage_position(&staged);
  return new_position(parent, move, staged);
}

pos* pat::new_position(pos* parent, const MOVE* move, const StagedPosition& staged) {
  engineglobal& g = robot_->global();
  const int depth = parent ? parent->depth + 1 : 0;
  tree_node* node = nullptr;
  // A new key, or a known one now reached at a shorter depth, goes on to get a position; only the
  // new key counts as stored.
  const int found = robot_->tree().insert(staged, depth, &node);
  if (found == pattree::kNew) {
    ++g.positions_stored;
  } else if (found != pattree::kFoundShorter) {
    return nullptr;
  }

  void* memory;
  // Released positions are chained through queue, which has to be read before the construction
  // below clears it.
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
  // The move is copied for the start position too, so it must not be null even without a parent.
  p->move = *move;
  p->cluster = staged.cluster;
  p->depth = static_cast<std::int16_t>(depth);
  card_t* cells = posCells(p);
  int occupied = 0;
  for (int i = 0; i < g.num_cells; ++i) {
    cells[i] = staged.cells[i];
    if (cells[i] != 0) ++occupied;
  }
  p->cell_count = static_cast<std::uint8_t>(occupied);
  return p;
}

}  // namespace vorlane
