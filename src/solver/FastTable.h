#pragma once
// The fast solver's table: eight columns, four free cells and four foundations in card bytes,
// with moves that carry a whole ordered run at once and a position key that does not depend on
// the order of the columns or of the free cells. Everything the search asks of a table for
// every child it looks at (the key, and the figures its evaluation adds up) is kept up to date
// card by card, so asking costs a handful of additions.

#include <array>
#include <cstdint>

#include "solver/CardBytes.h"

namespace vorlane::fast {

inline constexpr int kColumns = 8;
inline constexpr int kCells = 4;
// The longest column a 52-card table can hold, with room for the card a run lands on.
inline constexpr int kColumnRoom = 53;

enum class MoveKind : std::uint8_t {
  kColumnToFoundation,
  kCellToFoundation,
  kColumnToColumn,  // `count` cards, onto a card or into an empty column
  kCellToColumn,
  kColumnToCell,
};

// One move of the search; a run of several cards is played out card by card in the answer.
struct Move {
  MoveKind kind;
  std::uint8_t from;
  std::uint8_t to;     // column, cell, or the suit for a foundation
  std::uint8_t count;  // cards carried (1 unless a run moves between columns)
};

// Where a card sent home by the automatic rule came from, so it can be taken back.
struct AutoMove {
  bool fromCell;
  std::uint8_t index;
  std::uint8_t suit;
};

// 128 bits: the chance that two of a few million positions share a key is far below any
// hardware fault rate, which is what lets an exhausted search stand as a proof.
struct PositionKey {
  std::uint64_t a;
  std::uint64_t b;
  bool operator==(const PositionKey&) const = default;
};

// Random words: for each card at each height of a column (a column's hash is the sum of its
// cards' words), and for each card in a free cell.
struct KeyWords {
  std::array<std::array<std::uint64_t, 64>, kColumnRoom> column;
  std::array<std::uint64_t, 64> cellA;
  std::array<std::uint64_t, 64> cellB;
};
extern const KeyWords kKeyWords;

inline bool stacksOn(card_t card, card_t onto) {
  return cardRank(card) + 1 == cardRank(onto) && ((card ^ onto) & 0x10) != 0;
}

class Table {
 public:
  // True when the 52 cards are each placed exactly once (columns, cells and foundations).
  bool holdsEachCardOnce() const;
  // Brings every kept figure up to date after the cards were placed by hand.
  void rehash();

  bool won() const { return homeCount_ == 52; }
  // The column whose top card is `card`, or -1.
  int columnTopped(card_t card) const {
    const std::uint16_t at = where_[card & 63];
    if (at & kInCell) return -1;
    const int w = at >> 6;
    return len[w] > 0 && (at & 63) == len[w] - 1 && cols[w][len[w] - 1] == card ? w : -1;
  }
  int homeCount() const { return homeCount_; }
  int freeCells() const { return freeCells_; }
  int emptyColumns() const { return emptyColumns_; }
  // Cards lying above a lower card of their column, and cards lying on a card they fit on.
  int blockers() const { return blockers_; }
  int sequenced() const { return sequenced_; }
  // For each suit, the cards above its next card (none when it is in a free cell).
  int buriedNext() const;
  // The number of ordered cards at the top of column w (0 for an empty column).
  int runLength(int w) const { return len[w] ? run_[w][len[w] - 1] : 0; }

  card_t top(int w) const { return len[w] ? cols[w][len[w] - 1] : card_t{0}; }
  bool goesHome(card_t card) const { return cardRank(card) == home[cardSuit(card)] + 1; }
  // The automatic rule: the card is no longer needed to build on in the columns.
  bool safeHome(card_t card) const {
    const int rank = cardRank(card);
    if (rank != home[cardSuit(card)] + 1) return false;
    if (rank <= 2) return true;
    const int suit = cardSuit(card);
    const int opposite = 1 - (suit & 1);
    const int lowest = home[opposite] < home[opposite + 2] ? home[opposite] : home[opposite + 2];
    return lowest >= rank - 1 || (lowest >= rank - 2 && home[(suit + 2) & 3] >= rank - 3);
  }

  void apply(const Move& m);
  void undo(const Move& m);
  // Sends every safe card home, one at a time, recording where each came from.
  int playAutomatic(AutoMove* out, int room);
  // The same right after move m on a table that had no safe card left: m brought a card within
  // reach of home only if it uncovered one or moved a card home itself, so most moves need no
  // look at the foundations at all.
  int playAutomaticAfter(const Move& m, AutoMove* out, int room) {
    if (m.kind == MoveKind::kCellToColumn) return 0;
    if (m.kind == MoveKind::kColumnToColumn || m.kind == MoveKind::kColumnToCell) {
      const card_t uncovered = top(m.from);
      if (uncovered == 0 || !safeHome(uncovered)) return 0;
    }
    return playAutomatic(out, room);
  }
  void undoAutomatic(const AutoMove* moves, int count);

  PositionKey key();

  card_t cols[kColumns][kColumnRoom] = {};
  std::uint8_t len[kColumns] = {};
  card_t cells[kCells] = {};
  std::uint8_t home[kPatSuitCount] = {};  // rank of the top card of each suit's foundation

