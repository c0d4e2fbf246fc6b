// Starting moves, landing them, the automatic foundation moves and game over.

#include <algorithm>

#include "table/BoardModel.h"
#include "table/PlayPageEventDelegate.h"

namespace vorlane {

// Checks that the piles can take the move, not that the rules of play allow it on a column: an
// undo may put a card back on one it could not be played onto. Rules and capacity are the work of
// isLegalTarget() and its callers.
bool BoardModel::canStartMove(const std::vector<Card*>& cards, const TableLocation& target) const {
    if (cards.empty()) return false;
    if (cards.size() > 1 && !target.isColumn()) return false;
    // One move travels at a time; a second would land on piles the first has not left yet.
    if (hasMoveInFlight()) return false;
    const auto* targetPile = pileFor(target);
    if (targetPile == nullptr) return false;
    // A stored history may name any place; refuse what would put two cards in a cell or a card
    // out of order on a foundation rather than corrupt the piles.
    if (target.isFreeCell() && !targetPile->empty()) return false;
    // The foundation's index must be the card's suit and the card the next one for it, so
    // foundations stay in order even for moves read from storage.
    if (target.isStack() && (cards.front() == nullptr || cards.front()->suit() != target.index ||
                             !cards.front()->isSuccessorTo(getTopCardFromStack(target.index)))) {
        return false;
    }
    // Each card must lie in the pile its place names, since landCard() removes it from there.
    for (size_t i = 0; i < cards.size(); ++i) {
        const Card* card = cards[i];
        if (card == nullptr) return false;
        const auto* pile = pileFor(card->place());
        if (pile == nullptr || std::find(pile->begin(), pile->end(), card) == pile->end()) return false;
        // A card listed twice would keep the move from ending: landCard() counts it once, so
        // arrived_ could not reach the size of moving_.
        if (std::find(cards.begin(), cards.begin() + i, card) != cards.begin() + i) return false;
    }
    return true;
}

// Expects a move that canStartMove() has accepted. The cards stay in their old piles until they
// land; here they only learn their slots. Three cards sent to position 5 of a column get 5, 6 and
// 7.
void BoardModel::beginMove(const std::vector<Card*>& cards, const TableLocation& target, MoveAnimation animation) {
    for (size_t i = 0; i < cards.size(); ++i) {
        TableLocation slot = target;
        if (target.isColumn()) slot.position = target.position + static_cast<int>(i);
        cards[i]->setTargetPlace(slot);
    }
    moving_ = cards;
    arrived_.clear();
    movingAnimation_ = animation;
    // This call comes last because the observer may land the cards from inside it, which ends the
    // move and may start another.
    if (observer_) observer_->boardDidStartMove(moving_, animation);
}

// Moves cards without touching history or redo list and without asking the rules of play.
bool BoardModel::moveCardToTargetPos(const std::vector<Card*>& cards, const TableLocation& target,
                                     MoveAnimation animation) {
    if (!canStartMove(cards, target)) return false;
    beginMove(cards, target, animation);
    return true;
}

// The move is recorded before the observer hears of it, so a presentation that lands cards at
// once still sees the history in the order the moves were made.
bool BoardModel::startPlayerMove(const std::vector<Card*>& cards, const TableLocation& from,
                                 const TableLocation& to) {
    // Checked before anything is recorded, so a refused move leaves history and redo list as they
    // were.
    if (!canStartMove(cards, to)) return false;
    history_.push_back({from, to});
    // A new move starts a new line of play: what was undone before can no longer be redone.
    redo_.clear();
    reportMoveCount();
    beginMove(cards, to, MoveAnimation::MoveCardToTarget);
    return true;
}

// Holds the rules for one destination. The list must not be empty and its first card not null.
// Capacity is left to the callers.
bool BoardModel::isLegalTarget(const std::vector<Card*>& cards, const TableLocation& from,
                               const TableLocation& to) const {
    const Card* first = cards.front();
    switch (to.type) {
        case TableLocationStack:
            return cards.size() == 1 && to.index == first->suit() && first->isSuccessorTo(getTopCardFromStack(to.index));
        case TableLocationFreeCell:
            return cards.size() == 1 && to.isOnTable() && freeCells_[to.index].empty();
        case TableLocationColumn:
            if (!to.isOnTable() || (from.isColumn() && from.index == to.index)) return false;
            // The position must be the next open slot: a column with 6 cards accepts 6 and no
            // other.
            return to.position == getCardNumAtColumn(to.index) && first->isPlayableOn(getTopCardFromColumn(to.index));
        default:
            return false;
    }
}

PlayMoveResult BoardModel::playMove(const TableLocation& from, const TableLocation& to) {
    if (!inputEnabled_ || gameOver_ || hintPending_ || hasMoveInFlight()) return PlayMoveResult::InputDisabled;
    std::vector<Card*> cards;
    // A player never picks from a foundation.
    if (!from.isStack()) selectCardAtLocation(from, cards);
    if (cards.empty()) return PlayMoveResult::NothingPickedUp;
    if (!isLegalTarget(cards, from, to)) return PlayMoveResult::IllegalTarget;
    if (static_cast<int>(cards.size()) > getMaxMoveCardNumPerTime(isLocAsEmptyColumn(to))) {
        return PlayMoveResult::OverCapacity;
    }
    // Input goes off before the move starts, because a presentation that lands at once ends the
    // move inside startPlayerMove() and switches input on again; doing it afterwards would leave
    // the table locked.
    inputEnabled_ = false;
    if (!startPlayerMove(cards, from, to)) {
        inputEnabled_ = true;
        return PlayMoveResult::IllegalTarget;
    }
    return PlayMoveResult::Started;
}

// Makes each card's position match its index in the column, with 0 at the bottom, after cards have
// left or joined.
void BoardModel::renumberColumn(int column) {
    auto& cards = columns_[column];
    for (size_t p = 0; p < cards.size(); ++p) {
        TableLocation place = cards[p]->place();
        place.position = static_cast<int>(p);
        cards[p]->setPlace(place);
    }
}

void BoardModel::cardArrived(Card* card) {
    // A presentation that lands cards at once calls back from inside completeMove(); taking
    // those arrivals afterwards keeps the order an animated table has, so each landed move is
    // followed by its own game-over check on its own position.
    if (completing_) {
        deferredArrivals_.push_back(card);
        return;
    }
    landCard(card);
    if (draining_) return;
    draining_ = true;
    while (!deferredArrivals_.empty()) {
        // The card is taken off the list before it lands, as its landing may add further arrivals
        // at the back.
        Card* next = deferredArrivals_.front();
        deferredArrivals_.erase(deferredArrivals_.begin());
        landCard(next);
    }
    draining_ = false;
}

// Ignores a card that is not travelling or has already arrived, so repeated or late calls do no
// harm.
void BoardModel::landCard(Card* card) {
    if (card == nullptr || std::find(moving_.begin(), moving_.end(), card) == moving_.end()) return;
    if (std::find(arrived_.begin(), arrived_.end(), card) != arrived_.end()) return;
    if (auto* pile = pileFor(card->place())) {
        pile->erase(std::remove(pile->begin(), pile->end(), card), pile->end());
        if (card->place().isColumn()) renumberColumn(card->place().index);
    }
    // The card now names its new slot but belongs to no pile until the last one has arrived;
    // completeMove() then adds them together.
    card->setPlace(card->targetPlace());
    arrived_.push_back(card);
    if (arrived_.size() != moving_.size()) return;
    completing_ = true;
    completeMove();
    completing_ = false;
}

// Puts the landed cards into their pile, tells the observer, then decides what follows: an
// automatic move, another undo or input for the player. The travelling list is emptied first
// because a follow-up move started below fills it again.
void BoardModel::completeMove() {
    const std::vector<Card*> cards = std::move(moving_);
    const MoveAnimation animation = movingAnimation_;
    moving_.clear();
    arrived_.clear();

    const TableLocation destination = cards.front()->place();
    if (auto* pile = pileFor(destination)) {
        // Uses the order of the move, not the order of arrival, so cards that land out of turn
        // still lie correctly.
        pile->insert(pile->end(), cards.begin(), cards.end());
        // Keep every place naming its real slot, even when a stored move named another one.
        if (destination.isColumn()) renumberColumn(destination.index);
    }
    fitColumns(FitNotice::Tell);
    if (observer_) observer_->boardDidFinishMove(cards, animation);

    switch (animation) {
        case MoveAnimation::MoveCardToTarget:
        case MoveAnimation::AutoMoveToStack:
            // A redone move sets off no automatic move, so nothing new is written to the history
            // while redoing.
            if (redoing_) {
                redoing_ = false;
                inputEnabled_ = true;
            } else if (!autoMoveCardToStackIfNeeded()) {
                inputEnabled_ = true;
            }
            // Runs even when an automatic move has just started; the check is repeated after that
            // one lands.
            checkGameOver();
            break;
        case MoveAnimation::UndoMoveCard:
            inputEnabled_ = true;
            checkGameOver();
            // withdrawSteps(3) stores 2 here, and each finished undo starts the next until the
            // count is 0. Input must already be on, as withdraw() refuses otherwise; one failed
            // undo drops the rest.
            if (pendingWithdraws_ > 0) {
                --pendingWithdraws_;
                if (!withdraw()) pendingWithdraws_ = 0;
            }
            break;
        case MoveAnimation::BrowseNextMove:
        case MoveAnimation::BrowsePrevMove:
            browseBusy_ = false;
            break;
    }
}

void BoardModel::finishMove() {
    // A copy is needed, because landing the last card empties moving_ and may fill it with the
    // next move.
    const std::vector<Card*> cards = moving_;
    for (Card* card : cards) cardArrived(card);
}

void BoardModel::finishAllMoves() {
    // Each automatic move sends one more card home, so the chain ends within 52 moves.
    for (int guard = 0; hasMoveInFlight() && guard <= kDeckSize + 1; ++guard) finishMove();
}

// Decides whether a card may go home without being asked. Aces and twos that fit go at once.
bool BoardModel::canAutoMoveCard(const Card& card) const {
    if (!card.isSuccessorTo(getTopCardFromStack(card.suit()))) return false;
    if (card.rank() <= CardRankTwo) return true;
    // A card is safe to send home when no card of the other colour that could still need it
    // as a place to rest is left out.
    const int a = card.isBlack() ? CardSuitHearts : CardSuitClubs;
    const int b = card.isBlack() ? CardSuitDiamonds : CardSuitSpades;
    // A foundation's card count equals the rank of its top card. With 4 clubs and 6 spades home,
    // lowest is 4 and a red 5 may go, since both black fours are home; with 3 clubs home the limit
    // is 4 and the red 5 waits.
    const int lowest = std::min(getCardNumAtStack(a), getCardNumAtStack(b));
    return card.rank() <= lowest + 1;
}

// True when no column has a higher card on top of a lower one. The lowest card left is then at a
// column's top or in a cell, and it is next for its foundation, so the table can be cleared
// without rearranging.
bool BoardModel::canFinishByItself() const {
    if (gameOver_ || dealList_.size() != static_cast<size_t>(kDeckSize)) return false;
    int left = 0;
    for (const auto& column : columns_) {
        for (size_t p = 1; p < column.size(); ++p) {
            if (column[p]->rank() > column[p - 1]->rank()) return false;
        }
        left += static_cast<int>(column.size());
    }
    for (const auto& cell : freeCells_) left += static_cast<int>(cell.size());
    return left > 0;
}

// Starts the first move home; completeMove() then calls for the next after each landing.
// finishing_ stays set until no further card fits.
bool BoardModel::finishByItself() {
    if (!inputEnabled_ || hintPending_ || hasMoveInFlight() || !canFinishByItself()) return false;
    cancelAndHideHintIfNeeded();
    clearMoveQueue();
    redo_.clear();
    finishing_ = true;
    inputEnabled_ = false;
    if (autoMoveCardToStackIfNeeded()) return true;
    finishing_ = false;
    inputEnabled_ = true;
    return false;
}

// Starts at most one move and returns whether it did. While finishing_ is set it sends the lowest
// fitting card home; otherwise it needs the setting and the caution of canAutoMoveCard().
bool BoardModel::autoMoveCardToStackIfNeeded() {
    if (finishing_) {
        Card* lowest = nullptr;
        auto consider = [&](Card* card) {
            // On equal ranks the first one found stays, so columns come before cells and lower
            // numbers before higher.
            if (card != nullptr && card->isSuccessorTo(getTopCardFromStack(card->suit())) &&
                (lowest == nullptr || card->rank() < lowest->rank()))
                lowest = card;
        };
        for (int c = 0; c < kColumnCount; ++c) consider(getTopCardFromColumn(c));
        for (int k = 0; k < kFreeCellCount; ++k) consider(getFreeCellCard(k));
        const TableLocation to = lowest ? TableLocation::foundation(lowest->suit()) : TableLocation{};
        if (lowest == nullptr || !canStartMove({lowest}, to)) {
            finishing_ = false;
            return false;
        }
        // Recorded before the move starts, so the history is in order if the card lands at once,
        // and undo can take automatic moves back one by one.
        history_.push_back({lowest->place(), to});
        reportMoveCount();
        beginMove({lowest}, to, MoveAnimation::AutoMoveToStack);
        return true;
    }
    if (!autoToStack_) return false;
    Card* chosen = nullptr;
    for (int c = 0; c < kColumnCount && chosen == nullptr; ++c) {
        Card* top = getTopCardFromColumn(c);
        if (top != nullptr && canAutoMoveCard(*top)) chosen = top;
    }
    for (int k = 0; k < kFreeCellCount && chosen == nullptr; ++k) {
        Card* card = getFreeCellCard(k);
        if (card != nullptr && canAutoMoveCard(*card)) chosen = card;
    }
    if (chosen == nullptr) return false;
    const TableLocation from = chosen->place();
    const TableLocation to = TableLocation::foundation(chosen->suit());
    if (!canStartMove({chosen}, to)) return false;
    history_.push_back({from, to});
    reportMoveCount();
    beginMove({chosen}, to, MoveAnimation::AutoMoveToStack);
    return true;
}

// Asks about this single card: a foundation it fits, an empty cell, an empty column or a column
// top it can go onto.
bool BoardModel::isThereMoveForTheCard(const Card* card) const {
    if (card == nullptr) return false;
    for (int s = 0; s < kFoundationCount; ++s) {
        if (card->isSuccessorTo(getTopCardFromStack(s))) return true;
    }
    for (const auto& cell : freeCells_) {
        if (cell.empty()) return true;
    }
    for (int c = 0; c < kColumnCount; ++c) {
        if (columns_[c].empty() || card->isPlayableOn(getTopCardFromColumn(c))) return true;
    }
    return false;
}

bool BoardModel::checkGameOver() {
    bool won = true;
    for (const auto& stack : stacks_) won = won && stack.size() == static_cast<size_t>(kRankCount);
    if (won) {
        gameOver_ = true;
        if (delegate_) delegate_->notifyGameWinToMainPage(true, GameOverWin);
        return true;
    }
    gameOver_ = false;
    // An empty cell or column leaves room for a move, so the search over the cards can be skipped.
    for (const auto& cell : freeCells_) {
        if (cell.empty()) return false;
    }
    for (const auto& column : columns_) {
        if (column.empty()) return false;
    }
    // Trying single cards is enough: with no empty cell or column the capacity is (0 + 1) << 0 =
    // 1, so a longer run could not move either.
    for (int c = 0; c < kColumnCount; ++c) {
        if (isThereMoveForTheCard(getTopCardFromColumn(c))) return false;
    }
    for (int k = 0; k < kFreeCellCount; ++k) {
        if (isThereMoveForTheCard(getFreeCellCard(k))) return false;
    }
    // gameOver_ stays false here, unlike after a win, so withdraw() can still take back a move
    // from a stuck table.
    if (delegate_) delegate_->notifyGameWinToMainPage(true, GameOverNoMove);
    return true;
}

}  // namespace vorlane
