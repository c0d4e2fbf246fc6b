#pragma once
// The fast solver's moves from a table, how good a table looks, and how a move is played out
// card by card for the answer.

#include <vector>

#include "solver/FastTable.h"
#include "solver/HintResult.h"

namespace vorlane::fast {

// Enough for every move of a 52-card table.
inline constexpr int kMoveRoom = 128;

enum class Breadth {
  kEveryMove,
  // Leaves out sending to a free cell a card that lies on a card it fits on: it breaks an
  // ordered run and is seldom the way on, so a search that tries only the best few children
  // spends its tries better elsewhere.
  kNarrow,
};

// Every move that can matter: a card home, an ordered run onto a card or into an empty column
// (every length that fits, but never a whole column into another empty one), a free-cell card
// onto a card or into an empty column, a column's top card into a free cell. Empty columns and
// free cells are interchangeable, so only the first of each is offered.
int generateMoves(const Table& t, Move* out, Breadth breadth = Breadth::kEveryMove);

// Smaller is better: how far the table looks from won.
int evaluate(const Table& t);

// Plays move m on t one card at a time, appending each card's move to out.
void playOut(Table& t, const Move& m, std::vector<HintResult>& out);
// Plays every automatic foundation move on t, appending each to out.
void playOutAutomatic(Table& t, std::vector<HintResult>& out);
// The single-card moves m takes, without playing it.
int singleMovesOf(const Table& t, const Move& m);

}  // namespace vorlane::fast
