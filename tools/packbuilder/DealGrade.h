#pragma once
// How hard a deal feels to a player, from the deal itself and from the solver's answer.
//
// A player struggles when the way out is long, when it keeps the free cells full and leaves no
// room at its tightest point, when the low cards lie deep so that many cards must be dug away
// before anything reaches a foundation, and when progress comes late. The solver's own time is
// left out: it tracks how the search happened to go, not what the player faces.
//
//   difficulty = round(10 * ( playing moves           answer moves not to a foundation
//                           + 1.0 * buried low cards    cards above the aces and twos as dealt
//                           + 1.5 * free-cell moves     moves into a free cell
//                           + 16  * mean cells in use   free cells occupied, averaged over the
//                                                       moves before half the cards are home
//                           + 1.0 * moves before the first foundation move
//                           + 4   * tightness ))        4 - least (empty cells + empty columns)
//                                                       before a column is cleared for good
//
// Each weight is about the inverse of its term's spread over ordinary deals, so every term
// moves the score by a similar amount. (The peak number of free cells in use is recorded but
// not scored: the best-mode answers fill all four cells at some point in nearly every deal.)

#include <string>

#include "AnswerReplay.h"
#include "table/Endgame.h"

namespace vorlane::packbuilder {

struct DealGrade {
  int playingMoves = 0;
  int peakFreeCells = 0;
  int cellMoves = 0;
  double meanCellsInUse = 0;
  int tightness = 0;
  int buriedLowCards = 0;  // cards lying above the eight aces and twos as dealt
  int movesBeforeFoundation = 0;
  int difficulty = 0;
};

// Cards lying above the aces and twos of the dealt columns.
int buriedLowCards(const Endgame& deal);

DealGrade gradeDeal(const Endgame& deal, const ReplayFigures& answer);

}  // namespace vorlane::packbuilder
