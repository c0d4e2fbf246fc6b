#pragma once
// Numbered deals for the board, from the deal generator. Kept apart from the table's headers:
// the solver and the table each name their own card constants.

#include <optional>

#include "table/Endgame.h"

namespace vorlane {

// The 8 column rows of numbered deal `number`, or none when the generator gives no deal.
std::optional<Endgame> numberedDeal(int number);

}  // namespace vorlane
