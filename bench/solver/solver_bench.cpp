// Hot paths of the solver: move generation, column hashing and ids, key packing, the key
// store, and whole solves.
#include <benchmark/benchmark.h>

#include <cstring>
#include <memory>

#include "solver/AiRobot.h"
#include "solver/FastEntry.h"
#include "solver/SolveBudget.h"
#include "solver/KeyStore.h"
#include "solver/pat.h"
#include "solver/patmain.h"
#include "solver/pattree.h"

namespace vorlane {
namespace {

// A solver with deal 1 in its working position and a run's registry and store open.
struct OpenRun {
  // The benchmarks build this ahead of their timed loop, so the setup is not measured. The closing
  // pilesort leaves the columns sorted for the first call on the position.
  OpenRun() : robot(std::make_unique<AiRobot>()) {
    robot->getLayoutForGameNum(1);
    robot->main().set_param(1);
    robot->position().init_buckets();
    robot->tree().init_clusters();
    robot->position().hash_layout();
    robot->position().pilesort();
  }
  // The body runs before the robot member is destroyed, so position and tree still exist while
  // their memory is released. The unique_ptr also rules out copies, which would free it twice.
  ~OpenRun() {
    robot->position().free_buckets();
    robot->tree().free_clusters();
    robot->tree().free_blocks();
  }
  std::unique_ptr<AiRobot> robot;
};

// No move is made, so each pass generates from the same position.
void BM_CandidateMoves(benchmark::State& state) {
  OpenRun run;
  int automatic = 0, foundation = 0;
  for (auto _ : state) {
    benchmark::DoNotOptimize(run.robot->position().get_possible_moves(&automatic, &foundation));
  }
}
BENCHMARK(BM_CandidateMoves);

void BM_MakeSortUndo(benchmark::State& state) {
  OpenRun run;
  int automatic = 0, foundation = 0;
  const int n = run.robot->position().get_possible_moves(&automatic, &foundation);
  // The candidates are copied out of the engine's shared array, so the loop does not depend on
  // what happens to that array later.
  std::vector<MOVE> moves(run.robot->global().candidates, run.robot->global().candidates + n);
  std::size_t i = 0;
  for (auto _ : state) {
    // Cycles through the moves: with five of them the indexes run 0 to 4 and start again at 0.
    const MOVE& m = moves[i++ % moves.size()];
    run.robot->position().make_move(&m);
    benchmark::DoNotOptimize(run.robot->position().pilesort());
    run.robot->position().undo_move(&m);
    // Undoing must be followed by a sort, so that the next pass starts from the same column order.
    // One pass therefore times two sorts.
    run.robot->position().pilesort();
  }
}
BENCHMARK(BM_MakeSortUndo);

void BM_PackKnownKey(benchmark::State& state) {
  OpenRun run;
  int cluster = 0;
  tree_node* node = nullptr;
  // Stores the position once outside the timing. Nothing moves afterwards, so the loop keeps
  // packing and looking up a key that is already there.
  run.robot->tree().insert(&cluster, 0, &node);
  for (auto _ : state) {
    benchmark::DoNotOptimize(run.robot->tree().insert(&cluster, 1, &node));
  }
}
BENCHMARK(BM_PackKnownKey);

// New keys into a growing store: hashing, probing, carving and the table doubling.
void BM_StoreNewKeys(benchmark::State& state) {
  KeyStore store;
  if (!store.open(12)) {
    state.SkipWithError("no memory");
    return;
  }
  unsigned char key[kMaxKeyBytes] = {};
  std::uint32_t n = 0;
  tree_node* node = nullptr;
  for (auto _ : state) {
    ++n;
    // The counter goes into bytes 0 to 3 and again into 6 to 9, so keys stay distinct until n
    // wraps after 2^32 passes. The low byte picks one of 256 clusters: n = 258 goes to cluster 2.
    std::memcpy(key, &n, sizeof n);
    std::memcpy(key + 6, &n, sizeof n);
    const auto cluster = static_cast<std::uint16_t>(n & 255);
    const std::uint32_t hash = store.hashOf(key, cluster);
    benchmark::DoNotOptimize(store.insert(key, cluster, hash, 1, true, &node));
  }
}
BENCHMARK(BM_StoreNewKeys);

// A new robot per pass keeps one solve from helping the next, at the price of timing its
// construction and destruction too.
void BM_Solve(benchmark::State& state) {
  const int deal = static_cast<int>(state.range(0));
  const bool speed = state.range(1) != 0;
  long positions = 0;
  for (auto _ : state) {
    AiRobot robot;
    benchmark::DoNotOptimize(robot.solve(deal, speed));
    positions += robot.global().positions_generated;
  }
  // kIsRate divides the total by the elapsed time: three solves of 1000 positions in half a second
  // show as 6000 per second.
  state.counters["positions"] =
      benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}
BENCHMARK(BM_Solve)->Args({1, 1})->Args({617, 1})->Args({1, 0})->Args({5, 0})->Unit(benchmark::kMillisecond);

// The fast solver to its first answer, and with a fixed amount of shortening.
void BM_FastSolve(benchmark::State& state) {
  const int deal = static_cast<int>(state.range(0));
  fast::Limits limits;
  limits.improvePositions = state.range(1);
  long positions = 0;
  for (auto _ : state) {
    AiRobot robot;
    fast::Answer detail;
    benchmark::DoNotOptimize(solveFast(robot, deal, limits, &detail));
    positions += detail.positions;
  }
  state.counters["positions"] =
      benchmark::Counter(static_cast<double>(positions), benchmark::Counter::kIsRate);
}
// Deal 1 appears with 0 and with 200000, so the gap between those two rows is the cost of
// shortening.
BENCHMARK(BM_FastSolve)->Args({1, 0})->Args({617, 0})->Args({11982, 0})->Args({31465, 0})->Args({1, 200000})
    ->Unit(benchmark::kMillisecond);

// What a hint costs the game: within the budget (deal 1), past it (16400, 5179).
void BM_BudgetedSolve(benchmark::State& state) {
  const int deal = static_cast<int>(state.range(0));
  for (auto _ : state) {
    AiRobot robot;
    benchmark::DoNotOptimize(solveWithinBudget(robot, deal, false, kGameSolveBudget, nullptr));
  }
}
BENCHMARK(BM_BudgetedSolve)->Arg(1)->Arg(16400)->Arg(5179)->Unit(benchmark::kMillisecond);

}  // namespace
}  // namespace vorlane
