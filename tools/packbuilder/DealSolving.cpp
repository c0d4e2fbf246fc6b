/*
 * Runs the solver on deal numbers and turns each answer into a graded deal or a failure text.
 * solveDeals starts workers that draw indexes from a shared counter and pass the numbers to
 * solveAndGrade. That function times the search on its own thread's clock, then replays and grades
 * the answer, and marks the deal solved only after both.
 */
#include "DealSolving.h"

#include <atomic>
#include <ctime>
#include <memory>
#include <thread>

#include "solver/AiRobot.h"
#include "solver/HintResult.h"

namespace vorlane::packbuilder {

std::int64_t threadClockTicks() {
  timespec now{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
  const std::int64_t nanos = static_cast<std::int64_t>(now.tv_sec) * 1000000000 + now.tv_nsec;
  // With the POSIX value of 1000000 for CLOCKS_PER_SEC, one tick is 1000 nanoseconds.
  return nanos / (1000000000 / CLOCKS_PER_SEC);
}

SolvedDeal solveAndGrade(int dealNumber) {
  SolvedDeal deal;
  deal.dealNumber = dealNumber;
  auto robot = std::make_unique<AiRobot>();
  const Endgame layout = robot->getLayoutForGameNum(dealNumber);
  const auto start = threadClockTicks();
  const int status = robot->solve(dealNumber, /*speed=*/false);
  // Taken before the status check, so a failed search reports its time too.
  deal.solverTicks = threadClockTicks() - start;
  if (status != 0) {
    deal.failure = status == 1 ? "no solution" : "the solver rejected the deal";
    return deal;
  }
  std::vector<AnswerMove> answer;
  for (const HintResult* move : robot->global().results) answer.push_back({move->moveType, move->card, move->destCard});
  auto replay = replayAnswer(layout, answer);
  if (!replay) {
    deal.failure = "the answer does not replay: " + replay.message;
    return deal;
  }
  deal.figures = *replay.figures;
  deal.grade = gradeDeal(layout, deal.figures);
  deal.solved = true;
  return deal;
}

std::vector<SolvedDeal> solveDeals(const std::vector<int>& numbers, int threads,
                                   const std::function<void(int done)>& progress) {
  std::vector<SolvedDeal> results(numbers.size());
  std::atomic<std::size_t> next{0};
  std::atomic<int> done{0};
  auto work = [&] {
    for (;;) {
      // The atomic step gives each index to one worker, so the writes to results need no lock.
      const std::size_t index = next.fetch_add(1);
      if (index >= numbers.size()) return;
      results[index] = solveAndGrade(numbers[index]);
      const int finished = done.fetch_add(1) + 1;
      if (progress) progress(finished);
    }
  };
  std::vector<std::thread> workers;
  const int count = std::max(1, threads);
  // The calling thread works as well, so four workers need only three new threads.
  for (int i = 0; i < count - 1; ++i) workers.emplace_back(work);
  work();
  for (auto& worker : workers) worker.join();
  return results;
}

}  // namespace vorlane::packbuilder
