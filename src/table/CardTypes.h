#pragma once
// Suits and ranks. The suit values alternate colours (hearts red, clubs black, ...) and double
// as the foundation indices, so foundation 2 is always the diamonds foundation.

namespace vorlane {

enum CardSuit : int {
    CardSuitHearts = 0,
    CardSuitClubs = 1,
    CardSuitDiamonds = 2,
    CardSuitSpades = 3,
};

enum CardRank : int {
    CardRankNone = 0,
    CardRankAce = 1,
    CardRankTwo = 2,
    CardRankThree = 3,
    CardRankFour = 4,
    CardRankFive = 5,
    CardRankSix = 6,
    CardRankSeven = 7,
    CardRankEight = 8,
    CardRankNine = 9,
    CardRankTen = 10,
    CardRankJack = 11,
    CardRankQueen = 12,
    CardRankKing = 13,
};

inline constexpr int kSuitCount = 4;
inline constexpr int kRankCount = 13;
inline constexpr int kDeckSize = kSuitCount * kRankCount;

constexpr bool isValidSuit(int suit) { return suit >= CardSuitHearts && suit <= CardSuitSpades; }
constexpr bool isValidRank(int rank) { return rank >= CardRankAce && rank <= CardRankKing; }
constexpr bool isRedSuit(CardSuit suit) { return suit == CardSuitHearts || suit == CardSuitDiamonds; }

// A card by value, for formats and tables that do not hold the board's card objects.
struct CardFace {
    CardSuit suit = CardSuitHearts;
    CardRank rank = CardRankNone;

    friend bool operator==(const CardFace&, const CardFace&) = default;
};

}  // namespace vorlane
