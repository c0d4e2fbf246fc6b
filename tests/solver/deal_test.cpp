/*
 * Checks the cards that numbered deals produce, both against fixed columns and against
 * referenceDeal(), a second derivation written here. Most tests fetch a layout by int through
 * EngineWrapper or AiRobot and compare whole columns. Numbers from 2^31 to 2^32 - 1 do not fit a
 * positive int, so one test drives the dealer directly with 64-bit values. The remaining tests
 * cover the generator's steps, reuse of one robot and a damaged card.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>
#include <set>
#include <string>
#include <vector>

#include "solver/AiRobot.h"
#include "solver/EngineWrapper.h"
#include "solver/msdealsub.h"
#include "solver/patmain.h"

namespace vorlane {
namespace {

std::string join(const std::vector<std::string>& row) {
  std::string text;
  for (const auto& code : row) text += (text.empty() ? "" : " ") + code;
  return text;
}

// The deal worked out independently: a deck of codes in the dealing order (ace of clubs,
// diamonds, hearts, spades, then the twos...), a 32-bit generator, and the card drawn filled
// by the last one left.
Endgame referenceDeal(std::uint64_t number) {
  std::vector<std::string> deck;
  for (const char rank : std::string("A23456789TJQK")) {
    for (const char suit : std::string("CDHS")) deck.push_back(std::string{rank, suit});
  }
  // Only the low 32 bits seed the generator, but the full number still selects the branch below.
  // 0x100000005 starts from seed 5 yet takes the last branch.
  std::uint32_t seed = static_cast<std::uint32_t>(number);
  Endgame columns(8);
  for (int left = 52; left > 0; --left) {
    seed = seed * 214013u + 2531011u;
    std::uint32_t value;
    // The ranges differ in the values they can draw: 0 to 32767 below 2^31, 32768 to 65535 below
    // 2^32, and 1 to 65536 from there on.
    if (number < 0x80000000ull) {
      value = (seed >> 16) & 0x7FFF;
    } else if (number < 0x100000000ull) {
      value = ((seed >> 16) & 0x7FFF) | 0x8000;
    } else {
      value = ((seed >> 16) & 0xFFFF) + 1;
    }
    // For deal 1 the first seed is 214013 + 2531011 = 2745024, and its upper bits give 41. 41 % 52
    // picks deck[41], which is JD, the first card of column 0.
    const std::uint32_t pick = value % static_cast<std::uint32_t>(left);
    columns[(52 - left) % 8].push_back(deck[pick]);
    deck[pick] = deck[left - 1];
  }
  return columns;
}

TEST(NumberedDeal, KnownColumns) {
  struct Case {
    int number;
    int column;
    const char* cards;
  };
  const Case cases[] = {
      {1, 0, "JD KD 2S 4C 3S 6D 6S"}, {1, 1, "2D KC KS 5C TD 8S 9C"},
      {1, 2, "9H 9S 9D TS 4S 8D 2H"}, {1, 3, "JC 5S QD QH TH QS 6H"},
      {1, 4, "5D AD JS 4H 8H 6C"},    {1, 5, "7H QC AS AC 2C 3D"},
      {1, 6, "7C KH AH 4D JH 8C"},    {1, 7, "5H 3H 3C 7S 7D TC"},
      {617, 0, "7D TD TH KD 4C 4S JD"}, {617, 7, "AH KH TC JS 2S QH"},
      {INT_MAX, 0, "9S JH 7S 5S 5D 5C 7D"},
      {-1, 0, "TC 8S 8C 6C 5H 5C 9C"}, {-1, 7, "7C KS 8H 3C AC 7S"},
  };
  for (const auto& c : cases) {
    const Endgame layout = EngineWrapper::getLayoutForGameNum(c.number);
    ASSERT_EQ(layout.size(), 8u) << c.number;
    EXPECT_EQ(join(layout[c.column]), c.cards) << "deal " << c.number << " column " << c.column;
  }
}

TEST(NumberedDeal, EveryIntDealsLikeTheIndependentDerivation) {
  const int numbers[] = {0, 1, 2, 617, 11982, 8000000, 9999998, INT_MAX, -1, -2, -5, INT_MIN};
  for (const int n : numbers) {
    // Sign extension turns -1 into 2^64 - 1, so negative deals fall in the highest range, not the
    // middle one.
    const std::uint64_t extended = static_cast<std::uint64_t>(static_cast<std::int64_t>(n));
    EXPECT_EQ(EngineWrapper::getLayoutForGameNum(n), referenceDeal(extended)) << "deal " << n;
  }
}

TEST(NumberedDeal, MiddleRangeForcesTheHighBit) {
  // The first and third values are the two ends of the middle range, and the last lies beyond it.
  for (const std::uint64_t number : {0x80000000ull, 3000000000ull, 0xFFFFFFFFull, 0x100000005ull}) {
    AiRobot robot;
    robot.global().num_piles = 8;
    robot.dealer().msdeal(number);
    Endgame layout;
    robot.main().printLayoutToArray(layout);
    EXPECT_EQ(layout, referenceDeal(number)) << number;
  }
}

TEST(NumberedDeal, HoldsEachCardOnceInRowsOfSevenAndSix) {
  for (const int n : {1, 31999, -7, INT_MIN}) {
    const Endgame layout = EngineWrapper::getLayoutForGameNum(n);
    ASSERT_EQ(layout.size(), 8u);
    std::set<std::string> cards;
    for (std::size_t c = 0; c < 8; ++c) {
      EXPECT_EQ(layout[c].size(), c < 4 ? 7u : 6u) << "deal " << n << " column " << c;
      cards.insert(layout[c].begin(), layout[c].end());
    }
    // The column sizes add up to 4 * 7 + 4 * 6 = 52, so 52 distinct codes mean that no card
    // repeats.
    EXPECT_EQ(cards.size(), 52u) << "deal " << n;
  }
}

// One robot deals several numbers in turn, so generator or pile state left by an earlier deal
// would show up as a changed layout.
TEST(NumberedDeal, SameNumberSameLayoutWhateverCameBefore) {
  AiRobot robot;
  const Endgame first = robot.getLayoutForGameNum(617);
  robot.getLayoutForGameNum(-3);
  robot.getLayoutForGameNum(1);
  EXPECT_EQ(robot.getLayoutForGameNum(617), first);
}

TEST(NumberedDeal, GeneratorSteps) {
  AiRobot robot;
  msdealsub& gen = robot.dealer();
  gen.srando(1);
  EXPECT_EQ(gen.rando(), 41);  // (214013 + 2531011) >> 16 = 41
  gen.srandp(0xFFFFFFFFu);
  // seed = 2^32 - 1 stepped once; bits 16-31 of the result, computed modulo 2^32.
  const std::uint32_t next = 0xFFFFFFFFu * 214013u + 2531011u;
  // The seed acts as -1 modulo 2^32, so next is 2531011 - 214013 = 2316998 and its upper bits give
  // 35. That is below 2^15, so the 16-bit and 15-bit draws agree.
  EXPECT_EQ(gen.randp(), static_cast<int>((next >> 16) & 0xFFFF));
  gen.srando(0xFFFFFFFFu);
  EXPECT_EQ(gen.rando(), static_cast<int>((next >> 16) & 0x7FFF));
}

TEST(NumberedDeal, RankZeroCardEmptiesThePrintedLayout) {
  AiRobot robot;
  robot.getLayoutForGameNum(1);
  // One bad card must empty the whole layout, not just leave a gap in its column.
  robot.global().piles[3][2] = 0x20;  // hearts with no rank
  Endgame layout;
  robot.main().printLayoutToArray(layout);
  EXPECT_TRUE(layout.empty());
}

}  // namespace
}  // namespace vorlane
