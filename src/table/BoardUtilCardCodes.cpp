/*
 * Translates between the one-letter card codes and the rank and suit enums, by switch one way and
 * by table the other.
 */
#include "table/BoardUtil.h"

namespace vorlane {

int BoardUtil::transformRankFromEngineChar(char c) {
    // The rank values equal the digits, so '7' gives 7; '0' and '1' are no ranks and end at -1.
    if (c >= '2' && c <= '9') return c - '0';
    switch (c) {
        case 'A': return CardRankAce;
        case 'T': return CardRankTen;
        case 'J': return CardRankJack;
        case 'Q': return CardRankQueen;
        case 'K': return CardRankKing;
        default: return -1;
    }
}

int BoardUtil::transformSuitFromEngineChar(char c) {
    switch (c) {
        case 'H': return CardSuitHearts;
        case 'C': return CardSuitClubs;
        case 'D': return CardSuitDiamonds;
        case 'S': return CardSuitSpades;
        default: return -1;
    }
}

std::string BoardUtil::getRankStrBy(CardRank rank) {
    // Indexed by rank value, with the empty string at 0 for CardRankNone.
    static constexpr const char* kLetters[kRankCount + 1] = {
        "", "A", "2", "3", "4", "5", "6", "7", "8", "9", "T", "J", "Q", "K"};
    return rank >= CardRankNone && rank <= CardRankKing ? kLetters[rank] : "";
}

std::string BoardUtil::getSuitStrTy(CardSuit suit) {
    // The order must match the CardSuit values.
    static constexpr const char* kLetters[kSuitCount] = {"H", "C", "D", "S"};
    return isValidSuit(suit) ? kLetters[suit] : "";
}

}  // namespace vorlane
