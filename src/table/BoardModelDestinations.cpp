// Where cards may go: move capacity and the tap and drop destination rules.

#include <algorithm>
#include <cmath>

#include "table/BoardModel.h"

namespace vorlane {

// Each empty cell can hold one card on the way, and each empty column doubles what can be carried,
// hence the shift. With 2 empty cells and 2 empty columns the result is 3 << 2 = 12; toward one of
// those empty columns it is 3 << 1 = 6. With nothing empty it is 1, so a single card can still
// move.
int BoardModel::getMaxMoveCardNumPerTime(bool toEmptyColumn) const {
    int emptyCells = 0;
    for (const auto& cell : freeCells_) emptyCells += cell.empty() ? 1 : 0;
    int emptyColumns = 0;
    for (const auto& column : columns_) emptyColumns += column.empty() ? 1 : 0;
    // The target empty column cannot also hold cards on the way.
    if (toEmptyColumn && emptyColumns > 0) --emptyColumns;
    return (emptyCells + 1) << emptyColumns;
}

// Position 0 is the landing slot of a column that holds no cards. Callers must pass a landing slot
// here, since the place of a card lying at the bottom of a column would also answer true.
bool BoardModel::isLocAsEmptyColumn(const TableLocation& place) {
    return place.isColumn() && place.position < 1;
}

// Joins the rectangles of the cards' recorded places, shifted by the drag. Null entries are
// skipped, and a list without a card gives a default TableRect.
TableRect BoardModel::getDraggedArea(const std::vector<Card*>& cards, float dx, float dy) const {
    TableRect area;
    bool first = true;
    for (const Card* card : cards) {
        if (card == nullptr) continue;
        const TableRect rect = util_.getRectFromLocation(card->place()).offsetBy(dx, dy);
        // The first rectangle replaces the default one instead of joining it, so the default
        // cannot stretch the area.
        area = first ? rect : area.unionWith(rect);
        first = false;
    }
    return area;
}

// Cells and foundations answer whether or not they hold a card, while a column answers with one of
// its cards, so a point on an empty column gives nullopt.
std::optional<TableLocation> BoardModel::getLocationFromPos(TablePoint point) const {
    for (int k = 0; k < kFreeCellCount; ++k) {
        if (util_.getFreeCellRect(k).contains(point)) return TableLocation::freeCell(k);
    }
    for (int s = 0; s < kFoundationCount; ++s) {
        if (util_.getStackCellRect(s).contains(point)) return TableLocation::foundation(s);
    }
    for (int c = 0; c < kColumnCount; ++c) {
        const TableRect first = util_.getColumnFirstRect(c);
        if (point.x < first.x || point.x > first.maxX()) continue;
        // Searching from the top card down makes the uppermost card win where the rectangles of a
        // column overlap.
        for (int p = getCardNumAtColumn(c) - 1; p >= 0; --p) {
            if (util_.getColumnRect(c, p).contains(point)) return TableLocation::column(c, p);
        }
    }
    return std::nullopt;
}

std::vector<TableLocation> BoardModel::getDropTargets(const std::vector<Card*>& cards,
                                                     const TableLocation& from) const {
    std::vector<TableLocation> targets;
    // isLegalTarget() reads the first card without a check, so an empty list or a null first card
    // must end here.
    if (cards.empty() || cards.front() == nullptr) return targets;
    std::vector<TableLocation> candidates;
    for (int s = 0; s < kFoundationCount; ++s) candidates.push_back(TableLocation::foundation(s));
    for (int k = 0; k < kFreeCellCount; ++k) candidates.push_back(TableLocation::freeCell(k));
    // A column is offered at its next open slot: with 6 cards, positions 0 to 5 are taken and the
    // candidate is 6, the position isLegalTarget() asks for.
    for (int c = 0; c < kColumnCount; ++c) candidates.push_back(TableLocation::column(c, getCardNumAtColumn(c)));
    const int count = static_cast<int>(cards.size());
    for (const TableLocation& to : candidates) {
        if (to.isFreeCell() && from.isFreeCell() && to.index == from.index) continue;
        if (!isLegalTarget(cards, from, to)) continue;
        // isLegalTarget() does not look at the number of cards a column move can carry, so
        // capacity is checked separately, with the lower limit for an empty column.
        if (count > getMaxMoveCardNumPerTime(isLocAsEmptyColumn(to))) continue;
        targets.push_back(to);
    }
    return targets;
}

// A foundation is indexed by suit, so one comparison with the top card of the card's own suit
// decides. A card already on a foundation gets no target.
std::optional<TableLocation> BoardModel::getFoundationTarget(const std::vector<Card*>& cards) const {
    if (cards.size() != 1 || cards.front() == nullptr) return std::nullopt;
    const Card& card = *cards.front();
    if (card.place().isStack() || !card.isSuccessorTo(getTopCardFromStack(card.suit()))) return std::nullopt;
    return TableLocation::foundation(card.suit());
}

// Queue, card and cursor describe one tap cycle and are reset together; a cursor left over would
// point into a different list.
void BoardModel::clearMoveQueue() {
    moveQueue_.clear();
    moveQueueCard_ = nullptr;
    moveQueueCursor_ = 0;
}

// The places are appended to what the queue already holds, while the card and the cursor start
// anew.
void BoardModel::addMoveToQueue(Card* card, const std::vector<TableLocation>& places) {
    moveQueueCard_ = card;
    moveQueueCursor_ = 0;
    moveQueue_.insert(moveQueue_.end(), places.begin(), places.end());
}

// Whether a card may stay where it lies: a free cell always, a column when the card sits at the
// bottom or on a card it may go onto, a foundation never (the cycle does not lead back there).
bool BoardModel::isRestingPlace(const Card& card) const {
    const TableLocation& place = card.place();
    if (place.isFreeCell()) return true;
    if (!place.isColumn()) return false;
    if (place.position == 0) return true;
    const auto& column = columnCards(place.index);
    const int below = place.position - 1;
    // The recorded position is checked against the column's size before it is used as an index. A
    // card at position 4 is tested against column[3].
    return below >= 0 && below < static_cast<int>(column.size()) && card.isPlayableOn(column[below]);
}

// Answers a tap: the preferred destination first, then the other ones in turn when the same card
// is tapped again. Candidates are gathered in order of preference: foundation, occupied columns,
// empty columns, free cell. The first tap returns the front one and stores the list, and later
// taps step through it.
std::optional<TableLocation> BoardModel::getBestNewLocationForCurrentCards(const std::vector<Card*>& cards) {
    const int n = static_cast<int>(cards.size());
    if (n == 0 || cards.front() == nullptr) return std::nullopt;
    Card* first = cards.front();

    std::vector<TableLocation> candidates;
    bool hasFoundation = false;
    if (n == 1 && first->isSuccessorTo(getTopCardFromStack(first->suit()))) {
        candidates.push_back(TableLocation::foundation(first->suit()));
        hasFoundation = true;
    }
    for (int c = 0; c < kColumnCount; ++c) {
        Card* top = getTopCardFromColumn(c);
        if (top != nullptr && first->isPlayableOn(top)) {
            candidates.push_back(TableLocation::column(c, getCardNumAtColumn(c)));
        }
    }
    for (int c = 0; c < kColumnCount; ++c) {
        if (columns_[c].empty()) candidates.push_back(TableLocation::column(c, 0));
    }
    // One empty cell stands for them all, and a card already in a cell is not offered another, as
    // that move would change nothing.
    if (n == 1 && !first->place().isFreeCell()) {
        for (int k = 0; k < kFreeCellCount; ++k) {
            if (freeCells_[k].empty()) {
                candidates.push_back(TableLocation::freeCell(k));
                break;
            }
        }
    }

    if (n > 1) {
        const bool hadCandidates = !candidates.empty();
        bool droppedForCapacity = false;
        // Walking from the back lets erase() hand back the following element, which the next step
        // moves off again, so no candidate is skipped. With 1 empty cell, 1 empty column and 3
        // cards, an occupied column allows 2 << 1 = 4 and stays, while the empty one allows 2 << 0
        // = 2 and goes.
        for (auto it = candidates.end(); it != candidates.begin();) {
            --it;
            if (!it->isColumn()) {
                it = candidates.erase(it);
            } else if (getMaxMoveCardNumPerTime(isLocAsEmptyColumn(*it)) < n) {
                it = candidates.erase(it);
                droppedForCapacity = true;
            }
        }
        // The alert is meant for cards that had somewhere to go but were too many; a pick without
        // a fitting place stays silent.
        if (hadCandidates && candidates.empty() && droppedForCapacity) requestAlert(WrongMoveAlert::NoMoreEmpty, n);
    }

    if (candidates.empty()) return std::nullopt;
    // With one choice there is nothing to cycle through, so an older cycle is dropped.
    if (candidates.size() == 1) {
        clearMoveQueue();
        return candidates.front();
    }
    // A foundation wins outright and leaves the stored queue as it is.
    if (hasFoundation) return candidates.front();

    std::vector<TableLocation> cycle = candidates;
    // The present place joins as the last stop, so that after the card moves away, repeated taps
    // can lead it back.
    if (isRestingPlace(*first)) cycle.push_back(first->place());

    auto inCycle = [&cycle](const TableLocation& place) -> const TableLocation* {
        for (const auto& entry : cycle) {
            if (entry.isEqual(place)) return &entry;
        }
        return nullptr;
    };
    // The order of the entries does not count, because the candidates are gathered afresh from the
    // card's new place. A card that went from column 2 to column 5 now finds column 2 as a
    // candidate and column 5 as its resting place: the same set, so the cycle goes on.
    bool sameChoices = first == moveQueueCard_ && !moveQueue_.empty() && moveQueue_.size() == cycle.size();
    for (size_t i = 0; sameChoices && i < moveQueue_.size(); ++i) sameChoices = inCycle(moveQueue_[i]) != nullptr;
    if (sameChoices) {
        // Kept within the queue so that endless tapping cannot overflow it.
        const int length = static_cast<int>(moveQueue_.size());
        // The clamp brings a cursor outside the queue back into range before the step. With 3
        // entries the cursor runs 0, 1, 2, 0.
        moveQueueCursor_ = (std::clamp(moveQueueCursor_, 0, length - 1) + 1) % length;
        const auto& queued = moveQueue_[static_cast<size_t>(moveQueueCursor_)];
        // The queued place may carry a column position from an earlier tap; the matching entry
        // of the current choices carries today's.
        return *inCycle(queued);
    }
    moveQueue_ = cycle;
    moveQueueCard_ = first;
    moveQueueCursor_ = 0;
    return candidates.front();
}

// Picks the acceptable place whose centre is nearest to that of the dragged area. The two flags
// are only ever set to true here, so the caller must clear them first. Capacity is not checked, so
// the caller has to do that for the place returned.
std::optional<TableLocation> BoardModel::getLocationsCrossCurrentCards(const std::vector<Card*>& cards,
                                                                       const TableRect& draggedArea,
                                                                       bool& wrongStack, bool& wrongSuccessor) const {
    if (cards.empty() || cards.front() == nullptr) return std::nullopt;
    const Card* first = cards.front();
    struct Candidate {
        TableLocation place;
        TableRect rect;
    };
    std::vector<Candidate> candidates;

    if (cards.size() == 1) {
        const TableRect stackRect = util_.getStackCellRect(first->suit());
        if (draggedArea.overlaps(stackRect)) {
            if (first->isSuccessorTo(getTopCardFromStack(first->suit()))) {
                candidates.push_back({TableLocation::foundation(first->suit()), stackRect});
            } else {
                wrongStack = true;
            }
        }
        for (int k = 0; k < kFreeCellCount; ++k) {
            const TableRect cellRect = util_.getFreeCellRect(k);
            const TableLocation cell = TableLocation::freeCell(k);
            if (draggedArea.overlaps(cellRect) && freeCells_[k].empty() && !first->place().isEqual(cell)) {
                candidates.push_back({cell, cellRect});
            }
        }
    }
    bool columnRefused = false;
    for (int c = 0; c < kColumnCount; ++c) {
        const int count = getCardNumAtColumn(c);
        // The overlap is tested with the slot the first card would land in, just past the present
        // top card, not with the whole column.
        const TableRect slot = util_.getColumnRect(c, count);
        if (!draggedArea.overlaps(slot)) continue;
        // Dropping cards back on their own column is neither a candidate nor a refusal, so it
        // raises no wrongSuccessor.
        if (first->place().isColumn() && first->place().index == c) continue;
        if (count == 0 || first->isPlayableOn(getTopCardFromColumn(c))) {
            candidates.push_back({TableLocation::column(c, count), slot});
        } else {
            columnRefused = true;
        }
    }

    if (candidates.empty()) {
        // A refusing column matters only if no other overlapped place accepts the cards.
        if (columnRefused) wrongSuccessor = true;
        return std::nullopt;
    }
    const TablePoint centre = draggedArea.center();
    const Candidate* best = nullptr;
    float bestDistance = 0;
    for (const auto& candidate : candidates) {
        const TablePoint c = candidate.rect.center();
        const float distance = std::hypot(c.x - centre.x, c.y - centre.y);
        // The strict comparison keeps the earlier candidate on a tie, so the foundation comes
        // before cells and cells before columns.
        if (best == nullptr || distance < bestDistance) {
            best = &candidate;
            bestDistance = distance;
        }
    }
    return best->place;
}

}  // namespace vorlane
