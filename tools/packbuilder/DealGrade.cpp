/*
 * Turns a dealt layout and the figures of its replayed answer into one whole-number difficulty.
 * gradeDeal takes its terms from the replay figures, except the one that buriedLowCards reads off
 * the layout, and then weighs them. Neither function keeps state, so equal inputs give equal
 * grades.
 */
#include "DealGrade.h"

#include <algorithm>
#include <cmath>

namespace vorlane::packbuilder {

int buriedLowCards(const Endgame& deal) {
  int buried = 0;
  for (std::size_t c = 0; c < deal.size() && c < 8; ++c) {
    const auto& column = deal[c];
    for (std::size_t p = 0; p < column.size(); ++p) {
      const auto& code = column[p];
      // In a column of seven, an ace at index 2 adds 7 - 1 - 2 = 4. A card lying over two low
      // cards is counted once for each.
      if (!code.empty() && (code[0] == 'A' || code[0] == '2'))
        buried += static_cast<int>(column.size() - 1 - p);
    }
  }
  return buried;
}

DealGrade gradeDeal(const Endgame& deal, const ReplayFigures& answer) {
  DealGrade grade;
  grade.playingMoves = answer.moves - answer.foundationMoves;
  grade.peakFreeCells = answer.peakFreeCells;
  grade.cellMoves = answer.cellMoves;
  grade.meanCellsInUse = answer.meanCellsBeforeHalfway;
  grade.tightness = std::clamp(4 - answer.minRoom, 0, 4);
  grade.buriedLowCards = buriedLowCards(deal);
  grade.movesBeforeFoundation = answer.movesBeforeFoundation;
  const double score = grade.playingMoves + 1.0 * grade.buriedLowCards + 1.5 * grade.cellMoves +
                       16.0 * grade.meanCellsInUse + 1.0 * grade.movesBeforeFoundation + 4.0 * grade.tightness;
  grade.difficulty = static_cast<int>(std::lround(10.0 * score));
  return grade;
}

}  // namespace vorlane::packbuilder
