#pragma once
// Every solve the game starts runs within one budget: the described search first, stopped once
// it has generated a fixed number of positions or its store reaches a fixed size; then the
// fast solver within fixed limits, tried again with another variant if it finds nothing; and
// should that find nothing either, the described search again in its speed mode, within limits
// of its own. (The deals that are slow for one search or variant are quick for another.) A request can be cancelled at any moment; every search looks at the flag
// often enough to end within a millisecond.
//
//   SolveRecord answer = solveWithinBudget(layout);   // what a hint or the answer page gets

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <vector>

#include "solver/AiRobot.h"
#include "solver/HintResult.h"
#include "table/Endgame.h"

namespace vorlane {

struct SolveBudget {
  std::int64_t describedPositions;  // positions the described search may generate
  std::size_t describedBytes;       // its store
  std::int64_t fastPositions;       // positions the fast solver may examine for a first answer
  int fastVariants;                 // tries of the fast solver, each with another variant
  std::size_t fastTableBytes;       // its position table
  std::int64_t improvePositions;    // positions it may spend on shortening that answer
  std::int64_t rescuePositions;     // the speed mode's positions, when the fast solver found none
  std::size_t rescueBytes;          // and its store
};

// The one budget of the game's solves.
extern const SolveBudget kGameSolveBudget;

enum class Answerer { kNone, kDescribedSearch, kFastSolver, kSpeedSearch };

// Solves as the game does, leaving status and moves in the instance's state record. `speed`
// picks the described search's mode. `by` (optional) tells which search answered.
int solveWithinBudget(AiRobot& robot, int number, bool speed, const SolveBudget& budget,
                      const std::atomic<bool>* cancel, Answerer* by = nullptr);
int solveWithinBudget(AiRobot& robot, const Endgame& layout, bool speed, const SolveBudget& budget,
                      const std::atomic<bool>* cancel, Answerer* by = nullptr);

struct SolveRecord {
  int status = -1;  // 0 solved, 1 no solution (or none found within the budget), -1 rejected
  std::vector<HintResult> moves;
  Answerer answeredBy = Answerer::kNone;
};

// The game's solve of a layout, in best mode, on the calling thread.
SolveRecord solveWithinBudget(const Endgame& layout, const std::atomic<bool>* cancel = nullptr);

}  // namespace vorlane
