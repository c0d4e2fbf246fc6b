#include "solver/SolveBudget.h"

#include <algorithm>

#include "solver/FastEntry.h"

namespace vorlane {

// At most about 20 ms for the described search, twice 30 ms for the fast solver and 60 ms for
// the rescue on a desktop core; measured over deals 1..32000 and mid-game tables (see the
// README).
const SolveBudget kGameSolveBudget = {
    /*describedPositions=*/100000,
    /*describedBytes=*/std::size_t{24} << 20,
    /*fastPositions=*/60000,
    /*fastVariants=*/2,
    /*fastTableBytes=*/std::size_t{16} << 20,
    /*improvePositions=*/20000,
    /*rescuePositions=*/250000,
    /*rescueBytes=*/std::size_t{24} << 20,
};

namespace {

bool isCancelled(const std::atomic<bool>* cancel) {
  return cancel != nullptr && cancel->load(std::memory_order_relaxed);
}

// The described search within limits; `stopped` tells whether they ended it.
template <typename Search>
int describedWithin(AiRobot& robot, std::int64_t positions, std::size_t bytes,
                    const std::atomic<bool>* cancel, bool& stopped, Search search) {
  engineglobal& g = robot.global();
  g.position_limit = positions;
  g.byte_limit = bytes;
  g.cancel = cancel;
  const int status = search();
  g.position_limit = 0;
  g.byte_limit = 0;
  g.cancel = nullptr;
  stopped = g.stopped;
  return status;
}

// Each search moves the cards of the working position, so every one is handed the request
// afresh rather than what the last left.
template <typename Described, typename Fast>
int runWithinBudget(AiRobot& robot, const SolveBudget& budget, const std::atomic<bool>* cancel,
                    Answerer* by, Described described, Fast fastSolve) {
  auto answered = [&](Answerer who) {
    if (by != nullptr) *by = who;
  };
  bool stopped = false;
  const int status = describedWithin(robot, budget.describedPositions, budget.describedBytes, cancel,
                                     stopped, [&] { return described(false); });
  answered(status == kStatusFailed ? Answerer::kNone : Answerer::kDescribedSearch);
  if (!stopped || isCancelled(cancel)) return status;
  // The statistics tell the largest store of all the searches the request ran.
  std::size_t largest = robot.global().store_bytes;
  auto keepLargest = [&](int result) {
    largest = std::max(largest, robot.global().store_bytes);
    robot.global().store_bytes = largest;
    return result;
  };

  fast::Limits limits;
  limits.positions = budget.fastPositions;
  limits.tableBytes = budget.fastTableBytes;
  limits.improvePositions = budget.improvePositions;
  limits.cancel = cancel;
  answered(Answerer::kFastSolver);
  for (int variant = 0; variant < budget.fastVariants; ++variant) {
    // Each try takes turns between two variants of its own.
    limits.variant = static_cast<std::uint32_t>(2 * variant);
    fast::Answer detail;
    const int fastStatus = keepLargest(fastSolve(limits, &detail));
    if (detail.outcome != fast::Outcome::kUnknown || isCancelled(cancel)) return fastStatus;
  }

  // The queues' round robin carries over from run to run of one instance; the rescue searches
  // as a fresh instance would, as measured.
  robot.global().sweep_pos = 0;
  robot.global().sweep_min = 0;
  const int rescue = keepLargest(describedWithin(robot, budget.rescuePositions, budget.rescueBytes,
                                                 cancel, stopped, [&] { return described(true); }));
  answered(Answerer::kSpeedSearch);
  return rescue;
}

}  // namespace

int solveWithinBudget(AiRobot& robot, int number, bool speed, const SolveBudget& budget,
                      const std::atomic<bool>* cancel, Answerer* by) {
  return runWithinBudget(
      robot, budget, cancel, by, [&](bool rescue) { return robot.solve(number, speed || rescue); },
      [&](const fast::Limits& limits, fast::Answer* detail) { return solveFast(robot, number, limits, detail); });
}

int solveWithinBudget(AiRobot& robot, const Endgame& layout, bool speed, const SolveBudget& budget,
                      const std::atomic<bool>* cancel, Answerer* by) {
  return runWithinBudget(
      robot, budget, cancel, by, [&](bool rescue) { return robot.solve(layout, speed || rescue); },
      [&](const fast::Limits& limits, fast::Answer* detail) { return solveFast(robot, layout, limits, detail); });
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
