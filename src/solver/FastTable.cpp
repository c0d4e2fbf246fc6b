#include "solver/FastTable.h"

namespace vorlane::fast {
namespace {

constexpr std::uint64_t splitmix(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

constexpr KeyWords makeWords() {
  KeyWords w{};
  std::uint64_t state = 0x5EED0F7AB1Eull;
  for (auto& row : w.column) {
    for (auto& word : row) word = splitmix(state);
  }
  for (auto& word : w.cellA) word = splitmix(state);
  for (auto& word : w.cellB) word = splitmix(state);
  return w;
}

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

constexpr KeyWords kKeyWords = makeWords();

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
    if (len[w] > kColumnRoom) return false;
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

void Table::rehash() {
  std::uint8_t lengths[kColumns];
  card_t held[kCells];
  for (int w = 0; w < kColumns; ++w) lengths[w] = len[w];
  for (int i = 0; i < kCells; ++i) held[i] = cells[i];
  // Place the cards again through the one path that keeps the figures.
  homeCount_ = home[0] + home[1] + home[2] + home[3];
  freeCells_ = kCells;
  emptyColumns_ = kColumns;
  blockers_ = 0;
  sequenced_ = 0;
  dirty_ = 0xFF;
  sumA_ = sumB_ = 0;
  for (int w = 0; w < kColumns; ++w) {
    colHash_[w] = 0;
    mixA_[w] = mixB_[w] = 0;
    len[w] = 0;
    for (int k = 0; k < lengths[w] && k < kColumnRoom; ++k) push(w, cols[w][k]);
  }
  for (int i = 0; i < kCells; ++i) {
    cells[i] = 0;
    if (held[i] != 0) toCell(i, held[i]);
  }
}

PositionKey Table::key() {
  for (unsigned dirty = dirty_; dirty != 0; dirty &= dirty - 1) {
    const int w = __builtin_ctz(dirty);
    sumA_ -= mixA_[w];
    sumB_ -= mixB_[w];
    // An empty column adds nothing, whatever its (zero) hash would mix to.
    mixA_[w] = len[w] ? mixA(colHash_[w]) : 0;
    mixB_[w] = len[w] ? mixB(colHash_[w]) : 0;
    sumA_ += mixA_[w];
    sumB_ += mixB_[w];
  }
  dirty_ = 0;
  PositionKey key{sumA_ + 0x243F6A8885A308D3ull, sumB_ + 0x13198A2E03707344ull};
  for (card_t card : cells) {
    key.a += kKeyWords.cellA[card & 63];
    key.b += kKeyWords.cellB[card & 63];
  }
  return key;
}

}  // namespace vorlane::fast
