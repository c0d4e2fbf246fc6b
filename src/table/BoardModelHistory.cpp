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
    reportMoveCount();
    inputEnabled_ = false;
    beginMove(cards, last.from, MoveAnimation::UndoMoveCard);
    return true;
}

bool BoardModel::getHistoryFromBoard(std::vector<HistoryRecord>& records) const {
    if (!history_.empty()) records = writeHistoryRecords(history_);
    return true;
}

}  // namespace vorlane
