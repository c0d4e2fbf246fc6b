/*
 * Checks the values that cards and places are made of: code characters to numbers and back, names
 * and colours, the stacking rules of columns and foundations, and the comparison of places. Suits
 * are numbered hearts 0, clubs 1, diamonds 2, spades 3, and ranks run from ace 1 to king 13. The
 * tests need no board, as they call static functions or build cards and places directly.
 */
#include <gtest/gtest.h>

#include "table/BoardUtil.h"
#include "table/Card.h"
#include "table/TableLocation.h"

namespace vorlane {
namespace {

TEST(CardCodes, RankAndSuitCharacters) {
    struct Case {
        char c;
        int rank;
        int suit;
    };
    // Each character goes through both parsers, and -1 means it is not a code of that kind, so 'K'
    // gives rank 13 and suit -1. Ten is written T, which leaves '1' and '0' without a meaning, and
    // lower case letters are refused.
    const Case cases[] = {
        {'A', 1, -1}, {'2', 2, -1}, {'9', 9, -1}, {'T', 10, -1}, {'J', 11, -1}, {'Q', 12, -1},
        {'K', 13, -1}, {'H', -1, 0}, {'C', -1, 1}, {'D', -1, 2}, {'S', -1, 3}, {'1', -1, -1},
        {'0', -1, -1}, {'t', -1, -1}, {'h', -1, -1}, {'a', -1, -1}, {'X', -1, -1}, {'\0', -1, -1},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BoardUtil::transformRankFromEngineChar(c.c), c.rank) << "char " << int(c.c);
        EXPECT_EQ(BoardUtil::transformSuitFromEngineChar(c.c), c.suit) << "char " << int(c.c);
    }
}

TEST(CardCodes, LettersRoundTripThroughTheParsers) {
    // No rank gives an empty string, which has no letter to parse back, so the loop starts at the
    // ace.
    EXPECT_EQ(BoardUtil::getRankStrBy(CardRankNone), "");
    for (int r = CardRankAce; r <= CardRankKing; ++r) {
        const std::string letter = BoardUtil::getRankStrBy(static_cast<CardRank>(r));
        ASSERT_EQ(letter.size(), 1u);
        EXPECT_EQ(BoardUtil::transformRankFromEngineChar(letter[0]), r);
    }
    for (int s = 0; s < kSuitCount; ++s) {
        const std::string letter = BoardUtil::getSuitStrTy(static_cast<CardSuit>(s));
        ASSERT_EQ(letter.size(), 1u);
        EXPECT_EQ(BoardUtil::transformSuitFromEngineChar(letter[0]), s);
    }
    // The suit is the first argument, but the rank comes first in the code.
    EXPECT_EQ(Card::createCardStrWith(CardSuitClubs, CardRankTen), "TC");
    EXPECT_EQ(Card::createCardStrWith(CardSuitHearts, CardRankAce), "AH");
    EXPECT_EQ(Card::createCardStrWith(CardSuitSpades, CardRankKing), "KS");
}

TEST(CardModel, NamesAndColours) {
    Card queen(CardSuitDiamonds, CardRankQueen);
    EXPECT_EQ(queen.code(), "QD");
    EXPECT_STREQ(queen.suitString(), "Diamonds");
    EXPECT_STREQ(queen.rankString(), "Queen");
    EXPECT_TRUE(queen.isRed());
    EXPECT_FALSE(queen.isBlack());
    EXPECT_TRUE(Card(CardSuitSpades, CardRankTwo).isBlack());
    EXPECT_TRUE(Card(CardSuitClubs, CardRankTwo).isBlack());
    EXPECT_TRUE(Card(CardSuitHearts, CardRankTwo).isRed());
    // Suit 4 is one past spades and ranks 0 and 14 lie just outside ace to king. Numbers out of
    // range give null, so callers must check the result before using it.
    EXPECT_EQ(Card::cardWithSuitRank(4, 1), nullptr);
    EXPECT_EQ(Card::cardWithSuitRank(0, 0), nullptr);
    EXPECT_EQ(Card::cardWithSuitRank(0, 14), nullptr);
    ASSERT_NE(Card::cardWithSuitRank(3, 13), nullptr);
}

TEST(CardModel, PlayableOnInAColumn) {
    const Card red7(CardSuitHearts, CardRankSeven);
    const Card black8(CardSuitSpades, CardRankEight);
    const Card red8(CardSuitDiamonds, CardRankEight);
    const Card black9(CardSuitClubs, CardRankNine);
    const Card king(CardSuitClubs, CardRankKing);
    const Card redKing(CardSuitHearts, CardRankKing);
    // In a column a card goes onto one exactly one rank higher and of the other colour: 7H fits
    // 8S, but not 8D or 9C.
    EXPECT_TRUE(red7.isPlayableOn(&black8));
    EXPECT_FALSE(red7.isPlayableOn(&red8));
    EXPECT_FALSE(red7.isPlayableOn(&black9));   // two ranks apart
    EXPECT_FALSE(black8.isPlayableOn(&red7));   // wrong direction
    // The colours differ, but the ranks are equal, so a king has no card to go on.
    EXPECT_FALSE(king.isPlayableOn(&redKing));
    // Null stands for an empty column, which takes a seven as well as a king.
    EXPECT_TRUE(king.isPlayableOn(nullptr));
    EXPECT_TRUE(red7.isPlayableOn(nullptr));
}

TEST(CardModel, SuccessorOnAFoundation) {
    const Card aceClubs(CardSuitClubs, CardRankAce);
    const Card twoClubs(CardSuitClubs, CardRankTwo);
    const Card aceSpades(CardSuitSpades, CardRankAce);
    const Card threeClubs(CardSuitClubs, CardRankThree);
    // On a foundation null means that no card is there yet, and then an ace fits but a two does
    // not. Otherwise the card must have the same suit and be exactly one rank higher: 2C follows
    // AC, not AS.
    EXPECT_TRUE(aceClubs.isSuccessorTo(nullptr));
    EXPECT_FALSE(twoClubs.isSuccessorTo(nullptr));
    EXPECT_TRUE(twoClubs.isSuccessorTo(&aceClubs));
    EXPECT_FALSE(twoClubs.isSuccessorTo(&aceSpades));
    EXPECT_FALSE(threeClubs.isSuccessorTo(&aceClubs));
    EXPECT_FALSE(aceClubs.isSuccessorTo(&twoClubs));
    EXPECT_TRUE(aceClubs.isEqual(&aceClubs));
    EXPECT_FALSE(aceClubs.isEqual(&aceSpades));
    EXPECT_FALSE(aceClubs.isEqual(nullptr));
}

TEST(TableLocationTest, EqualityIgnoresPosition) {
    const auto a = TableLocation::create(TableLocationColumn, 3, 2);
    const auto b = TableLocation::create(TableLocationColumn, 3, 7);
    // isEqual compares the kind of place and its index, so positions 2 and 7 of column 3 count as
    // the same pile. It takes a pointer or a value, and null is equal to no place.
    EXPECT_TRUE(a.isEqual(&b));
    EXPECT_FALSE(a.isEqual(nullptr));
    EXPECT_FALSE(a.isEqual(TableLocation::create(TableLocationColumn, 4, 2)));
    EXPECT_FALSE(a.isEqual(TableLocation::create(TableLocationFreeCell, 3, 2)));

    auto c = TableLocation::create();
    EXPECT_EQ(c, (TableLocation{TableLocationNone, 0, 0}));
    // Null is accepted and leaves c as the empty place, while a real place replaces its values.
    c.reInitWithOther(nullptr);
    EXPECT_EQ(c, TableLocation::create());
    c.reInitWithOther(&b);
    EXPECT_EQ(c, b);
    EXPECT_EQ(b.cloneOne(), b);
}

}  // namespace
}  // namespace vorlane
