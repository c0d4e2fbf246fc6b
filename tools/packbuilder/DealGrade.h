#pragma once
// How hard a deal feels to a player, from the deal itself and from the solver's answer.
//
// A player struggles when the way out is long, when it needs every free cell and empty column
// at its tightest point, when the low cards lie deep so that many cards must be dug away before
// anything reaches a foundation, and when progress comes late. The solver's own time is left
// out: it tracks how the search happened to go, not what the player sees.
//
//   difficulty = 10 * ( playing moves                (answer moves not to a foundation)
//                     + 6 * free cells at the peak    (0..4)
//                     + 4 * tightness                 (4 - least room before a column clears)
//                     + 0.5 * cards above aces and twos in the deal
//                     + 0.25 * moves before the first foundation move )
//
// The weights make each term move the score by a similar amount across ordinary deals.

#include <string>

#include "AnswerReplay.h"
#include "table/Endgame.h"

namespace vorlane::packbuilder {

struct DealGrade {
  int playingMoves = 0;
  int peakFreeCells = 0;
  int tightness = 0;
  int buriedLowCards = 0;  // cards lying above the eight aces and twos as dealt
  int movesBeforeFoundation = 0;
  int difficulty = 0;
};

// Cards lying above the aces and twos of the dealt columns.
int buriedLowCards(const Endgame& deal);

DealGrade gradeDeal(const Endgame& deal, const ReplayFigures& answer);

}  // namespace vorlane::packbuilder
