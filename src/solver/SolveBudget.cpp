#include "solver/SolveBudget.h"

#include "solver/FastEntry.h"

namespace vorlane {

const SolveBudget kGameSolveBudget = {
    /*describedPositions=*/100000,
    /*describedBytes=*/std::size_t{24} << 20,
    /*fastPositions=*/400000,
    /*fastTableBytes=*/std::size_t{16} << 20,
    /*improvePositions=*/20000,
};

namespace {

bool isCancelled(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// The described search within its part of the budget; past it, the fast solver within its own.
// The described search moves the cards of its working position, so the fast solver is handed
// the request again rather than what the search left.
template <typename Described, typename Fast>
int runWithinBudget(AiRobot& robot, const SolveBudget& budget, const std::atomic<bool>* cancel,
                    Answerer* by, Described described, Fast fastSolve) {
  engineglobal& g = robot.global();
  g.position_limit = budget.describedPositions;
  g.byte_limit = budget.describedBytes;
  g.cancel = cancel;
  const int status = described();
  g.position_limit = 0;
  g.byte_limit = 0;
  g.cancel = nullptr;
  if (by != nullptr) *by = status == kStatusFailed ? Answerer::kNone : Answerer::kDescribedSearch;
  if (!g.stopped || isCancelled(cancel)) return status;

  fast::Limits limits;
  limits.positions = budget.fastPositions;
  limits.tableBytes = budget.fastTableBytes;
  limits.improvePositions = budget.improvePositions;
  limits.cancel = cancel;
  const int fastStatus = fastSolve(limits);
  if (by != nullptr) *by = Answerer::kFastSolver;
  return fastStatus;
}

}  // namespace

int solveWithinBudget(AiRobot& robot, int number, bool speed, const SolveBudget& budget,
                      const std::atomic<bool>* cancel, Answerer* by) {
  return runWithinBudget(
      robot, budget, cancel, by, [&] { return robot.solve(number, speed); },
      [&](const fast::Limits& limits) { return solveFast(robot, number, limits); });
}

int solveWithinBudget(AiRobot& robot, const Endgame& layout, bool speed, const SolveBudget& budget,
                      const std::atomic<bool>* cancel, Answerer* by) {
  return runWithinBudget(
      robot, budget, cancel, by, [&] { return robot.solve(layout, speed); },
      [&](const fast::Limits& limits) { return solveFast(robot, layout, limits); });
}

SolveRecord solveWithinBudget(const Endgame& layout, const std::atomic<bool>* cancel) {
  AiRobot robot;
  SolveRecord record;
  record.status = solveWithinBudget(robot, layout, false, kGameSolveBudget, cancel, &record.answeredBy);
  if (record.status == kStatusSolved) {
    for (const HintResult* move : robot.global().results) record.moves.push_back(*move);
  }
  return record;
}

}  // namespace vorlane
