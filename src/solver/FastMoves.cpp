#include "solver/FastMoves.h"

namespace vorlane::fast {
namespace {

Move makeMove(MoveKind kind, int from, int to, int count = 1) {
  return {kind, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to),
          static_cast<std::uint8_t>(count)};
}

int firstEmptyColumn(const Table& t, unsigned skip = 0) {
  for (int w = 0; w < kColumns; ++w) {
    if (t.len[w] == 0 && (skip & (1u << w)) == 0) return w;
  }
  return -1;
}

int firstFreeCell(const Table& t) {
  for (int i = 0; i < kCells; ++i) {
    if (t.cells[i] == 0) return i;
  }
  return -1;
}

HintResult toColumn(const Table& t, card_t card, int to) {
  if (t.len[to] == 0) return {HintResult::kToEmptyColumn, cardCode(card), {}};
  return {HintResult::kOntoCard, cardCode(card), cardCode(t.top(to))};
}

// One card from the top of column src to column dst.
void playCard(Table& t, int src, int dst, std::vector<HintResult>& out) {
  out.push_back(toColumn(t, t.top(src), dst));
  t.apply(makeMove(MoveKind::kColumnToColumn, src, dst));
}

// The top k cards of column src onto column dst, using the free cells and the empty columns
// that are neither dst nor in `reserved`. With f free cells a run of f + 1 cards goes through
// the cells; a longer one parks its upper part in an empty column first, moves the rest, and
// brings the parked part after it.
void playRun(Table& t, int src, int dst, int k, unsigned reserved, std::vector<HintResult>& out) {
  const int f = t.freeCells();
  if (k <= f + 1) {
    int parked[kCells];
    for (int p = 0; p < k - 1; ++p) {
      parked[p] = firstFreeCell(t);
      out.push_back({HintResult::kToFreeCell, cardCode(t.top(src)), {}});
      t.apply(makeMove(MoveKind::kColumnToCell, src, parked[p]));
    }
    playCard(t, src, dst, out);
    for (int p = k - 2; p >= 0; --p) {
      out.push_back(toColumn(t, t.cells[parked[p]], dst));
      t.apply(makeMove(MoveKind::kCellToColumn, parked[p], dst));
    }
    return;
  }
  const unsigned skip = reserved | (1u << dst);
  int empties = 0;
  for (int w = 0; w < kColumns; ++w) empties += t.len[w] == 0 && (skip & (1u << w)) == 0;
  const int e = firstEmptyColumn(t, skip);
  if (e < 0) {
    // Cannot happen for a move the generator offered; play it card by card as a last resort
    // so the answer stays in step with the table rather than skipping cards.
    for (int p = 0; p < k; ++p) playCard(t, src, dst, out);
    return;
  }
  const int lowerCapacity = (f + 1) << (empties - 1);
  const int parked = k - lowerCapacity > 1 ? k - lowerCapacity : 1;
  playRun(t, src, e, parked, skip, out);
  playRun(t, src, dst, k - parked, reserved | (1u << e), out);
  playRun(t, e, dst, parked, reserved, out);
}

int runCost(int k, int f, int empties) {
  if (k <= f + 1) return 2 * k - 1;
  if (empties <= 0) return k;  // not offered by the generator
  const int lowerCapacity = (f + 1) << (empties - 1);
  const int parked = k - lowerCapacity > 1 ? k - lowerCapacity : 1;
  return 2 * runCost(parked, f, empties - 1) + runCost(k - parked, f, empties - 1);
}

}  // namespace

