// Undo and the history as the snapshot files keep it.

#include "table/BoardModel.h"

namespace vorlane {

bool BoardModel::withdraw() {
    if (!inputEnabled_ || gameOver_ || history_.empty() || hasMoveInFlight()) return false;
    const MoveItem last = history_.back();
    std::vector<Card*> cards;
    selectCardAtLocation(last.to, cards);
    if (cards.empty() || !canStartMove(cards, last.from)) return false;

    // Everything the undo changes is settled before the cards leave: a presentation that lands
    // them at once ends the undo inside beginMove, and would find input switched off after it.
    requestSound(kSoundErase);
    cancelAndHideHintIfNeeded();
    clearMoveQueue();
    history_.pop_back();
    redo_.push_back(last);
    reportMoveCount();
    inputEnabled_ = false;
    beginMove(cards, last.from, MoveAnimation::UndoMoveCard);
    return true;
}

bool BoardModel::withdrawSteps(int steps) {
    if (steps <= 0) return false;
    // Set first: a presentation that lands at once ends the first undo inside withdraw().
    pendingWithdraws_ = steps - 1;
    if (withdraw()) return true;
    pendingWithdraws_ = 0;
    return false;
}

bool BoardModel::redo() {
    if (!inputEnabled_ || gameOver_ || hintPending_ || redo_.empty() || hasMoveInFlight()) return false;
    const MoveItem next = redo_.back();
    std::vector<Card*> cards;
    if (!next.from.isStack()) selectCardAtLocation(next.from, cards);
    // A redo list read from a file is checked by the same rules as a move by hand; one that no
    // longer fits the table is of no use any more.
    if (cards.empty() || !isLegalTarget(cards, next.from, next.to) ||
        static_cast<int>(cards.size()) > getMaxMoveCardNumPerTime(isLocAsEmptyColumn(next.to)) ||
        !canStartMove(cards, next.to)) {
        redo_.clear();
        return false;
    }
    requestSound(kSoundErase);
    cancelAndHideHintIfNeeded();
    clearMoveQueue();
    redo_.pop_back();
    history_.push_back(next);
    reportMoveCount();
    inputEnabled_ = false;
    redoing_ = true;
    beginMove(cards, next.to, MoveAnimation::MoveCardToTarget);
    return true;
}

void BoardModel::setRedoList(std::vector<MoveItem> items) { redo_ = std::move(items); }

bool BoardModel::getHistoryFromBoard(std::vector<HistoryRecord>& records) const {
    if (!history_.empty()) records = writeHistoryRecords(history_);
    return true;
}

}  // namespace vorlane