 private:
  void push(int w, card_t card) {
    const int at = len[w]++;
    cols[w][at] = card;
    colHash_[w] += kKeyWords.column[at][card & 63];
    dirty_ |= 1u << w;
    const int rank = cardRank(card);
    const int below = at ? lowest_[w][at - 1] : 99;
    blockers_ += rank > below;
    lowest_[w][at] = static_cast<std::uint8_t>(rank < below ? rank : below);
    if (at) {
      const bool fits = stacksOn(card, cols[w][at - 1]);
      sequenced_ += fits;
      run_[w][at] = static_cast<std::uint8_t>(fits ? run_[w][at - 1] + 1 : 1);
    } else {
      --emptyColumns_;
      run_[w][0] = 1;
    }
    where_[card & 63] = static_cast<std::uint16_t>(w << 6 | at);
  }
  card_t pop(int w) {
    const int at = --len[w];
    const card_t card = cols[w][at];
    colHash_[w] -= kKeyWords.column[at][card & 63];
    dirty_ |= 1u << w;
    const int below = at ? lowest_[w][at - 1] : 99;
    blockers_ -= cardRank(card) > below;
    if (at) {
      sequenced_ -= stacksOn(card, cols[w][at - 1]);
    } else {
      ++emptyColumns_;
    }
    return card;
  }
  void toCell(int i, card_t card) {
    cells[i] = card;
    --freeCells_;
    where_[card & 63] = static_cast<std::uint16_t>(kInCell | i);
  }
  card_t fromCell(int i) {
    const card_t card = cells[i];
    cells[i] = 0;
    ++freeCells_;
    return card;
  }
  void sendHome(card_t card) {
    ++home[cardSuit(card)];
    ++homeCount_;
  }
  card_t takeHome(int suit) {
    --homeCount_;
    return makeCard(suit, home[suit]--);
  }

  static constexpr std::uint16_t kInCell = 0x8000;  // or-ed with the cell's index

  std::uint64_t colHash_[kColumns] = {};
  std::uint64_t mixA_[kColumns] = {};  // the key's share of each column, while not dirty
  std::uint64_t mixB_[kColumns] = {};
  std::uint64_t sumA_ = 0, sumB_ = 0;  // the shares added up
  unsigned dirty_ = 0xFF;
  std::uint8_t lowest_[kColumns][kColumnRoom] = {};  // lowest rank from the bottom up to here
  std::uint8_t run_[kColumns][kColumnRoom] = {};     // length of the ordered run ending here
  std::uint16_t where_[64] = {};                     // column << 6 | height, or a cell
  int homeCount_ = 0;
  int freeCells_ = kCells;
  int emptyColumns_ = kColumns;
  int blockers_ = 0;
  int sequenced_ = 0;
};

inline void Table::apply(const Move& m) {
  switch (m.kind) {
    case MoveKind::kColumnToFoundation:
      sendHome(pop(m.from));
      break;
    case MoveKind::kCellToFoundation:
      sendHome(fromCell(m.from));
      break;
    case MoveKind::kColumnToColumn: {
      const int first = len[m.from] - m.count;
      for (int k = 0; k < m.count; ++k) push(m.to, cols[m.from][first + k]);
      for (int k = 0; k < m.count; ++k) pop(m.from);
      break;
    }
    case MoveKind::kCellToColumn:
      push(m.to, fromCell(m.from));
      break;
    case MoveKind::kColumnToCell:
      toCell(m.to, pop(m.from));
      break;
  }
}

inline void Table::undo(const Move& m) {
  switch (m.kind) {
    case MoveKind::kColumnToFoundation:
      push(m.from, takeHome(m.to));
      break;
    case MoveKind::kCellToFoundation:
      toCell(m.from, takeHome(m.to));
      break;
    case MoveKind::kColumnToColumn: {
      const int first = len[m.to] - m.count;
      for (int k = 0; k < m.count; ++k) push(m.from, cols[m.to][first + k]);
      for (int k = 0; k < m.count; ++k) pop(m.to);
      break;
    }
    case MoveKind::kCellToColumn:
      toCell(m.from, pop(m.to));
      break;
    case MoveKind::kColumnToCell:
      push(m.from, fromCell(m.to));
      break;
  }
}

// Only the next card of each suit can go home, and the table knows where each card lies.
inline int Table::playAutomatic(AutoMove* out, int room) {
  int n = 0;
  for (bool again = true; again && n < room;) {
    again = false;
    for (int s = 0; s < kPatSuitCount && n < room; ++s) {
      if (home[s] == kKing) continue;
      const card_t card = makeCard(s, home[s] + 1);
      if (!safeHome(card)) continue;
      const std::uint16_t at = where_[card & 63];
      if (at & kInCell) {
        const int i = at & (kCells - 1);
        sendHome(fromCell(i));
        out[n++] = {true, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(s)};
        again = true;
        continue;
      }
      const int w = at >> 6;
      if ((at & 63) != len[w] - 1) continue;
      sendHome(pop(w));
      out[n++] = {false, static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(s)};
      again = true;
    }
  }
  return n;
}

inline void Table::undoAutomatic(const AutoMove* moves, int count) {
  for (int k = count - 1; k >= 0; --k) {
    const AutoMove& m = moves[k];
    const card_t card = takeHome(m.suit);
    if (m.fromCell) {
      toCell(m.index, card);
    } else {
      push(m.index, card);
    }
  }
}

inline int Table::buriedNext() const {
  int buried = 0;
  for (int s = 0; s < kPatSuitCount; ++s) {
    if (home[s] == kKing) continue;
    const std::uint16_t at = where_[makeCard(s, home[s] + 1) & 63];
    if (at & kInCell) continue;
    buried += len[at >> 6] - 1 - (at & 63);
  }
  return buried;
}

}  // namespace vorlane::fast