int generateMoves(const Table& t, Move* out, Breadth breadth) {
  int n = 0;
  const int free = t.freeCells();
  const int empties = t.emptyColumns();
  const int emptyColumn = firstEmptyColumn(t);
  const int freeCell = firstFreeCell(t);
  const int ontoCapacity = (free + 1) << empties;
  const int emptyCapacity = empties > 0 ? (free + 1) << (empties - 1) : 0;

  for (int w = 0; w < kColumns; ++w) {
    const card_t card = t.top(w);
    if (card != 0 && t.goesHome(card)) out[n++] = makeMove(MoveKind::kColumnToFoundation, w, cardSuit(card));
  }
  for (int i = 0; i < kCells; ++i) {
    const card_t card = t.cells[i];
    if (card != 0 && t.goesHome(card)) out[n++] = makeMove(MoveKind::kCellToFoundation, i, cardSuit(card));
  }

  // The columns a card may land on: those topped by one of the two cards of the next rank
  // and the other colour.
  // Indexed by card: one more than the column it tops (0 when it tops none).
  std::uint8_t topping[64] = {};
  for (int w = 0; w < kColumns; ++w) {
    if (t.len[w]) topping[t.top(w) & 63] = static_cast<std::uint8_t>(w + 1);
  }
  auto landings = [&](card_t card, auto&& take) {
    const int rank = cardRank(card);
    if (rank >= kKing) return;
    const int first = (card & 0x10) ? 0 : 1;  // a black card goes on a red one
    if (const int d = topping[makeCard(first, rank + 1) & 63]) take(d - 1);
    if (const int d = topping[makeCard(first + 2, rank + 1) & 63]) take(d - 1);
  };

  for (int w = 0; w < kColumns; ++w) {
    const int len = t.len[w];
    if (len == 0) continue;
    const int run = t.runLength(w);
    const int most = run < ontoCapacity ? run : ontoCapacity;
    for (int k = 1; k <= most; ++k) {
      landings(t.cols[w][len - k], [&](int d) {
        if (d != w) out[n++] = makeMove(MoveKind::kColumnToColumn, w, d, k);
      });
    }
    if (emptyColumn >= 0) {
      const int longest = run < emptyCapacity ? run : emptyCapacity;
      for (int k = longest; k >= 1; --k) {
        if (k == len) continue;  // the whole column would only change places
        out[n++] = makeMove(MoveKind::kColumnToColumn, w, emptyColumn, k);
      }
    }
  }

  for (int i = 0; i < kCells; ++i) {
    const card_t card = t.cells[i];
    if (card == 0) continue;
    landings(card, [&](int d) { out[n++] = makeMove(MoveKind::kCellToColumn, i, d); });
    if (emptyColumn >= 0) out[n++] = makeMove(MoveKind::kCellToColumn, i, emptyColumn);
  }

  if (freeCell >= 0) {
    for (int w = 0; w < kColumns; ++w) {
      if (t.len[w] == 0 || (breadth == Breadth::kNarrow && t.runLength(w) >= 2)) continue;
      out[n++] = makeMove(MoveKind::kColumnToCell, w, freeCell);
    }
  }
  return n;
}

// The weights were settled by measuring deals 1 to 2000 and checked on 20001 to 24000.
int evaluate(const Table& t) {
  return 16 * (52 - t.homeCount()) + 4 * t.blockers() + 2 * t.buriedNext() +
         6 * (kCells - t.freeCells()) - 10 * t.emptyColumns() - t.sequenced();
}

void playOut(Table& t, const Move& m, std::vector<HintResult>& out) {
  switch (m.kind) {
    case MoveKind::kColumnToFoundation:
      out.push_back({HintResult::kToFoundation, cardCode(t.top(m.from)), {}});
      break;
    case MoveKind::kCellToFoundation:
      out.push_back({HintResult::kToFoundation, cardCode(t.cells[m.from]), {}});
      break;
    case MoveKind::kColumnToColumn:
      playRun(t, m.from, m.to, m.count, 0, out);
      return;
    case MoveKind::kCellToColumn:
      out.push_back(toColumn(t, t.cells[m.from], m.to));
      break;
    case MoveKind::kColumnToCell:
      out.push_back({HintResult::kToFreeCell, cardCode(t.top(m.from)), {}});
      break;
  }
  t.apply(m);
}

void playOutAutomatic(Table& t, std::vector<HintResult>& out) {
  AutoMove moves[52];
  const int n = t.playAutomatic(moves, 52);
  // Each suit's cards went home in rank order, ending at the foundation's top.
  int wentHome[kPatSuitCount] = {};
  for (int k = 0; k < n; ++k) ++wentHome[moves[k].suit];
  int next[kPatSuitCount];
  for (int s = 0; s < kPatSuitCount; ++s) next[s] = t.home[s] - wentHome[s] + 1;
  for (int k = 0; k < n; ++k) {
    const int s = moves[k].suit;
    out.push_back({HintResult::kToFoundation, cardCode(makeCard(s, next[s]++)), {}});
  }
}

int singleMovesOf(const Table& t, const Move& m) {
  if (m.kind != MoveKind::kColumnToColumn || m.count == 1) return 1;
  const bool toEmpty = t.len[m.to] == 0;
  return runCost(m.count, t.freeCells(), t.emptyColumns() - (toEmpty ? 1 : 0));
}

}  // namespace vorlane::fast
