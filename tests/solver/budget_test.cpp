// The game's solves within their budget: the described search's answer while it fits, the
// fast solver's past it, each replayed on the table's rules.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "AnswerReplay.h"
#include "TestLayouts.h"
#include "solver/AiRobot.h"
#include "solver/EngineWrapper.h"
#include "solver/MidGameLayouts.h"
#include "solver/SolveBudget.h"

namespace vorlane {
namespace {

using solvertest::replayAnswer;

// The pointers refer to the elements of moves itself, so that vector must outlive the result and
// must not grow while the result is in use.
std::vector<HintResult*> pointers(std::vector<HintResult>& moves) {
  std::vector<HintResult*> out;
  for (HintResult& m : moves) out.push_back(&m);
  return out;
}

// Solves each deal twice, once with the plain search and once under the budget, and expects the
// same moves in the same order. Each robot keeps its own results, so the two answers can be
// compared side by side.
TEST(SolveBudget, WithinTheBudgetTheDescribedAnswerStandsUnchanged) {
  for (const int deal : {1, 5}) {
    AiRobot plain, budgeted;
    ASSERT_EQ(plain.solve(deal, false), kStatusSolved);
    Answerer by = Answerer::kNone;
    ASSERT_EQ(solveWithinBudget(budgeted, deal, false, kGameSolveBudget, nullptr, &by), kStatusSolved);
    EXPECT_EQ(by, Answerer::kDescribedSearch) << deal;
    const auto& a = plain.global().results;
    const auto& b = budgeted.global().results;
    ASSERT_EQ(a.size(), b.size()) << deal;
    for (std::size_t i = 0; i < a.size(); ++i) {
      // Card, destination and move type are joined into one string, so a mismatch prints the whole
      // move.
      EXPECT_EQ(a[i]->card + a[i]->destCard + std::to_string(a[i]->moveType),
                b[i]->card + b[i]->destCard + std::to_string(b[i]->moveType))
          << deal << " step " << i;
    }
  }
}

TEST(SolveBudget, PastTheBudgetTheFastSolverGivesASoundAnswer) {
  // Deals on which the described search takes seconds and hundreds of megabytes.
  for (const int deal : {16400, 5179}) {
    AiRobot robot;
    Answerer by = Answerer::kNone;
    ASSERT_EQ(solveWithinBudget(robot, deal, false, kGameSolveBudget, nullptr, &by), kStatusSolved) << deal;
    EXPECT_EQ(by, Answerer::kFastSolver) << deal;
    EXPECT_EQ(replayAnswer(EngineWrapper::getLayoutForGameNum(deal), robot.global().results), "") << deal;
  }
  // Deal 1 stays with the described search under the full budget, as the test above shows. Cutting
  // that search to 50 positions is what makes the fast solver answer here, this time through the
  // overload that takes a layout.
  SolveBudget tiny = kGameSolveBudget;
  tiny.describedPositions = 50;
  AiRobot robot;
  Answerer by = Answerer::kNone;
  const Endgame layout = EngineWrapper::getLayoutForGameNum(1);
  ASSERT_EQ(solveWithinBudget(robot, layout, false, tiny, nullptr, &by), kStatusSolved);
  EXPECT_EQ(by, Answerer::kFastSolver);
  EXPECT_EQ(replayAnswer(layout, robot.global().results), "");
}

TEST(SolveBudget, WhenTheFastSolverFindsNothingTheSpeedModeAnswers) {
  // Each lowered limit closes one stage: 50 positions stop the described search and 20 stop the
  // fast solver, which leaves the speed search to answer.
  SolveBudget starved = kGameSolveBudget;
  starved.describedPositions = 50;
  starved.fastPositions = 20;
  const Endgame layout = EngineWrapper::getLayoutForGameNum(617);
  AiRobot robot;
  Answerer by = Answerer::kNone;
  ASSERT_EQ(solveWithinBudget(robot, layout, false, starved, nullptr, &by), kStatusSolved);
  EXPECT_EQ(by, Answerer::kSpeedSearch);
  EXPECT_EQ(replayAnswer(layout, robot.global().results), "");

  // With the last stage limited too, nothing is found. The status is then the same as for an
  // unsolvable deal, and the results must be empty, not a partial answer.
  starved.rescuePositions = 50;
  AiRobot none;
  EXPECT_EQ(solveWithinBudget(none, layout, false, starved, nullptr, &by), kStatusNoSolution);
  EXPECT_TRUE(none.global().results.empty());
}

TEST(SolveBudget, MidGameHintsAreSoundMoves) {
  for (const int deal : {1, 617, 16400, 5179}) {
    for (const unsigned variant : {0u, 2u}) {
      const auto layout = midGameLayout(deal, variant);
      // Some deal and variant pairs may give no mid-game layout, and these are passed over.
      if (!layout) continue;
      SolveRecord answer = solveWithinBudget(*layout);
      ASSERT_EQ(answer.status, kStatusSolved) << deal << "/" << variant;
      ASSERT_FALSE(answer.moves.empty());
      EXPECT_EQ(replayAnswer(*layout, pointers(answer.moves)), "") << deal << "/" << variant;
    }
  }
}

TEST(SolveBudget, UnsolvableAndRejectedTables) {
  AiRobot robot;
  EXPECT_EQ(solveWithinBudget(robot, 11982, false, kGameSolveBudget, nullptr), kStatusNoSolution);
  EXPECT_TRUE(robot.global().results.empty());

  Endgame twice = EngineWrapper::getLayoutForGameNum(16400);
  // Overwriting one card with another keeps the count at 52, so this table can be rejected only
  // for its duplicate and the card it lost. The next one has no duplicate but just 51 cards.
  twice[0][0] = twice[1][0];
  EXPECT_EQ(solveWithinBudget(twice).status, kStatusFailed);
  Endgame short_ = EngineWrapper::getLayoutForGameNum(1);
  short_[3].pop_back();
  EXPECT_EQ(solveWithinBudget(short_).status, kStatusFailed);
}

}  // namespace
}  // namespace vorlane
