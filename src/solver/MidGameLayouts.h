#pragma once
// Mid-game tables for measuring and testing solves where the game asks for them: part of the
// way along an answer to a numbered deal, then a few moves off it, as a player who strays.

#include <optional>

#include "solver/FastTable.h"
#include "solver/HintResult.h"
#include "table/Endgame.h"

namespace vorlane {

// The same (deal, variant) always gives the same layout (ten rows, as the table writes them);
// none when the deal has no answer to follow.
std::optional<Endgame> midGameLayout(int deal, unsigned variant);

// The table as a layout array.
Endgame layoutFromFastTable(const fast::Table& t);

// Plays one answer move on t; false when it is not a legal move there.
bool playHintOn(fast::Table& t, const HintResult& move);

}  // namespace vorlane
