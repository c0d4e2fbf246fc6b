#pragma once
// Solves candidate deals with the solver's best mode on all cores and grades the ones it wins.
// Each worker thread owns its solver instance per deal; the only shared state is the counter
// that hands out candidates and the result slots, one per candidate, written by one worker.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "DealGrade.h"
#include "PackPlan.h"

namespace vorlane::packbuilder {

struct SolvedDeal {
  int dealNumber = 0;
  bool solved = false;           // best mode found an answer and it replays to a win
  std::string failure;           // why not, when !solved
  DealGrade grade;
  ReplayFigures figures;
  std::int64_t solverTicks = 0;  // processor-clock ticks (CLOCKS_PER_SEC a second) of this search
};

// Best-mode solve, replay and grade of one deal, on the calling thread.
SolvedDeal solveAndGrade(int dealNumber);

// Solves every number in `numbers` with `threads` workers; the answer is in the same order.
// `progress` (may be empty) is called from the workers with the count done so far.
std::vector<SolvedDeal> solveDeals(const std::vector<int>& numbers, int threads,
                                   const std::function<void(int done)>& progress = {});

// Processor time of the calling thread, in clock() ticks. The game measures a deal's solver
// time with the whole process's clock(); measured per thread here it is what one solve costs,
// whichever other deals the other workers are solving at the time.
std::int64_t threadClockTicks();

}  // namespace vorlane::packbuilder
