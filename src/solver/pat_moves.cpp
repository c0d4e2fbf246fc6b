// Candidate moves, the automove rule, priorities and irreversible moves. The order in which
// candidates are generated decides which answer the search finds first, so it is fixed.
#include <bit>
#include <cstring>

#include "solver/AiRobot.h"
#include "solver/SolverMemory.h"
#include "solver/pat.h"

namespace vorlane {
namespace {

MOVE makeCandidate(card_t card, int from, int from_kind, int to, int to_kind, card_t src,
                   card_t dest, int pri) {
  MOVE m;
  m.card = card;
  m.from = static_cast<std::uint8_t>(from);
  m.to = static_cast<std::uint8_t>(to);
  m.from_kind = static_cast<std::uint8_t>(from_kind);
  m.to_kind = static_cast<std::uint8_t>(to_kind);
  m.src_card = src;
  m.dest_card = dest;
  m.pri = static_cast<std::int8_t>(pri);
  return m;
}

// The number of cards in a set; written out because a portable build has no instruction for it.
int countCards(std::uint64_t set) {
  set -= (set >> 1) & 0x5555555555555555ull;
  set = (set & 0x3333333333333333ull) + ((set >> 2) & 0x3333333333333333ull);
  set = (set + (set >> 4)) & 0x0F0F0F0F0F0F0F0Full;
  return static_cast<int>((set * 0x0101010101010101ull) >> 56);
}

void addPriority(MOVE& m, int amount) {
  m.pri = static_cast<std::int8_t>(static_cast<std::uint8_t>(m.pri + amount));
}

}  // namespace

bool pat::good_automove(int suit, int rank) const {
  const card_t* out = robot_->global().out;
  if (rank <= 2) return true;
  const int opposite = 1 - (suit & 1);
  const int opposite2 = opposite + 2;
  if (out[opposite] >= rank - 1 && out[opposite2] >= rank - 1) return true;
  const int same = (suit + 2) & 3;
  return out[opposite] >= rank - 2 && out[opposite2] >= rank - 2 && out[same] >= rank - 3;
}

int pat::get_possible_moves(int* automatic, int* foundation_count) {
  engineglobal& g = robot_->global();
  MOVE* const c = g.candidates;
  const int piles = g.num_piles;
  const int ncells = g.num_cells;
  int n = 0;

  // Foundation moves; the first automatic one is the only candidate.
  for (int w = 0; w < piles; ++w) {
    const int len = g.pile_len[w];
    if (len == 0) continue;
    const card_t card = g.piles[w][len - 1];
    const int suit = cardSuit(card);
    const int rank = cardRank(card);
    if (rank != g.out[suit] + 1) continue;
    c[n] = makeCandidate(card, w, kColumn, suit, kFoundation, len > 1 ? g.piles[w][len - 2] : 0,
                         0, 0);
    if (good_automove(suit, rank)) {
      c[0] = c[n];
      *automatic = 1;
      return 1;
    }
    ++n;
  }
  for (int i = 0; i < ncells; ++i) {
    const card_t card = g.cells[i];
    if (card == 0) continue;
    const int suit = cardSuit(card);
    const int rank = cardRank(card);
    if (rank != g.out[suit] + 1) continue;
    c[n] = makeCandidate(card, i, kFreeCell, suit, kFoundation, 0, 0, 0);
    if (good_automove(suit, rank)) {
      c[0] = c[n];
      *automatic = 1;
      return 1;
    }
    ++n;
  }
  *automatic = 0;
  *foundation_count = n;

  int empty_column = -1;
  for (int w = 0; w < piles; ++w) {
    if (g.pile_len[w] == 0) {
      empty_column = w;
      break;
    }
  }
  const int* weights = g.weights;

  // Column to the first empty column; a lone card would only change places.
  if (empty_column >= 0) {
    for (int w = 0; w < piles; ++w) {
      const int len = g.pile_len[w];
      if (w == empty_column || len <= 1) continue;
      c[n++] = makeCandidate(g.piles[w][len - 1], w, kColumn, empty_column, kColumn,
                             g.piles[w][len - 2], 0, weights[kToEmptyColumn]);
    }
  }

  // The columns a card may go onto, lowest first, from a table of the tops: only the (at most
  // four) cards it can stack on need looking at, not every column.
  std::uint16_t* const tops = g.top_columns;
  for (int d = 0; d < piles; ++d) {
    if (g.pile_len[d] > 0) tops[g.piles[d][g.pile_len[d] - 1] & 63] |= std::uint16_t(1u << d);
  }
  auto columnsTaking = [&](card_t card) {
    unsigned set = 0;
    for (std::uint64_t onto = g.onto_cards[card & 63]; onto != 0; onto &= onto - 1) {
      set |= tops[std::countr_zero(onto)];
    }
    return set;
  };

  // Column onto column.
  for (int w = 0; w < piles; ++w) {
    const int len = g.pile_len[w];
    if (len == 0) continue;
    const card_t card = g.piles[w][len - 1];
    const card_t src = len > 1 ? g.piles[w][len - 2] : 0;
    for (unsigned set = columnsTaking(card) & ~(1u << w); set != 0; set &= set - 1) {
      const int d = std::countr_zero(set);
      const card_t onto = g.piles[d][g.pile_len[d] - 1];
      c[n++] = makeCandidate(card, w, kColumn, d, kColumn, src, onto, weights[kColumnOntoCard]);
    }
  }

  // Free cell onto column.
  for (int i = 0; i < ncells; ++i) {
    const card_t card = g.cells[i];
    if (card == 0) continue;
    for (unsigned set = columnsTaking(card); set != 0; set &= set - 1) {
      const int d = std::countr_zero(set);
      const card_t onto = g.piles[d][g.pile_len[d] - 1];
      c[n++] = makeCandidate(card, i, kFreeCell, d, kColumn, 0, onto, weights[kCellOntoCard]);
    }
  }
  for (int d = 0; d < piles; ++d) {
    if (g.pile_len[d] > 0) tops[g.piles[d][g.pile_len[d] - 1] & 63] = 0;
  }

  // Free cell to the first empty column.
  if (empty_column >= 0) {
    for (int i = 0; i < ncells; ++i) {
      const card_t card = g.cells[i];
      if (card == 0) continue;
      c[n++] = makeCandidate(card, i, kFreeCell, empty_column, kColumn, 0, 0,
                             weights[kCellToEmptyColumn]);
    }
  }

  // Column to the first empty free cell.
  int empty_cell = -1;
  for (int i = 0; i < ncells; ++i) {
    if (g.cells[i] == 0) {
      empty_cell = i;
      break;
    }
  }
  if (empty_cell >= 0) {
    for (int w = 0; w < piles; ++w) {
      const int len = g.pile_len[w];
      if (len == 0) continue;
      c[n++] = makeCandidate(g.piles[w][len - 1], w, kColumn, empty_cell, kFreeCell,
                             len > 1 ? g.piles[w][len - 2] : 0, 0, weights[kColumnToCell]);
    }
  }
  return n;
}

void pat::mark_irreversible(int n) {
  engineglobal& g = robot_->global();
  for (int i = 0; i < n; ++i) {
    MOVE& m = g.candidates[i];
    bool irreversible = false;
    if (m.to_kind == kFoundation) {
      irreversible = true;
    } else if (m.from_kind == kColumn && m.src_card != 0) {
      irreversible = !g.stacks(m.card, m.src_card);
    }
    if (irreversible) addPriority(m, g.weights[kIrreversibleBonus]);
  }
}

void pat::prioritize(MOVE* moves, int n) {
  engineglobal& g = robot_->global();
  card_t needed[kPatSuitCount];
  for (int s = 0; s < kPatSuitCount; ++s) {
    needed[s] = g.out[s] == kKing ? 0 : static_cast<card_t>(Osuit[s] + g.out[s] + 1);
  }

  // Entries per column: one for each needed card or card after it that the column holds,
  // counting columns in index order and each from the bottom card up, at most 8 in all.
  int entries[kMaxPiles] = {};
  if (g.cards_distinct) {
    // Each of these (at most 8) cards then lies in one place at most, so the limit is never
    // reached and the card sets of the columns give the counts.
    std::uint64_t wanted = 0;
    for (int s = 0; s < kPatSuitCount; ++s) {
      if (needed[s] != 0) wanted |= cardBit(needed[s]) | cardBit(needed[s] + 1);
    }
    for (int w = 0; w < g.num_piles; ++w) entries[w] = countCards(g.pile_mask[w] & wanted);
  } else {
    int listed = 0;
    for (int w = 0; w < g.num_piles && listed < 8; ++w) {
      const int len = g.pile_len[w];
      for (int k = 0; k < len && listed < 8; ++k) {
        const card_t card = g.piles[w][k];
        const card_t need = needed[cardSuit(card)];
        if (need != 0 && (card == need || card == need + 1)) {
          ++entries[w];
          ++listed;
        }
      }
    }
  }

  for (int i = 0; i < n; ++i) {
    MOVE& m = moves[i];
    if (m.card == 0) continue;
    if (m.from_kind == kColumn) {
      const int w = m.from;
      // Adding once per entry, each wrapping, is adding the product once.
      addPriority(m, entries[w] * g.weights[kNeededSourceBonus]);
      if (g.pile_len[w] > 1) {
        const card_t below = g.piles[w][g.pile_len[w] - 2];
        for (int s = 0; s < kPatSuitCount; ++s) {
          if (needed[s] != 0 && below == needed[s]) {
            addPriority(m, g.weights[kUncoverNeededBonus]);
            break;
          }
        }
      }
    }
    if (m.to_kind == kColumn) addPriority(m, -entries[m.to] * g.weights[kNeededDestPenalty]);
  }
}

std::unique_ptr<MOVE[]> pat::get_moves(pos* parent, int* count) {
  engineglobal& g = robot_->global();
  int automatic = 0;
  int foundation = 0;
  const int generated = get_possible_moves(&automatic, &foundation);
  int n = generated;
  MOVE* const c = g.candidates;

  if (!automatic) {
    // Moving the card that was just moved again would only undo or shift that move.
    if (parent->depth > 0) {
      const card_t last = parent->move.card;
      for (int i = 0; i < generated; ++i) {
        if (c[i].card == last) {
          c[i].card = 0;
          --n;
        }
      }
    }
    mark_irreversible(n);
  }

  if (n == 0) {
    if (g.out[0] == kKing && g.out[1] == kKing && g.out[2] == kKing && g.out[3] == kKing) {
      win(parent);
      g.status = kStatusSolved;
    }
    return nullptr;
  }

  if (!automatic) prioritize(c, generated);

  auto moves = tryAllocateArray<MOVE>(n);
  if (!moves) return nullptr;
  int copied = 0;
  auto copyRange = [&](int begin, int end) {
    for (int i = begin; i < end && copied < n; ++i) {
      if (c[i].card != 0) moves[copied++] = c[i];
    }
  };
  if (!automatic && foundation > 0) {
    copyRange(foundation, generated);
    copyRange(0, foundation);
  } else {
    copyRange(0, generated);
  }
  *count = copied;
  if (copied == 0) return nullptr;
  return moves;
}

}  // namespace vorlane
