#include "packbuilder/AnswerReplay.h"
#include "packbuilder/DealGrade.h"

#include <gtest/gtest.h>

namespace vorlane::packbuilder {
namespace {

constexpr const char* kRanks = "A23456789TJQK";

// Four columns each holding one suit King (bottom) to Ace (top): every card can go home in turn.
Endgame sortedDeal() {
  Endgame deal(8);
  const char suits[] = {'H', 'C', 'D', 'S'};
  for (int s = 0; s < 4; ++s)
    for (int r = 12; r >= 0; --r) deal[s].push_back(std::string{kRanks[r], suits[s]});
  return deal;
}

std::vector<AnswerMove> homeAll() {
  std::vector<AnswerMove> answer;
  for (int r = 0; r < 13; ++r)
    for (char suit : {'H', 'C', 'D', 'S'}) answer.push_back({3, std::string{kRanks[r], suit}, ""});
  return answer;
}

TEST(AnswerReplay, AWinningAnswerReplaysWithItsFigures) {
  auto answer = homeAll();
  // Park the ace of spades in a free cell first, then bring it home from there.
  answer.insert(answer.begin(), {1, "AS", ""});
  auto result = replayAnswer(sortedDeal(), answer);
  ASSERT_TRUE(result) << result.message;
  EXPECT_EQ(result.figures->moves, 53);
  EXPECT_EQ(result.figures->foundationMoves, 52);
  EXPECT_EQ(result.figures->peakFreeCells, 1);
  EXPECT_EQ(result.figures->movesBeforeFoundation, 1);
}

TEST(AnswerReplay, IllegalOrUnfinishedAnswersAreRefused) {
  struct Case {
    const char* what;
    std::vector<AnswerMove> prefix;  // played before the rest of homeAll()
    std::size_t dropFromEnd;
  };
  const Case cases[] = {
      {"two before the ace", {{3, "2H", ""}}, 0},
      {"buried card to a free cell", {{1, "2H", ""}}, 0},
      {"same colour stacking", {{0, "AH", "2D"}}, 0},
      {"onto a covered card", {{0, "AS", "3H"}}, 0},
      {"to an empty column carrying a run out of sequence", {{2, "3H", ""}}, 0},
      {"unknown card", {{1, "ZZ", ""}}, 0},
      {"unknown move type", {{7, "AH", ""}}, 0},
      {"stops short", {}, 1},
  };
  for (const auto& c : cases) {
    auto answer = c.prefix;
    auto rest = homeAll();
    answer.insert(answer.end(), rest.begin(), rest.end() - static_cast<long>(c.dropFromEnd));
    auto result = replayAnswer(sortedDeal(), answer);
    EXPECT_FALSE(result) << c.what;
    EXPECT_FALSE(result.message.empty()) << c.what;
  }
}

// Column 0 ends in the run 7S 6H 5S 4H 3S 2H; 8H and 6D are tops of columns 1 and 2.
Endgame runDeal() {
  Endgame deal(8);
  deal[0] = {"KC", "7S", "6H", "5S", "4H", "3S", "2H"};
  deal[1] = {"JC", "8H"};
  deal[2] = {"QC", "6D"};
  std::vector<std::string> rest;
  for (char suit : {'H', 'C', 'D', 'S'})
    for (int r = 0; r < 13; ++r) {
      std::string code{kRanks[r], suit};
      bool used = false;
      for (int c = 0; c < 3; ++c)
        for (const auto& card : deal[c]) used = used || card == code;
      if (!used) rest.push_back(code);
    }
  for (std::size_t i = 0; i < rest.size(); ++i) deal[3 + i % 5].push_back(rest[i]);
  return deal;
}

// A refused move names its place in the answer; an accepted one leaves the game unfinished.
bool firstMoveRefused(const std::vector<AnswerMove>& answer) {
  auto result = replayAnswer(runDeal(), answer);
  EXPECT_FALSE(result);
  return result.message.rfind("move ", 0) == 0;
}

TEST(AnswerReplay, SequenceMovesRespectTheRoomOnTheTable) {
  // Four empty free cells and no empty column carry at most five cards.
  EXPECT_FALSE(firstMoveRefused({{0, "5S", "6D"}}));
  EXPECT_TRUE(firstMoveRefused({{0, "7S", "8H"}}));
  // With three cells taken only two cards move at once.
  const auto deal = runDeal();
  std::vector<AnswerMove> tooMany;
  for (int c = 3; c < 6; ++c) tooMany.push_back({1, deal[c].back(), ""});
  tooMany.push_back({0, "5S", "6D"});
  auto result = replayAnswer(deal, tooMany);
  EXPECT_NE(result.message.find("move 4 "), std::string::npos) << result.message;
}

TEST(DealGrade, BuriedLowCardsCountsCardsAboveAcesAndTwos) {
  Endgame deal(8);
  deal[0] = {"AH", "5C", "6D"};  // two above the ace
  deal[1] = {"9S", "2C", "KD"};  // one above the two
  deal[2] = {"3H", "AS"};        // ace on top
  EXPECT_EQ(buriedLowCards(deal), 3);
}

TEST(DealGrade, EachHarderFigureRaisesTheScore) {
  Endgame deal(8);
  ReplayFigures easy;
  easy.moves = 80;
  easy.foundationMoves = 52;
  easy.minRoom = 3;
  easy.cellMoves = 8;
  easy.meanCellsBeforeHalfway = 2.5;
  const int base = gradeDeal(deal, easy).difficulty;
  struct Case {
    const char* what;
    void (*harden)(ReplayFigures&);
  };
  const Case cases[] = {
      {"longer answer", [](ReplayFigures& f) { f.moves += 10; }},
      {"no room left", [](ReplayFigures& f) { f.minRoom = 0; }},
      {"more cell moves", [](ReplayFigures& f) { f.cellMoves += 4; }},
      {"cells fuller", [](ReplayFigures& f) { f.meanCellsBeforeHalfway = 3.5; }},
      {"late first foundation move", [](ReplayFigures& f) { f.movesBeforeFoundation = 9; }},
  };
  for (const auto& c : cases) {
    auto harder = easy;
    c.harden(harder);
    EXPECT_GT(gradeDeal(deal, harder).difficulty, base) << c.what;
  }
  Endgame buried(8);
  buried[0] = {"AH", "5C", "6D", "7S"};
  EXPECT_GT(gradeDeal(buried, easy).difficulty, base);
  EXPECT_EQ(gradeDeal(deal, easy).tightness, 1);
}

}  // namespace
}  // namespace vorlane::packbuilder
