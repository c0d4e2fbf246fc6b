#pragma once
// The model of one card: suit, rank, code, colour and the two succession rules, plus the
// place it rests at and the place its current move goes to. Drawing is the presentation's job.

#include <memory>
#include <string>

#include "table/CardTypes.h"
#include "table/TableLocation.h"

namespace vorlane {

class Card {
public:
    // None for a suit or rank outside the tables.
    static std::unique_ptr<Card> cardWithSuitRank(int suit, int rank);
    // The rank letter followed by the suit letter, "TC" for the ten of clubs.
    static std::string createCardStrWith(CardSuit suit, CardRank rank);

    Card(CardSuit suit, CardRank rank);

    CardSuit suit() const { return suit_; }
    CardRank rank() const { return rank_; }
    const std::string& code() const { return code_; }
    CardFace face() const { return {suit_, rank_}; }
    const char* suitString() const;
    const char* rankString() const;
    bool isRed() const { return isRedSuit(suit_); }
    bool isBlack() const { return !isRed(); }

    // May this card go onto `other` on a foundation? With no `other` (an empty foundation)
    // only an ace may.
    bool isSuccessorTo(const Card* other) const;
    // May this card go onto `other` in a column? Anything goes into an empty column.
    bool isPlayableOn(const Card* other) const;
    bool isEqual(const Card* other) const;

    const TableLocation& place() const { return place_; }
    void setPlace(const TableLocation& place) { place_ = place; }
    const TableLocation& targetPlace() const { return targetPlace_; }
    void setTargetPlace(const TableLocation& place) { targetPlace_ = place; }

private:
    CardSuit suit_;
    CardRank rank_;
    std::string code_;
    TableLocation place_;
    TableLocation targetPlace_;
};

}  // namespace vorlane
