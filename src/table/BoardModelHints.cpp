// Hints: the request to the hint source, the answer's first step and cancelling. Finding the
// card and the destination of an answer step is shared with browsing.

#include "table/BoardModel.h"
#include "table/PlayPageEventDelegate.h"

namespace vorlane {

// Looks only at cards that can be reached: free cells, column tops and foundation tops. A card
// buried in a column is not found, and then place and card keep their former values.
bool BoardModel::searchCardLocation(const std::string& code, TableLocation& place, Card*& card) const {
    auto matches = [&](Card* candidate) {
        if (candidate == nullptr || candidate->code() != code) return false;
        place = candidate->place();
        card = candidate;
        return true;
    };
    for (int k = 0; k < kFreeCellCount; ++k) {
        if (matches(getFreeCellCard(k))) return true;
    }
    for (int c = 0; c < kColumnCount; ++c) {
        if (matches(getTopCardFromColumn(c))) return true;
    }
    for (int s = 0; s < kFoundationCount; ++s) {
        if (matches(getTopCardFromStack(s))) return true;
    }
    return false;
}

// Turns an answer step into real places on the present table, or nullopt when the step does not
// fit it. The step names cards by code and gives no cell or column number, so the first empty one
// is taken.
std::optional<BoardModel::StepPlan> BoardModel::planStep(const Move& step, StepTarget mode) const {
    StepPlan plan;
    if (!searchCardLocation(step.cardCode, plan.from, plan.card)) return std::nullopt;
    // A card on its foundation stays there: play never takes one back, so neither does an
    // answer.
    if (plan.from.isStack()) return std::nullopt;
    switch (step.type) {
        case MoveOntoCard: {
            TableLocation targetPlace;
            Card* target = nullptr;
            if (!searchCardLocation(step.targetCode, targetPlace, target)) return std::nullopt;
            // Only a column's top card takes another card.
            if (!targetPlace.isColumn() || target == plan.card || !plan.card->isPlayableOn(target)) {
                return std::nullopt;
            }
            plan.to = targetPlace;
            // With the target card at position 5, TargetCard leaves 5, the card itself, and
            // SlotAbove gives 6, where the moving card would land.
            if (mode == StepTarget::SlotAbove) plan.to.position += 1;
            return plan;
        }
        case MoveToFreeCell:
            for (int k = 0; k < kFreeCellCount; ++k) {
                if (getFreeCellCard(k) == nullptr) {
                    plan.to = TableLocation::freeCell(k);
                    return plan;
                }
            }
            return std::nullopt;
        case MoveToEmptyColumn:
            for (int c = 0; c < kColumnCount; ++c) {
                if (getCardNumAtColumn(c) == 0) {
                    plan.to = TableLocation::column(c, 0);
                    return plan;
                }
            }
            return std::nullopt;
        case MoveToFoundation:
            if (!plan.card->isSuccessorTo(getTopCardFromStack(plan.card->suit()))) return std::nullopt;
            plan.to = TableLocation::foundation(plan.card->suit());
            return plan;
        default:
            return std::nullopt;
    }
}

// Returns true once a request stands. From here until the hint ends or is cancelled, hintPending_
// makes playMove(), redo() and a second hint refuse.
bool BoardModel::hintGame() {
    if (gameOver_ || !inputEnabled_ || hintPending_ || hasMoveInFlight() || !hintSource_) return false;
    Endgame layout;
    getEndgamesFromBoard(layout);
    hintRequest_.reset();

    // The flags and the layout are set before the request goes out, because a source may answer
    // from inside requestHint() and didSolveFinishedWith() reads them.
    hintPending_ = true;
    hintAwaitingAnswer_ = true;
    hintLayout_ = layout;
    const unsigned serial = ++hintSerial_;
    if (delegate_) delegate_->showOrHideThinkingLabel(true);
    // The serial ties an answer to its request: if request 1 was cancelled and request 2 is
    // running, a late answer to 1 no longer matches hintSerial_ and is dropped.
    hintRequest_ = hintSource_->requestHint(layout, [this, serial](int status, const std::vector<Move>& moves) {
        if (serial == hintSerial_) didSolveFinishedWith(status, moves);
    });
    if (!hintRequest_) {
        // Nothing will ever answer: fail now instead of leaving the table refusing touches.
        didSolveFinishedWith(-1, {});
        return false;
    }
    return true;
}

// Takes at most one answer per request, as the awaiting flag falls on the first.
void BoardModel::didSolveFinishedWith(int status, const std::vector<Move>& moves) {
    if (!hintAwaitingAnswer_) return;
    hintAwaitingAnswer_ = false;
    // The answer starts from the layout that was asked about; on any other it is wrong.
    Endgame now;
    getEndgamesFromBoard(now);
    // A table that changed in the meantime cancels the hint without a message, which also hides
    // the thinking label and lets play go on.
    if (hasMoveInFlight() || now != hintLayout_) {
        cancelAndHideHintIfNeeded();
        return;
    }
    if (delegate_) delegate_->showOrHideThinkingLabel(false);
    showHintAnswer(status, moves);
}

// Shows only the first step of the answer. Both failure paths clear hintPending_, without which
// the table would go on refusing moves.
void BoardModel::showHintAnswer(int status, const std::vector<Move>& moves) {
    if (status != 0 || moves.empty()) {
        if (delegate_) delegate_->requestShowNotifyDlgWithText(localized(kTextHintFailNoSolution));
        requestSound(kSoundInvalid);
        hintPending_ = false;
        return;
    }
    const auto plan = planStep(moves.front(), StepTarget::TargetCard);
    if (!plan) {
        if (delegate_) delegate_->requestShowNotifyDlgWithText(localized(kTextHintFailError));
        hintPending_ = false;
        requestSound(kSoundInvalid);
        return;
    }
    // Set before the observer is called, so that a display which ends at once finds hintShown_
    // true in hintDisplayDidEnd().
    hintShown_ = true;
    shownHint_ = MoveItem{plan->from, plan->to};
    const bool showing = observer_ != nullptr && observer_->boardDidShowHint(*plan->card, plan->to);
    requestSound(kSoundHint);
    if (!showing) endHint();
}

// A display that reports its end after the hint was cancelled finds the flag down and changes
// nothing.
void BoardModel::hintDisplayDidEnd() {
    if (hintShown_) endHint();
}

void BoardModel::endHint() {
    hintShown_ = false;
    shownHint_.reset();
    hintPending_ = false;
}

// Works at each stage of a hint: it drops a waiting request, takes down a shown one, and does no
// harm when there is none, so undo and redo can call it unconditionally.
void BoardModel::cancelAndHideHintIfNeeded() {
    // The request may be the one delivering this very answer; sources allow that.
    hintRequest_.reset();
    hintAwaitingAnswer_ = false;
    if (hintShown_) {
        // Cleared before the observer hears of it, so a hintDisplayDidEnd() call from inside
        // boardDidHideHint() has no effect.
        hintShown_ = false;
        shownHint_.reset();
        if (observer_) observer_->boardDidHideHint();
    }
    hintPending_ = false;
    if (delegate_) delegate_->showOrHideThinkingLabel(false);
}

}  // namespace vorlane
