// Cancelling the game's solves from another thread: the search itself stops.
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

#include "solver/AiRobot.h"
#include "solver/EngineWrapper.h"
#include "solver/SolveBudget.h"

namespace vorlane {
namespace {

// A search of many seconds, cancelled from another thread, ends soon after without an answer.
TEST(SolveBudgetThreads, CancellingStopsTheSearchItself) {
  // Both limits of the described search are lifted, so it neither finishes early nor hands deal
  // 16400 to the fast solver before the cancel arrives.
  SolveBudget unlimited = kGameSolveBudget;
  unlimited.describedPositions = 0;
  unlimited.describedBytes = 0;
  std::atomic<bool> cancel{false};
  std::atomic<bool> done{false};
  AiRobot robot;
  int status = -2;
  std::thread worker([&] {
    status = solveWithinBudget(robot, 16400, false, unlimited, &cancel);
    done = true;
  });
  std::this_thread::sleep_for(std::chrono::milliseconds(20));
  cancel = true;
  // status is a plain int written by the worker. Joining first makes that write visible here and
  // keeps robot from being read while the search still uses it.
  worker.join();
  EXPECT_TRUE(done);
  EXPECT_EQ(status, kStatusNoSolution);
  EXPECT_TRUE(robot.global().stopped);
  EXPECT_TRUE(robot.global().results.empty());
}

TEST(SolveBudgetThreads, CancelledRequestStopsAndDeliversNothing) {
  std::atomic<int> posted{0};
  std::vector<std::function<void()>> tasks;
  std::mutex mutex;
  class Delegate : public enginedelegate {
   public:
    void didSolveFinishedWith(int, const std::vector<HintResult*>&, void*) override { ++calls; }
    int calls = 0;
  } delegate;
  auto request = EngineWrapper::createWithNumber(16400, false, &delegate);
  request->setPoster([&](std::function<void()> task) {
    // The poster is called from the solving thread, so tasks needs the lock. posted goes up after
    // the push, which means a count of 1 guarantees the task is stored.
    std::lock_guard lock(mutex);
    tasks.push_back(std::move(task));
    ++posted;
  });
  ASSERT_TRUE(request->solve());
  request->cancelled = true;
  // The test gives up its own reference while the solve may still be running. The cancelled
  // request must still post exactly one task, and running that task must not call the delegate.
  request.reset();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
  while (posted == 0 && std::chrono::steady_clock::now() < deadline) {
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ASSERT_EQ(posted.load(), 1);
  std::lock_guard lock(mutex);
  for (auto& task : tasks) task();
  EXPECT_EQ(delegate.calls, 0);
}

}  // namespace
}  // namespace vorlane
