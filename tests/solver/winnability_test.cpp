// The winnability check: verdicts under a budget, the last winnable position of a line of
// play, and the worker that serves the newest request only.

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <thread>

#include "TestLayouts.h"
#include "engine/core/MainThreadQueue.h"
#include "solver/AiRobot.h"
#include "solver/WinnabilityCheck.h"
#include "table/EndgameFormat.h"

namespace vorlane {
namespace {

using solvertest::completeLayout;

Endgame dealOne() { return makeDealEndgame(EngineWrapper::getLayoutForGameNum(1)); }

// Every free cell taken and only red cards open, none of them an ace: nothing can move.
Endgame deadLayout() {
  return completeLayout({0, 0, 0, 0}, {"KH", "QH", "JH", "TH", "KD", "QD", "JD", "9D"}, {"9H", "8H", "8D", "TD"});
}

// The same with one cell free: the 9D can go there, and then nothing more.
Endgame almostDeadLayout() {
  // Proving this lost takes more than one position, which a later test uses: with a budget of one
  // position the verdict is Unknown.
  return completeLayout({0, 0, 0, 0}, {"KH", "QH", "JH", "TH", "KD", "QD", "JD", "9D"}, {"9H", "8H", "8D"});
}

// The exhaustive search's limits, with the fast solver all but switched off.
WinnabilityBudget limited(std::int64_t positions, std::chrono::milliseconds time) {
  WinnabilityBudget budget;
  budget.positions = positions;
  // 256 MiB; the cast comes before the shift so that it is done in size_t.
  budget.bytes = std::size_t{256} << 20;
  budget.time = time;
  // A fast solver with room to work could find a win after the exhaustive search has given up, and
  // the cases that expect Unknown would turn into Winnable.
  budget.fastPositions = 1;
  return budget;
}

// Wide enough that the verdicts come from a finished search and not from the speed of the machine.
const WinnabilityBudget kGenerous = limited(2'000'000, std::chrono::seconds(60));

TEST(Winnability, VerdictsWithinTheBudget) {
  // One robot serves all the cases in turn, so nothing of a check may carry over into the next.
  AiRobot robot;
  struct Case {
    const char* what;
    Endgame layout;
    WinnabilityBudget budget;
    Winnability expected;
  };
  const Case cases[] = {
      {"a deal the solver wins", dealOne(), kGenerous, Winnability::Winnable},
      {"one card on its way home", completeLayout({13, 13, 13, 12}, {"KS"}), kGenerous, Winnability::Winnable},
      {"nothing can move", deadLayout(), kGenerous, Winnability::Lost},
      {"one move, then nothing", almostDeadLayout(), kGenerous, Winnability::Lost},
      {"a whole deal in ten positions", dealOne(), limited(10, std::chrono::seconds(60)), Winnability::Unknown},
      {"a whole deal in no time", dealOne(), limited(0, std::chrono::milliseconds(0)), Winnability::Unknown},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(checkWinnability(robot, c.layout, c.budget), c.expected) << c.what;
  }
  // The budget is the check's own: a plain solve afterwards has none.
  EXPECT_EQ(robot.solve(dealOne(), true), 0);
}

TEST(Winnability, PastTheExhaustiveSearchTheFastSolverMayStillFindAWin) {
  AiRobot robot;
  // The same ten positions gave Unknown for this deal in the test above. The win therefore has to
  // come from the fast solver's share of the budget.
  WinnabilityBudget budget = limited(10, std::chrono::seconds(60));
  budget.fastPositions = 400000;
  budget.fastBytes = std::size_t{16} << 20;
  EXPECT_EQ(checkWinnability(robot, dealOne(), budget), Winnability::Winnable);
  // It proves nothing lost: a dead position past the search's budget stays unknown.
  EXPECT_EQ(checkWinnability(robot, almostDeadLayout(), limited(1, std::chrono::seconds(60))), Winnability::Unknown);
}

TEST(Winnability, AStopRequestEndsTheCheckAsUnknown) {
  AiRobot robot;
  const std::atomic<bool> stop{true};
  // With this budget the deal is otherwise found Winnable, so Unknown is the effect of the stop
  // flag.
  EXPECT_EQ(checkWinnability(robot, dealOne(), kGenerous, &stop), Winnability::Unknown);
}

TEST(Winnability, LastWinnablePositionAlongALineOfPlay) {
  AiRobot robot;
  const Endgame won = dealOne();
  const Endgame lost = deadLayout();
  struct Case {
    const char* what;
    std::vector<Endgame> positions;
    std::optional<std::size_t> expected;
  };
  // Indexes count from zero, so three wins followed by losses give 2. In each line the wins come
  // before the losses, as in play, where a lost position cannot lead to a winnable one. No
  // winnable position, or no position at all, gives nullopt.
  const Case cases[] = {
      {"lost after the third", {won, won, won, lost, lost}, 2},
      {"lost from the start", {lost, lost}, std::nullopt},
      {"never lost", {won, won, won}, 2},
      {"only the first", {won, lost, lost, lost, lost, lost, lost}, 0},
      {"nothing to search", {}, std::nullopt},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(findLastWinnablePosition(robot, c.positions, kGenerous), c.expected) << c.what;
  }
}

// The application's main-thread queue behind the checker's poster.
class CheckerTest : public ::testing::Test {
 protected:
  MainThreadPoster poster() {
    return [this](std::function<void()> task) {
      queue_.post(std::move(task));
      // Counted after the post, so a reader that sees the new count knows the task is already in
      // the queue. The counter is atomic because the poster is called from the worker while the
      // test reads it.
      ++posted_;
    };
  }
  // Runs the main thread's queue until `done` or a long time has passed.
  template <typename Done>
  void runUntil(Done done) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    while (!done() && std::chrono::steady_clock::now() < deadline) {
      queue_.drain();
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }

