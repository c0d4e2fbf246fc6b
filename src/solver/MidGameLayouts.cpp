/*
 * Builds a repeatable mid-game table from a deal number and a variant. midGameLayout solves the
 * deal, replays a pseudo-random stretch of the answer through playHintOn, then tries short random
 * detours and keeps the first one the solver still wins. Answer moves name cards rather than
 * places, so they must be replayed in order, each on the table the earlier ones left.
 * layoutFromFastTable finally turns that table into rows of card codes.
 */
#include "solver/MidGameLayouts.h"

#include "solver/FastEntry.h"
#include "solver/FastMoves.h"

namespace vorlane {
namespace {

// The place of an exposed card: a column index, or 100 + a free-cell index; -1 when the card is
// not exposed.
int exposedPlace(const fast::Table& t, const std::string& code) {
  for (int w = 0; w < fast::kColumns; ++w) {
    if (t.len[w] > 0 && cardCode(t.top(w)) == code) return w;
  }
  for (int i = 0; i < fast::kCells; ++i) {
    if (t.cells[i] != 0 && cardCode(t.cells[i]) == code) return 100 + i;
  }
  return -1;
}

// Steps a linear congruential generator modulo 2^32. Its low bits repeat with short periods, so
// the lowest eight are dropped before callers take a remainder. Each call advances the caller's
// state, so adding or reordering calls changes every later choice.
std::uint32_t nextRandom(std::uint32_t& state) {
  state = state * 1103515245u + 12345u;
  return state >> 8;
}

}  // namespace

bool playHintOn(fast::Table& t, const HintResult& move) {
  using fast::MoveKind;
  const int place = exposedPlace(t, move.card);
  if (place < 0) return false;
  // Splits the combined place again: 102 is free cell 2, while 5 is column 5.
  const bool fromCell = place >= 100;
  const int from = fromCell ? place - 100 : place;
  const card_t card = fromCell ? t.cells[from] : t.top(from);
  // Applies a single-card move and reports success unconditionally, so each case below must check
  // legality first. The meaning of `to` follows the kind: a suit for a foundation, otherwise a
  // cell or column index.
  auto column = [&](MoveKind kind, int to) {
    t.apply({kind, static_cast<std::uint8_t>(from), static_cast<std::uint8_t>(to), 1});
    return true;
  };
  switch (move.moveType) {
    case HintResult::kToFoundation:
      if (!t.goesHome(card)) return false;
      return column(fromCell ? MoveKind::kCellToFoundation : MoveKind::kColumnToFoundation, cardSuit(card));
    case HintResult::kToFreeCell:
      if (fromCell) return false;
      for (int i = 0; i < fast::kCells; ++i) {
        if (t.cells[i] == 0) return column(MoveKind::kColumnToCell, i);
      }
      return false;
    case HintResult::kToEmptyColumn:
      for (int w = 0; w < fast::kColumns; ++w) {
        if (t.len[w] == 0) return column(fromCell ? MoveKind::kCellToColumn : MoveKind::kColumnToColumn, w);
      }
      return false;
    case HintResult::kOntoCard:
      for (int w = 0; w < fast::kColumns; ++w) {
        // A free-cell source has a cell index in `from`, which may equal a column number: a card
        // from cell 2 may still land on column 2. Only a column source rules out its own column.
        if ((fromCell || w != from) && t.len[w] > 0 && cardCode(t.top(w)) == move.destCard) {
          if (!fast::stacksOn(card, t.top(w))) return false;
          return column(fromCell ? MoveKind::kCellToColumn : MoveKind::kColumnToColumn, w);
        }
      }
      return false;
    default:
      return false;
  }
}

Endgame layoutFromFastTable(const fast::Table& t) {
  Endgame layout(kLayoutRowCount);
  for (int w = 0; w < fast::kColumns; ++w) {
    for (int k = 0; k < t.len[w]; ++k) layout[w].push_back(cardCode(t.cols[w][k]));
  }
  for (int i = 0; i < fast::kCells; ++i) {
    layout[kFreeCellRow].push_back(t.cells[i] ? cardCode(t.cells[i]) : std::string(kEmptySlot));
  }
  // The table writes the foundations in the order hearts, clubs, diamonds, spades.
  for (const int suit : {2, 1, 0, 3}) {
    // home[suit] serves as the rank of the top foundation card, and 0 means that foundation is
    // empty.
    layout[kFoundationRow].push_back(t.home[suit] ? cardCode(makeCard(suit, t.home[suit]))
                                                  : std::string(kEmptySlot));
  }
  return layout;
}

std::optional<Endgame> midGameLayout(int deal, unsigned variant) {
  AiRobot robot;
  robot.getLayoutForGameNum(deal);
  fast::Table t = fastTableFromWorkingPosition(robot.global());
  fast::Limits limits;
  limits.positions = 200000;
  const fast::Answer answer = fast::solve(t, limits);
  if (answer.outcome != fast::Outcome::kSolved || answer.moves.size() < 8) return std::nullopt;

  // Unsigned arithmetic wraps here, so large deal numbers are well defined and the sequence
  // depends on deal and variant alone.
  std::uint32_t random = static_cast<std::uint32_t>(deal) * 2654435761u + variant * 40503u + 1;
  const std::size_t along = 4 + nextRandom(random) % (answer.moves.size() * 3 / 4);
  for (std::size_t i = 0; i < along; ++i) {
    if (!playHintOn(t, answer.moves[i])) return std::nullopt;
  }
  // A few single-card moves of the player's own, never straight home, that keep the table
  // winnable (a stray move can lose the game, and a lost table measures nothing): fewer of
  // them when three keep losing it, and at worst none.
  for (int attempt = 0; attempt < 9; ++attempt) {
    // Each attempt strays from a fresh copy, leaving t on the answer line; the random state
    // carries on, so attempts can differ.
    fast::Table strayed = t;
    // Integer division sets the length: attempts 0 to 2 take up to three steps, 3 to 5 two, and 6
    // to 8 one.
    for (int step = 0; step < 3 - attempt / 3; ++step) {
      fast::Move moves[fast::kMoveRoom];
      const int n = fast::generateMoves(strayed, moves);
      fast::Move chosen[fast::kMoveRoom];
      int count = 0;
      for (int i = 0; i < n; ++i) {
        const bool home = moves[i].kind == fast::MoveKind::kColumnToFoundation ||
                          moves[i].kind == fast::MoveKind::kCellToFoundation;
        if (!home && moves[i].count == 1) chosen[count++] = moves[i];
      }
      if (count == 0) break;
      strayed.apply(chosen[nextRandom(random) % count]);
    }
    // Running out of positions counts as a loss here, since only a proven win is accepted.
    if (fast::solve(strayed, limits).outcome == fast::Outcome::kSolved) return layoutFromFastTable(strayed);
  }
  return layoutFromFastTable(t);
}

}  // namespace vorlane
