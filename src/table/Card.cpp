/*
 * Builds cards and answers the questions the rules ask about a pair of them. Succession runs
 * upwards in one suit on a foundation and downwards in alternating colours in a column; a null
 * card stands for the empty pile in both.
 */
#include "table/Card.h"

#include "table/BoardUtil.h"

namespace vorlane {

namespace {

constexpr const char* kSuitNames[kSuitCount] = {"Hearts", "Clubs", "Diamonds", "Spades"};
constexpr const char* kRankNames[kRankCount + 1] = {
    "None", "Ace", "Two", "Three", "Four", "Five", "Six", "Seven",
    "Eight", "Nine", "Ten", "Jack", "Queen", "King"};

}  // namespace

std::unique_ptr<Card> Card::cardWithSuitRank(int suit, int rank) {
    // Checked while still plain integers, before the casts; rank 0, CardRankNone, is refused too.
    if (!isValidSuit(suit) || !isValidRank(rank)) return nullptr;
    return std::make_unique<Card>(static_cast<CardSuit>(suit), static_cast<CardRank>(rank));
}

std::string Card::createCardStrWith(CardSuit suit, CardRank rank) {
    return BoardUtil::getRankStrBy(rank) + BoardUtil::getSuitStrTy(suit);
}

Card::Card(CardSuit suit, CardRank rank)
    : suit_(suit), rank_(rank), code_(createCardStrWith(suit, rank)) {}

const char* Card::suitString() const { return isValidSuit(suit_) ? kSuitNames[suit_] : ""; }

const char* Card::rankString() const {
    return rank_ >= CardRankNone && rank_ <= CardRankKing ? kRankNames[rank_] : "";
}

bool Card::isSuccessorTo(const Card* other) const {
    if (other == nullptr) return rank_ == CardRankAce;
    return other->suit_ == suit_ && rank_ == other->rank_ + 1;
}

bool Card::isPlayableOn(const Card* other) const {
    if (other == nullptr) return true;
    // The five of hearts goes onto the six of clubs: colours differ and 6 == 5 + 1. A king fits
    // only an empty column.
    return rank_ != CardRankKing && isRed() != other->isRed() && other->rank_ == rank_ + 1;
}

bool Card::isEqual(const Card* other) const {
    return other != nullptr && other->suit_ == suit_ && other->rank_ == rank_;
}

}  // namespace vorlane
