#pragma once
// Plays a solver answer on the card table model, so answers are checked by the table's own
// rules rather than trusted: every step must be a legal move of one exposed card, and the
// table must end won.

#include <string>
#include <vector>

#include "solver/HintResult.h"
#include "table/Endgame.h"

namespace vorlane::solvertest {

// Empty when the answer is sound, else what went wrong at which step.
std::string replayAnswer(const Endgame& start, const std::vector<HintResult*>& moves);

// The layout after playing the first `steps` moves of an answer (with free cells and
// foundations in use), as the table writes it.
Endgame layoutAfter(const Endgame& start, const std::vector<HintResult*>& moves, std::size_t steps);

}  // namespace vorlane::solvertest
