#pragma once
// One move of a solver answer. A move names no source place: the receiver finds the card on its
// table and picks the destination place of the given kind itself.

#include <string>

namespace vorlane {

struct HintResult {
  enum Type : int { kOntoCard = 0, kToFreeCell = 1, kToEmptyColumn = 2, kToFoundation = 3 };

  int moveType = kOntoCard;
  std::string card;      // code of the card moved, e.g. "QH"
  std::string destCard;  // code of the card it lands on when moveType is kOntoCard, else empty
};

}  // namespace vorlane