  // Outlives the checkers, which are locals of the test bodies, so a task posted late still has a
  // queue to wait in.
  engine::MainThreadQueue queue_;
  std::atomic<int> posted_{0};
};

TEST_F(CheckerTest, OnlyTheNewestRequestIsAnswered) {
  WinnabilityChecker checker(poster(), kGenerous);
  std::vector<std::pair<unsigned, Winnability>> answers;
  checker.setAnswerHandler([&](unsigned serial, Winnability w) { answers.emplace_back(serial, w); });
  std::atomic<int> working{0};
  checker.setWorkHooks([&] { ++working; }, [&] { --working; });
  for (int i = 0; i < 5; ++i) checker.check(dealOne());
  EXPECT_EQ(working.load(), 1) << "one piece of work however many requests";
  // The serial returned here is the one the answer must carry. The dead layout also differs in its
  // verdict from the five requests before it.
  const unsigned last = checker.check(deadLayout());
  // The queue is drained here for the first time, so an answer to an older request that was
  // already posted must be dropped when its task runs.
  runUntil([&] { return !answers.empty(); });
  ASSERT_EQ(answers.size(), 1u);
  EXPECT_EQ(answers[0], std::pair(last, Winnability::Lost));
  runUntil([&] { return working == 0; });
  EXPECT_EQ(working.load(), 0) << "the work ends once its answer is posted";

  // A cancelled check says nothing.
  checker.check(dealOne());
  checker.cancel();
  // There is no event to wait for when nothing should happen, so a short pause gives an unwanted
  // answer time to reach the queue before it is drained.
  std::this_thread::sleep_for(std::chrono::milliseconds(50));
  queue_.drain();
  EXPECT_EQ(answers.size(), 1u);
  runUntil([&] { return working == 0; });
  EXPECT_EQ(working.load(), 0) << "a cancelled check ends its work too";
}

TEST_F(CheckerTest, LastWinnableIsAnsweredThroughItsOwnHandler) {
  WinnabilityChecker checker(poster(), kGenerous);
  // The outer optional tells whether the handler was called, the inner one is its answer, which
  // may itself be empty.
  std::optional<std::optional<std::size_t>> found;
  checker.setIndexHandler([&](unsigned, std::optional<std::size_t> index) { found = index; });
  checker.findLastWinnable({dealOne(), dealOne(), deadLayout()});
  runUntil([&] { return found.has_value(); });
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(*found, std::optional<std::size_t>(1));
}

TEST_F(CheckerTest, AnAnswerPostedAfterTheCheckerIsGoneIsDropped) {
  bool called = false;
  {
    WinnabilityChecker checker(poster(), kGenerous);
    checker.setAnswerHandler([&](unsigned, Winnability) { called = true; });
    checker.check(deadLayout());
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    // Waits without draining, so that the answer is still in the queue when the checker is
    // destroyed at the end of this block.
    while (posted_ == 0 && std::chrono::steady_clock::now() < deadline)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_EQ(posted_.load(), 1);
  }
  // The task runs only now and must notice that its checker is gone before it calls the handler.
  queue_.drain();
  EXPECT_FALSE(called);
}

TEST_F(CheckerTest, DestroyedWhileASolveRunsStopsItPromptly) {
  const auto start = std::chrono::steady_clock::now();
  {
    // With an hour allowed, the time limit cannot be what ends the solve within this test.
    WinnabilityChecker checker(poster(), limited(0, std::chrono::hours(1)));
    checker.check(dealOne());
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // The measured time includes the checker's destructor. Thirty seconds leaves room for a slow
  // machine and is still far below the hour in the budget.
  EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(30));
}

}  // namespace
}  // namespace vorlane
