#pragma once
// The fast solver's table: eight columns, four free cells and four foundations in card bytes,
// with moves that carry a whole ordered run at once and a position key that does not depend on
// the order of the columns or of the free cells.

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
  std::uint8_t to;  // column, cell, or the suit for a foundation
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

class Table {
 public:
  // True when the 52 cards are each placed exactly once (columns, cells and foundations).
  bool holdsEachCardOnce() const;

  bool won() const { return home[0] == kKing && home[1] == kKing && home[2] == kKing && home[3] == kKing; }
  int homeCount() const { return home[0] + home[1] + home[2] + home[3]; }
  int freeCells() const;
  int emptyColumns() const;
  // The most cards that may move as one run: through the free cells and the empty columns,
  // not counting an empty destination.
  int runCapacity(bool toEmptyColumn) const;
  // The number of ordered cards at the top of column w (0 for an empty column).
  int runLength(int w) const;

  card_t top(int w) const { return len[w] ? cols[w][len[w] - 1] : card_t{0}; }
  bool goesHome(card_t card) const { return cardRank(card) == home[cardSuit(card)] + 1; }
  // The automatic rule: the card is no longer needed to build on in the columns.
  bool safeHome(card_t card) const;

  void apply(const Move& m);
  void undo(const Move& m);
  // Sends every safe card home, one at a time, recording where each came from.
  int playAutomatic(AutoMove* out, int room);
  void undoAutomatic(const AutoMove* moves, int count);

  // Column hashes must be current (they are kept current by every change through this class;
  // after filling the table by hand call rehash()).
  void rehash();
  PositionKey key() const;

  card_t cols[kColumns][kColumnRoom] = {};
  std::uint8_t len[kColumns] = {};
  card_t cells[kCells] = {};
  std::uint8_t home[kPatSuitCount] = {};  // rank of the top card of each suit's foundation

 private:
  void push(int w, card_t card);
  card_t pop(int w);

  std::uint64_t colHash_[kColumns] = {};
};

inline bool stacksOn(card_t card, card_t onto) {
  return cardRank(card) + 1 == cardRank(onto) && ((card ^ onto) & 0x10) != 0;
}

}  // namespace vorlane::fast
