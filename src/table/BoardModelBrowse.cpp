// Stepping forwards and backwards through a solver answer. Steps travel like moves and are
// recorded in the history, so a step back is the undo of the last step shown.

#include <fmt/format.h>

#include "table/BoardModel.h"
#include "table/PlayPageEventDelegate.h"

namespace vorlane {

void BoardModel::clearBrowseState() {
    browsing_ = false;
    browseMoves_.clear();
    browseIndex_ = -1;
    browseBusy_ = false;
}

std::string BoardModel::browseCounterText() const {
    return fmt::format("{} / {}", history_.size(), browseMoves_.size());
}

void BoardModel::reportBrowseCounter() {
    if (delegate_) delegate_->updateMoveNumberLabel(browseCounterText());
}

LoadResult BoardModel::updateBrowserWithMoves(const Endgame& layout, const std::vector<Move>& moves) {
    setFeature(FeatureBrowse);
    inputEnabled_ = false;
    clearBrowseState();
    history_.clear();
    redo_.clear();
    startLayout_ = layout;
    LoadResult result = layOut(layout);
    if (result.startedPlay()) {
        browsing_ = true;
        browseMoves_ = moves;
        gameOver_ = false;
    }
    fitColumns(FitNotice::Quiet);
    if (observer_) observer_->boardDidLoad(result, false);
    if (result.startedPlay()) reportBrowseCounter();
    return result;
}

BrowseStepResult BoardModel::nextMove() {
    if (browseBusy_ || hasMoveInFlight() || !browsing_) return BrowseStepRefused;
    const int i = browseIndex_ + 1;
    if (i >= static_cast<int>(browseMoves_.size())) return BrowseStepAtEnd;
    const auto plan = planStep(browseMoves_[i], StepTarget::SlotAbove);
    if (!plan) return BrowseStepRefused;
    std::vector<Card*> cards;
    selectCardAtLocation(plan->from, cards);
    if (cards.empty() || !canStartMove(cards, plan->to)) return BrowseStepRefused;

    // Settled before the cards leave, as for undo: a presentation may land them at once.
    history_.push_back({plan->from, plan->to});
    browseIndex_ = i;
    browseBusy_ = true;
    reportBrowseCounter();
    beginMove(cards, plan->to, MoveAnimation::BrowseNextMove);
    return BrowseStepStarted;
}

BrowseStepResult BoardModel::prevMove() {
    if (browseBusy_ || hasMoveInFlight() || !browsing_ || history_.empty()) return BrowseStepRefused;
    const MoveItem last = history_.back();
    std::vector<Card*> cards;
    selectCardAtLocation(last.to, cards);
    if (cards.empty() || !canStartMove(cards, last.from)) return BrowseStepRefused;

    history_.pop_back();
    browseIndex_ = static_cast<int>(history_.size()) - 1;
    browseBusy_ = true;
    reportBrowseCounter();
    beginMove(cards, last.from, MoveAnimation::BrowsePrevMove);
    return BrowseStepStarted;
}

}  // namespace vorlane
