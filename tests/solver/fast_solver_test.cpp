// The fast solver: answers replayed on the table's own rules, its proofs and its limits.
#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <string>
#include <vector>

#include "AnswerReplay.h"
#include "TestLayouts.h"
#include "solver/AiRobot.h"
#include "solver/EngineWrapper.h"
#include "solver/FastEntry.h"
#include "solver/MidGameLayouts.h"
#include "solver/patmain.h"

namespace vorlane {
namespace {

using solvertest::completeLayout;
using solvertest::replayAnswer;

// The name is streamed into the failure messages, since a loop over many tables would otherwise
// not say which of them failed.
struct Named {
  std::string name;
  Endgame layout;
};

// Deals, and tables where the search meets its edge cases.
std::vector<Named> solvableTables() {
  std::vector<Named> tables;
  // A negative number and the largest int are dealt too, so the edges of the number range must
  // also give tables the solver can win.
  for (const int deal : {1, 2, 617, 5179, 16400, -1, INT_MAX}) {
    tables.push_back({"deal " + std::to_string(deal), EngineWrapper::getLayoutForGameNum(deal)});
  }
  for (const int deal : {1, 617, 16400}) {
    for (const unsigned variant : {0u, 1u}) {
      const auto layout = midGameLayout(deal, variant);
      // midGameLayout() may have no layout for a deal and variant; such a pair is left out and
      // does not fail the test.
      if (layout) tables.push_back({"mid-game " + std::to_string(deal) + "/" + std::to_string(variant), *layout});
    }
  }
  // Ten cards of each suit are home, so the twelve court cards listed here complete the 52.
  tables.push_back({"two empty columns",
                    completeLayout({10, 10, 10, 10},
                                   {"KD QC JH", "KS QH JC", "", "", "QD", "JD", "KH QS JS", "KC"})});
  // Four nines are home and the four tens fill the cells. The search starts without a free cell,
  // yet each ten is next on its foundation.
  tables.push_back({"full free cells",
                    completeLayout({9, 9, 9, 9},
                                   {"JH", "JC", "KS QD", "KH JS", "QH", "KD QS JD", "QC", "KC"},
                                   {"TH", "TC", "TD", "TS"})});
  tables.push_back({"one move from the end, in a column", completeLayout({13, 13, 13, 12}, {"KS"})});
  tables.push_back({"one move from the end, in a free cell", completeLayout({13, 13, 13, 12}, {}, {"KS"})});
  return tables;
}

TEST(FastSolver, AnswersReplayToAWin) {
  for (Named& t : solvableTables()) {
    // Zero leaves no positions for shortening. The second round allows some, because a shortened
    // answer is another list of moves and has to replay in its own right.
    for (const std::int64_t improve : {std::int64_t{0}, std::int64_t{3000}}) {
      AiRobot robot;
      fast::Limits limits;
      limits.improvePositions = improve;
      fast::Answer detail;
      ASSERT_EQ(solveFast(robot, t.layout, limits, &detail), kStatusSolved) << t.name;
      EXPECT_EQ(detail.outcome, fast::Outcome::kSolved) << t.name;
      // replayAnswer() returns an empty string when the moves win the table; any other text shows
      // up in the failure message.
      EXPECT_EQ(replayAnswer(t.layout, robot.global().results), "") << t.name << " improve " << improve;
    }
  }
}

TEST(FastSolver, ShorteningNeverLengthensAndKeepsTheAnswerSound) {
  for (const int deal : {1, 617, 5179}) {
    const Endgame layout = EngineWrapper::getLayoutForGameNum(deal);
    AiRobot first, shortened;
    fast::Limits limits;
    ASSERT_EQ(solveFast(first, layout, limits), kStatusSolved);
    limits.improvePositions = 50000;
    ASSERT_EQ(solveFast(shortened, layout, limits), kStatusSolved);
    // Equal length passes, as the first answer may leave nothing to shorten.
    EXPECT_LE(shortened.global().results.size(), first.global().results.size()) << deal;
    EXPECT_EQ(replayAnswer(layout, shortened.global().results), "") << deal;
  }
}

TEST(FastSolver, WonTableGivesAnEmptyAnswer) {
  // Eight empty columns, then the free-cell row, then the foundation row. A king there stands for
  // thirteen cards, so four kings account for all 52.
  Endgame layout(8);
  layout.push_back({kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot});
  layout.push_back({"KH", "KC", "KD", "KS"});
  AiRobot robot;
  EXPECT_EQ(solveFast(robot, layout, {}), kStatusSolved);
  EXPECT_TRUE(robot.global().results.empty());
}

TEST(FastSolver, ProvesAnUnsolvableDeal) {
  AiRobot robot;
  fast::Answer detail;
  // kStatusNoSolution is also returned when a limit or a cancel ends the search. Only
  // detail.outcome says that this one is a proof.
  EXPECT_EQ(solveFast(robot, 11982, {}, &detail), kStatusNoSolution);
  EXPECT_EQ(detail.outcome, fast::Outcome::kUnsolvable);
  EXPECT_TRUE(robot.global().results.empty());
}

TEST(FastSolver, LimitsEndInUnknownNeverInAProof) {
  struct Case {
    const char* name;
    fast::Limits limits;
  };
  fast::Limits smallTable;
  smallTable.tableBytes = 1024;  // the first table only: about two thousand positions
  fast::Limits fewPositions;
  fewPositions.positions = 500;
  const Case cases[] = {{"small table", smallTable}, {"few positions", fewPositions}};
  for (const Case& c : cases) {
    AiRobot robot;
    fast::Answer detail;
    // Deal 11982 is the one proved unsolvable above, so kUnknown here can only come from the
    // limit.
    EXPECT_EQ(solveFast(robot, 11982, c.limits, &detail), kStatusNoSolution) << c.name;
    EXPECT_EQ(detail.outcome, fast::Outcome::kUnknown) << c.name;
    // The proof takes some 150000 positions.
    EXPECT_LE(detail.positions, 20000) << c.name;
  }
}

TEST(FastSolver, CancelledBeforeTheStartEndsAtOnce) {
  std::atomic<bool> cancel{true};
  fast::Limits limits;
  limits.cancel = &cancel;
  AiRobot robot;
  fast::Answer detail;
  EXPECT_EQ(solveFast(robot, 11982, limits, &detail), kStatusNoSolution);
  EXPECT_EQ(detail.outcome, fast::Outcome::kCancelled);
  // A few positions are allowed, so the solver may look at the flag at intervals and need not read
  // it before the first position.
  EXPECT_LE(detail.positions, 256);
}

TEST(FastSolver, RejectsTablesThatDoNotHoldEachCardOnce) {
  Endgame twice = EngineWrapper::getLayoutForGameNum(1);
  twice[0][0] = twice[1][0];  // 52 cards, one of them twice and one missing
  // Three diamonds are home and 49 cards lie in the columns. Replacing one of those by the 2D
  // keeps the count at 52, so counting alone would not reject either table.
  Endgame homeTwice = completeLayout({0, 0, 3, 0}, {"KH", "KC"});
  homeTwice[0][0] = "2D";  // already on its foundation
  for (const Endgame& layout : {twice, homeTwice}) {
    AiRobot robot;
    fast::Answer detail;
    EXPECT_EQ(solveFast(robot, layout, {}, &detail), kStatusFailed);
    EXPECT_EQ(detail.outcome, fast::Outcome::kRejected);
  }
}

TEST(FastSolver, MidGameLayoutsAreCompleteAndRepeatable) {
  const auto first = midGameLayout(617, 3);
  const auto again = midGameLayout(617, 3);
  ASSERT_TRUE(first.has_value());
  EXPECT_EQ(*first, *again);
  AiRobot robot;
  // The reader refuses a layout with cards missing, so its success is the check for completeness.
  EXPECT_TRUE(robot.main().read_layout_from_array(*first));
}

}  // namespace
}  // namespace vorlane
