// The winnability mark's latency: one check under the play page's budget for each of 1000
// mid-game positions (deals 1 to 1000, half-way along the solver's own answer, and the same
// positions after one card is thrown into a free cell, which is where lost and hard positions
// come from). Reports the median, p99 and worst time per check and how the verdicts fell.
//
//   taskset -c 2 build/winnability_bench   (one pass over all 1000 on one core)
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "AnswerReplay.h"
#include "solver/AiRobot.h"
#include "solver/EngineWrapper.h"
#include "solver/WinnabilityCheck.h"
#include "table/EndgameFormat.h"

namespace vorlane {
namespace {

constexpr int kPositions = 1000;

// A free cell's first empty slot takes the top card of the first non-empty column: a move a
// player could make that often spoils a position.
Endgame withCardInCell(Endgame layout) {
  auto& cells = layout[8];
  const auto slot = std::find(cells.begin(), cells.end(), std::string(kEmptySlot));
  if (slot == cells.end()) return layout;
  for (int c = 0; c < 8; ++c) {
    if (layout[c].empty()) continue;
    *slot = layout[c].back();
    layout[c].pop_back();
    break;
  }
  return layout;
}

const std::vector<Endgame>& midGamePositions() {
  static const std::vector<Endgame> positions = [] {
    std::vector<Endgame> out;
    AiRobot robot;
    for (int deal = 1; static_cast<int>(out.size()) < kPositions; ++deal) {
      const Endgame start = makeDealEndgame(robot.getLayoutForGameNum(deal));
      if (robot.solve(start, true) != 0) continue;
      const auto& moves = robot.global().results;
      const Endgame middle = solvertest::layoutAfter(start, moves, moves.size() / 2);
      out.push_back(deal % 2 == 0 ? withCardInCell(middle) : middle);
    }
    return out;
  }();
  return positions;
}

void BM_WinnabilityMark(benchmark::State& state) {
  const auto& positions = midGamePositions();
  const WinnabilityBudget budget;  // the play page's
  AiRobot robot;
  std::vector<double> millis;
  int counts[3] = {};
  std::size_t next = 0;
  for (auto _ : state) {
    for (int i = 0; i < kPositions; ++i) {
      const Endgame& layout = positions[next++ % positions.size()];
      const auto start = std::chrono::steady_clock::now();
      const Winnability verdict = checkWinnability(robot, layout, budget);
      millis.push_back(std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count());
      ++counts[static_cast<int>(verdict)];
    }
  }
  std::sort(millis.begin(), millis.end());
  auto at = [&](double q) { return millis[std::min(millis.size() - 1, static_cast<std::size_t>(q * millis.size()))]; };
  state.counters["p50_ms"] = at(0.50);
  state.counters["p99_ms"] = at(0.99);
  state.counters["max_ms"] = millis.back();
  state.counters["winnable"] = counts[static_cast<int>(Winnability::Winnable)];
  state.counters["lost"] = counts[static_cast<int>(Winnability::Lost)];
  state.counters["unknown"] = counts[static_cast<int>(Winnability::Unknown)];
}
BENCHMARK(BM_WinnabilityMark)->Unit(benchmark::kMillisecond)->Iterations(1);

}  // namespace
}  // namespace vorlane
