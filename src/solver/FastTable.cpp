#include "solver/FastTable.h"

#include <array>

namespace vorlane::fast {
namespace {

constexpr std::uint64_t splitmix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

// A random word for each card at each height of a column: a column's hash is the sum of its
// cards' words, so a move changes it by one word.
struct Words {
  std::array<std::array<std::uint64_t, 64>, kColumnRoom> column{};
  std::array<std::uint64_t, 64> cellA{};
  std::array<std::uint64_t, 64> cellB{};
};

constexpr Words makeWords() {
  Words w;
  std::uint64_t state = 0x5EED0F7AB1Eull;
  for (auto& row : w.column) {
    for (auto& word : row) word = splitmix(state);
  }
  for (auto& word : w.cellA) word = splitmix(state);
  for (auto& word : w.cellB) word = splitmix(state);
  return w;
}

constexpr Words kWords = makeWords();

// Two unrelated mixes of a column hash: the key adds them up over the columns, so the order of
// the columns does not show, and a mix keeps two columns from cancelling each other out.
std::uint64_t mixA(std::uint64_t h) {
  h ^= h >> 33;
  h *= 0xFF51AFD7ED558CCDull;
  h ^= h >> 33;
  h *= 0xC4CEB9FE1A85EC53ull;
  return h ^ (h >> 33);
}

std::uint64_t mixB(std::uint64_t h) {
  h ^= h >> 31;
  h *= 0x7FB5D329728EA185ull;
  h ^= h >> 27;
  h *= 0x81DADEF4BC2DD44Dull;
  return h ^ (h >> 33);
}

}  // namespace

bool Table::holdsEachCardOnce() const {
  std::uint64_t seen = 0;
  int count = 0;
  auto see = [&](card_t card) {
    const int rank = cardRank(card);
    if (rank < 1 || rank > kKing || (card & ~0x3F) != 0) return false;
    if (seen & cardBit(card)) return false;
    seen |= cardBit(card);
    ++count;
    return true;
  };
  for (int w = 0; w < kColumns; ++w) {
    for (int k = 0; k < len[w]; ++k) {
      if (!see(cols[w][k])) return false;
    }
  }
  for (card_t card : cells) {
    if (card != 0 && !see(card)) return false;
  }
  for (int s = 0; s < kPatSuitCount; ++s) {
    if (home[s] > kKing) return false;
    for (int r = 1; r <= home[s]; ++r) {
      if (!see(makeCard(s, r))) return false;
    }
  }
  return count == 52;
}

int Table::freeCells() const {
  int n = 0;
  for (card_t card : cells) n += card == 0;
  return n;
}

int Table::emptyColumns() const {
  int n = 0;
  for (int w = 0; w < kColumns; ++w) n += len[w] == 0;
  return n;
}

int Table::runCapacity(bool toEmptyColumn) const {
  const int empties = emptyColumns() - (toEmptyColumn ? 1 : 0);
  return (freeCells() + 1) << (empties < 0 ? 0 : empties);
}

int Table::runLength(int w) const {
  const int n = len[w];
  if (n == 0) return 0;
  int k = 1;
  while (k < n && stacksOn(cols[w][n - k], cols[w][n - k - 1])) ++k;
  return k;
}

bool Table::safeHome(card_t card) const {
  const int rank = cardRank(card);
  if (!goesHome(card)) return false;
  if (rank <= 2) return true;
  const int suit = cardSuit(card);
  const int opposite = 1 - (suit & 1);
  const int opposite2 = opposite + 2;
  if (home[opposite] >= rank - 1 && home[opposite2] >= rank - 1) return true;
  const int same = (suit + 2) & 3;
  return home[opposite] >= rank - 2 && home[opposite2] >= rank - 2 && home[same] >= rank - 3;
}

void Table::push(int w, card_t card) {
  const int at = len[w]++;
  cols[w][at] = card;
  colHash_[w] += kWords.column[at][card & 63];
}

card_t Table::pop(int w) {
  const int at = --len[w];
  const card_t card = cols[w][at];
  colHash_[w] -= kWords.column[at][card & 63];
  return card;
}

void Table::apply(const Move& m) {
  switch (m.kind) {
    case MoveKind::kColumnToFoundation: {
      const card_t card = pop(m.from);
      ++home[cardSuit(card)];
      break;
    }
    case MoveKind::kCellToFoundation:
      ++home[cardSuit(cells[m.from])];
      cells[m.from] = 0;
      break;
    case MoveKind::kColumnToColumn: {
      const int first = len[m.from] - m.count;
      for (int k = 0; k < m.count; ++k) push(m.to, cols[m.from][first + k]);
      for (int k = 0; k < m.count; ++k) pop(m.from);
      break;
    }
    case MoveKind::kCellToColumn:
      push(m.to, cells[m.from]);
      cells[m.from] = 0;
      break;
    case MoveKind::kColumnToCell:
      cells[m.to] = pop(m.from);
      break;
  }
}

void Table::undo(const Move& m) {
  switch (m.kind) {
    case MoveKind::kColumnToFoundation: {
      const card_t card = makeCard(m.to, home[m.to]);
      --home[m.to];
      push(m.from, card);
      break;
    }
    case MoveKind::kCellToFoundation:
      cells[m.from] = makeCard(m.to, home[m.to]);
      --home[m.to];
      break;
    case MoveKind::kColumnToColumn: {
      const int first = len[m.to] - m.count;
      for (int k = 0; k < m.count; ++k) push(m.from, cols[m.to][first + k]);
      for (int k = 0; k < m.count; ++k) pop(m.to);
      break;
    }
    case MoveKind::kCellToColumn:
      cells[m.from] = pop(m.to);
      break;
    case MoveKind::kColumnToCell:
      push(m.from, cells[m.to]);
      cells[m.to] = 0;
      break;
  }
}

int Table::playAutomatic(AutoMove* out, int room) {
  int n = 0;
  for (bool again = true; again && n < room;) {
    again = false;
    for (int w = 0; w < kColumns && n < room; ++w) {
      const card_t card = top(w);
      if (card != 0 && safeHome(card)) {
        pop(w);
        ++home[cardSuit(card)];
        out[n++] = {false, static_cast<std::uint8_t>(w), static_cast<std::uint8_t>(cardSuit(card))};
        again = true;
      }
    }
    for (int i = 0; i < kCells && n < room; ++i) {
      const card_t card = cells[i];
      if (card != 0 && safeHome(card)) {
        cells[i] = 0;
        ++home[cardSuit(card)];
        out[n++] = {true, static_cast<std::uint8_t>(i), static_cast<std::uint8_t>(cardSuit(card))};
        again = true;
      }
    }
  }
  return n;
}

void Table::undoAutomatic(const AutoMove* moves, int count) {
  for (int k = count - 1; k >= 0; --k) {
    const AutoMove& m = moves[k];
    const card_t card = makeCard(m.suit, home[m.suit]);
    --home[m.suit];
    if (m.fromCell) {
      cells[m.index] = card;
    } else {
      push(m.index, card);
    }
  }
}

void Table::rehash() {
  for (int w = 0; w < kColumns; ++w) {
    std::uint64_t h = 0;
    for (int k = 0; k < len[w]; ++k) h += kWords.column[k][cols[w][k] & 63];
    colHash_[w] = h;
  }
}

PositionKey Table::key() const {
  PositionKey key{0x243F6A8885A308D3ull, 0x13198A2E03707344ull};
  for (int w = 0; w < kColumns; ++w) {
    if (len[w] == 0) continue;
    key.a += mixA(colHash_[w]);
    key.b += mixB(colHash_[w]);
  }
  for (card_t card : cells) {
    key.a += kWords.cellA[card & 63];
    key.b += kWords.cellB[card & 63];
  }
  return key;
}

}  // namespace vorlane::fast
