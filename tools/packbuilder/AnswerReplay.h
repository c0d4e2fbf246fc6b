#pragma once
// Plays a solver answer move by move on a dealt layout, checking every move against the table
// rules, and records how much room the answer needs on the way. A pack only ships deals whose
// answers replay to a won table, so a solver fault cannot slip an unwinnable deal into a pack.

#include <optional>
#include <string>
#include <vector>

#include "table/Endgame.h"

namespace vorlane::packbuilder {

// One move of an answer: moveType 0 onto destCard, 1 to a free cell, 2 to an empty column,
// 3 to the foundation. The moved card may carry the cards above it (a sequence move).
struct AnswerMove {
  int moveType = 0;
  std::string card;
  std::string destCard;
};

struct ReplayFigures {
  int moves = 0;                  // moves in the answer
  int foundationMoves = 0;        // of which to the foundation
  int cardsMoved = 0;             // single cards moved, a sequence move counting each card
  int peakFreeCells = 0;          // most free cells occupied at once
  int minRoom = 0;                // least (empty free cells + empty columns) after any move
                                  // before the first column is cleared for good
  int movesBeforeFoundation = 0;  // moves made before the first card reaches a foundation
  int halfwayFoundation = 0;      // moves until 26 cards are on the foundations
  int cellMoves = 0;              // moves into a free cell
  double meanCellsBeforeHalfway = 0;  // free cells occupied, averaged over the moves made
                                      // before half the cards are home
};

struct [[nodiscard]] ReplayResult {
  std::optional<ReplayFigures> figures;  // set when the answer wins the deal
  std::string message;                   // why it did not
  explicit operator bool() const { return figures.has_value(); }
};

// `deal` holds the eight dealt columns, bottom card first.
ReplayResult replayAnswer(const Endgame& deal, const std::vector<AnswerMove>& answer);

}  // namespace vorlane::packbuilder
