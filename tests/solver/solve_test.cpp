/*
 * Runs complete solves through AiRobot, in best and in speed mode, and judges them by their status
 * and by replaying the moves on the table. A solve starts from a deal number or a layout and
 * leaves its moves in global().results. That list is empty for a table already won, for an
 * unsolvable deal and for a rejected layout alike, so the status has to be checked with it. A
 * layout has eight column rows, then a free-cell row and a foundation row, where the top card
 * stands for as many cards as its rank. The last test drives the card parser directly.
 */
#include <gtest/gtest.h>

#include <cctype>
#include <climits>
#include <string>
#include <vector>

#include "AnswerReplay.h"
#include "TestLayouts.h"
#include "solver/AiRobot.h"
#include "solver/EngineWrapper.h"
#include "solver/patmain.h"

namespace vorlane {
namespace {

using solvertest::completeLayout;
using solvertest::layoutAfter;
using solvertest::replayAnswer;

TEST(SolveDeal, AnswersReplayToAWinInBothModes) {
  struct Case {
    int deal;
    bool speed;
  };
  const Case cases[] = {{1, false}, {5, false}, {617, false}, {1, true},
                        {617, true}, {24, true}, {-1, true}, {INT_MAX, true}};
  for (const auto& c : cases) {
    AiRobot robot;
    ASSERT_EQ(robot.solve(c.deal, c.speed), kStatusSolved) << "deal " << c.deal;
    const auto& moves = robot.global().results;
    EXPECT_FALSE(moves.empty());
    EXPECT_EQ(replayAnswer(EngineWrapper::getLayoutForGameNum(c.deal), moves), "")
        << "deal " << c.deal << (c.speed ? " speed" : " best");
  }
}

TEST(SolveDeal, SameRequestSameAnswer) {
  AiRobot first, second;
  ASSERT_EQ(first.solve(5, false), kStatusSolved);
  // One request names the deal and the other passes its layout, so both ways in must lead to the
  // same search.
  ASSERT_EQ(second.solve(EngineWrapper::getLayoutForGameNum(5), false), kStatusSolved);
  // The sizes must agree before the loop, which uses the first list's length to index the second.
  ASSERT_EQ(first.global().results.size(), second.global().results.size());
  for (std::size_t i = 0; i < first.global().results.size(); ++i) {
    EXPECT_EQ(first.global().results[i]->card, second.global().results[i]->card) << i;
  }
}

TEST(SolveDeal, UnsolvableDealEndsWithNoSolution) {
  AiRobot robot;
  EXPECT_EQ(robot.solve(11982, false), kStatusNoSolution);
  EXPECT_TRUE(robot.global().results.empty());
  // Stored positions show that the verdict came from a search and not from turning the deal away.
  EXPECT_GT(robot.global().positions_stored, 0);
}

TEST(SolveLayout, MidGameLayoutsWithCellsAndFoundationsInUse) {
  // Play part of one answer on the table, then solve what the table writes.
  for (const int deal : {1, 617}) {
    AiRobot first;
    ASSERT_EQ(first.solve(deal, true), kStatusSolved);
    const Endgame start = EngineWrapper::getLayoutForGameNum(deal);
    for (const std::size_t steps : {std::size_t{12}, std::size_t{40}}) {
      const Endgame middle = layoutAfter(start, first.global().results, steps);
      // Eight columns, the cells and the foundations: with all ten rows present, the solve really
      // starts from the cells and foundations in use.
      ASSERT_EQ(middle.size(), 10u);
      for (const bool speed : {true, false}) {
        AiRobot robot;
        ASSERT_EQ(robot.solve(middle, speed), kStatusSolved) << deal << " after " << steps;
        EXPECT_EQ(replayAnswer(middle, robot.global().results), "")
            << "deal " << deal << " after " << steps << (speed ? " speed" : " best");
      }
    }
  }
}

TEST(SolveLayout, SolvedLayoutGivesAnEmptyAnswer) {
  Endgame layout(8);
  layout.push_back({kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot});
  // Four kings count thirteen cards each, which makes 52 with the columns and cells empty.
  layout.push_back({"KH", "KC", "KD", "KS"});
  for (const bool speed : {true, false}) {
    AiRobot robot;
    EXPECT_EQ(robot.solve(layout, speed), kStatusSolved);
    EXPECT_TRUE(robot.global().results.empty());
  }
}

TEST(SolveLayout, NearlySolvedLayoutListsTheFoundationMoves) {
  const Endgame layout = completeLayout({12, 12, 13, 12}, {"KH", "KC", "", "KS"});
  AiRobot robot;
  ASSERT_EQ(robot.solve(layout, false), kStatusSolved);
  const auto& moves = robot.global().results;
  // 49 cards are home and three kings are left, one move each. Moves home that need no choice are
  // listed in the answer too.
  ASSERT_EQ(moves.size(), 3u);
  for (const HintResult* m : moves) EXPECT_EQ(m->moveType, HintResult::kToFoundation);
  EXPECT_EQ(replayAnswer(layout, moves), "");
}

TEST(SolveLayout, LayoutsRejectedForTheirCount) {
  const Endgame deal = EngineWrapper::getLayoutForGameNum(1);
  Endgame sevenRows(deal.begin(), deal.begin() + 7);
  Endgame missingCard = deal;
  missingCard[4].pop_back();
  // The copy gets the two extra rows, while missingCard keeps eight rows for the free-cell case
  // below.
  Endgame missingCardAllRows = missingCard;
  missingCardAllRows.push_back({kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot});
  missingCardAllRows.push_back({kEmptySlot, kEmptySlot, kEmptySlot, kEmptySlot});
  Endgame extraCard = deal;
  extraCard[4].push_back("AH");
  // A card in a free cell, but no free-cell row to find it in.
  Endgame cellRowMissing = missingCard;
  // Cards on a foundation, but no foundation row.
  Endgame foundationRowMissing = completeLayout({0, 0, 3, 0}, {"KH", "KC"});
  // Without this row the three diamonds at home are counted nowhere, which leaves 49 cards.
  foundationRowMissing.pop_back();
  Endgame foundationOverCounts = completeLayout({0, 0, 3, 0}, {"KH", "KC"});
  // The foundation now counts four diamonds while the 4D still lies in a column, so the total is
  // 53.
  foundationOverCounts[9][2] = "4D";
  Endgame tooLongRow = deal;
  // Column 0 takes over columns 1 to 4, and those are cleared further down. The deal keeps its 52
  // cards, so only the length of the column can be the reason for the refusal.
  tooLongRow[0].insert(tooLongRow[0].end(), deal[1].begin(), deal[1].end());
  tooLongRow[0].insert(tooLongRow[0].end(), deal[2].begin(), deal[2].end());
  tooLongRow[0].insert(tooLongRow[0].end(), deal[3].begin(), deal[3].end());
  tooLongRow[0].insert(tooLongRow[0].end(), deal[4].begin(), deal[4].end());
  ASSERT_GT(tooLongRow[0].size(), 33u);
  for (int c = 1; c <= 4; ++c) tooLongRow[c].clear();
  Endgame unreadableRank = deal;
  // The number of codes stays at 52; it is the unreadable card that must fail.
  unreadableRank[0][0] = "XD";

  const std::pair<const char*, Endgame> cases[] = {
      {"seven rows", sevenRows},
      {"51 cards", missingCardAllRows},
      {"53 cards", extraCard},
      {"no free-cell row", cellRowMissing},
      {"no foundation row", foundationRowMissing},
      {"foundation counts past 52", foundationOverCounts},
      {"column of more than 33 codes", tooLongRow},
      {"card of no rank", unreadableRank},
  };
  for (const auto& [what, layout] : cases) {
    AiRobot robot;
    EXPECT_EQ(robot.solve(layout, true), kStatusFailed) << what;
    EXPECT_TRUE(robot.global().results.empty()) << what;
  }
}

TEST(SolveLayout, ReadsLowerCaseCodesAndFoundationCounts) {
  Endgame layout = completeLayout({0, 0, 0, 7}, {"KH", "KC"});
  for (auto& row : layout) {
    for (auto& code : row) {
      // The cast to unsigned char is needed because tolower() is undefined for negative char
      // values.
      for (auto& ch : code) ch = static_cast<char>(std::tolower(static_cast<unsigned char>(ch)));
    }
  }
  AiRobot robot;
  EXPECT_EQ(robot.solve(layout, true), kStatusSolved);  // the seven of spades counts seven
  AiRobot upper;
  // The same table in upper case must give the same answer card by card, which shows that both
  // spellings were read as the same cards.
  EXPECT_EQ(upper.solve(completeLayout({0, 0, 0, 7}, {"KH", "KC"}), true), kStatusSolved);
  ASSERT_EQ(robot.global().results.size(), upper.global().results.size());
  for (std::size_t i = 0; i < upper.global().results.size(); ++i) {
    EXPECT_EQ(robot.global().results[i]->card, upper.global().results[i]->card) << i;
  }
}

TEST(SolveLayout, EightFullColumnsNeedNoOtherRows) {
  AiRobot robot;
  // With all 52 cards in the columns, the missing rows mean empty cells and empty foundations.
  ASSERT_TRUE(robot.main().read_layout_from_array(EngineWrapper::getLayoutForGameNum(3)));
}

TEST(SolveLayout, CardParsing) {
  AiRobot robot;
  unsigned char cards[52] = {};
  const char text[] = "  qh TS 9c\n KD";
  // Reading stops at the line break, so the KD after it is not counted. Leading blanks are skipped
  // and either case is accepted.
  ASSERT_EQ(robot.main().parse_pile(text, cards, 52), 3);
  // The suit is in the high four bits and the rank in the low four: hearts are 2 and a queen is
  // 12, which gives 0x2C.
  EXPECT_EQ(cards[0], 0x2C);
  EXPECT_EQ(cards[1], 0x3A);
  EXPECT_EQ(cards[2], 0x19);
  EXPECT_EQ(robot.main().parse_pile("AH 2H 3H", cards, 2), 2);  // stops after max

  unsigned char card = 0xFF;
  EXPECT_EQ(robot.main().parse_node("\n", card), 0);
  EXPECT_EQ(robot.main().parse_node("7s", card), 1);
  EXPECT_EQ(card, 0x37);
  // An unreadable code still counts as one that was read, but yields card 0. The return value
  // alone therefore does not tell a good card from a bad one.
  EXPECT_EQ(robot.main().parse_node("ZZ", card), 1);
  EXPECT_EQ(card, 0x00);
}

}  // namespace
}  // namespace vorlane
