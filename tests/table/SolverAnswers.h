#pragma once
// The solver's deals and answers for table tests, behind a header that does not pull in the
// solver's own card constants (they clash with the table's).

#include <vector>

#include "table/Endgame.h"
#include "table/Move.h"

namespace vorlane::testfx {

// Numbered deal n as a ten-row layout.
Endgame dealLayout(int number);
// Solves on the calling thread; the status of the solver front end (0 solved).
int solveNow(const Endgame& layout, std::vector<Move>& moves);

}  // namespace vorlane::testfx
