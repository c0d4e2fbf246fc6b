// The one finger: picking up, dragging, dropping, tapping, the double tap, the empty table's
// toolbar toggle and, while an answer is browsed, swipes.

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "table/PlayPageEventDelegate.h"
#include "table/view/BoardLayer.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr float kDoubleTapSeconds = 0.25f;
constexpr float kSwipeDistance = 60;
constexpr int kMovingZOrder = 400;
// One bit per direction, so accepted directions combine into a mask: 1 | 2 = 3 accepts right and
// left.
constexpr int kSwipeRight = 1, kSwipeLeft = 2, kSwipeUp = 4, kSwipeDown = 8;

// Without an engine the clock stands at 0, so two clicks on the same card then count as a double
// click however far apart they are.
double engineNow() {
    Engine* engine = Engine::current();
    return engine ? engine->now() : 0;
}

}  // namespace

Point BoardLayer::boardPoint(Point location) const { return toLocal(location); }

bool BoardLayer::isPositionBetweenBounds(Point p) const {
    return p.x >= 0 && p.y >= 0 && p.x <= contentSize().width && p.y <= contentSize().height;
}

float BoardLayer::distanceBetweenPoints(Point a, Point b) { return std::hypot(b.x - a.x, b.y - a.y); }

// The whole distance must reach 60, and so must the part along the stronger axis. A move of (50,
// 40) is about 64 long but is refused because neither part reaches 60. Equal parts are judged as
// vertical, and upward is positive y. `direction` is written only when true is returned.
bool BoardLayer::checkSwipeDirection(Point start, Point end, int acceptedDirections, int& direction) {
    if (distanceBetweenPoints(start, end) < kSwipeDistance) return false;
    const float dx = end.x - start.x, dy = end.y - start.y;
    int found = 0;
    if (std::fabs(dx) > std::fabs(dy)) {
        if (dx >= kSwipeDistance) found = kSwipeRight;
        else if (-dx >= kSwipeDistance) found = kSwipeLeft;
    } else {
        if (dy >= kSwipeDistance) found = kSwipeUp;
        else if (-dy >= kSwipeDistance) found = kSwipeDown;
    }
    if (found == 0 || (acceptedDirections & found) == 0) return false;
    direction = found;
    return true;
}

bool BoardLayer::onTouchBegan(Point location) {
    // Kept in screen coordinates, as the drag code subtracts it from later screen positions;
    // swipeStart_ below is in board coordinates instead.
    touchStart_ = location;
    const Point p = boardPoint(location);
    if (model_->isBrowsing()) {
        if (!isPositionBetweenBounds(p)) return false;
        swipeStart_ = p;
        swipeStartTime_ = engineNow();
        return true;
    }
    tappedEmptyArea_ = false;
    if (!isPositionBetweenBounds(p)) return false;

    // The double tap is noticed before anything can decline the touch: its second tap lands
    // while the first tap's card still travels.
    if (doubleTapArmed_) {
        // Disarming here makes taps count in pairs: the first arms, the second shortens the time,
        // a third arms again. The timer is removed so that it cannot disarm that third tap early.
        doubleTapArmed_ = false;
        unschedule("doubleTap");
        logDebug("Did Double Clicked!");
        setShortAutoMoveTime();
    } else {
        doubleTapArmed_ = true;
        scheduleOnce("doubleTap", [this](float) { doubleTapArmed_ = false; }, kDoubleTapSeconds);
    }

    const std::optional<TableLocation> place = model_->getLocationFromPos({p.x, p.y});
    // Tested before the input checks below, so the toolbar can be toggled even while cards fly or
    // after the game has ended.
    if (!place && model_->util().getTableArea().contains({p.x, p.y})) {
        tappedEmptyArea_ = true;
        return true;
    }
    if (!model_->inputEnabled() || model_->isGameOver() || model_->hintPending()) return false;

    // Remembered as the source of the move: the drop, the tap and the double click all pass it to
    // startPlayerMove.
    touchedLocation_ = place.value_or(TableLocation{});
    selectedCards_.clear();
    // A touch on a foundation selects nothing. It is still accepted, but with an empty selection
    // it ends without a move.
    if (place && (place->isFreeCell() || place->isColumn())) {
        model_->selectCardAtLocation(*place, selectedCards_);
        const BoardUtil& util = model_->util();
        for (Card* card : selectedCards_) {
            CardNode* node = nodeFor(card);
            node->setDragRect({node->position().x, node->position().y, util.cardWidth(), util.cardHeight()});
            node->showSelectFrame(true);
        }
    }
    return true;
}

// Offsets are taken from the resting rectangle and the first touch, not from the previous
// position, so errors do not add up. A touch from (100, 100) to (130, 90) shifts each card by (30,
// -10). The show rectangle stays as it was, which lets a refused drop find its way back.
void BoardLayer::dragSelectedTo(Point location) {
    const float dx = location.x - touchStart_.x, dy = location.y - touchStart_.y;
    for (std::size_t i = 0; i < selectedCards_.size(); ++i) {
        CardNode* node = nodeFor(selectedCards_[i]);
        node->touchMoveToRect(node->getShowRect().offsetBy(dx, dy));
        node->setCardZOrder(kMovingZOrder + static_cast<int>(i));
    }
}

void BoardLayer::onTouchMoved(Point location) {
    if (model_->isBrowsing() || tappedEmptyArea_) return;
    if (!model_->inputEnabled() || model_->isGameOver() || model_->hintPending()) return;
    if (selectedCards_.empty()) return;
    // The cards follow the finger from the first movement, but places light up only beyond 20
    // pixels. Once lit, they are not worked out again during the same drag.
    if (dropHighlights_.empty() && distanceBetweenPoints(touchStart_, location) > kTapSlop) showDropHighlights();
    dragSelectedTo(location);
}

void BoardLayer::showDropHighlights() {
    hideDropHighlights();
    for (const TableLocation& place : model_->getDropTargets(selectedCards_, touchedLocation_)) {
        // A column is lit on its top card, where the cards will lie; an empty place on itself.
        TableLocation lit = place;
        // A target at position 6 lights position 5, the card being covered; position 0 has no card
        // beneath it and lights itself.
        if (place.isColumn() && place.position > 0) lit.position = place.position - 1;
        const TableRect rect = getRectFromLocation(lit);
        auto layer = ColorLayer::create(kDropHighlight, {rect.width, rect.height});
        layer->setName("drophighlight");
        layer->setPosition(rect.x, rect.y);
        // Above the resting cards, under the dragged ones.
        cardLayer_->addChild(layer, kMovingZOrder - 1);
        dropHighlights_.push_back(layer);
    }
}

void BoardLayer::hideDropHighlights() {
    for (const auto& layer : dropHighlights_) layer->removeFromParent();
    dropHighlights_.clear();
}

// Runs at the end of a tap when single taps do not move cards. Clicks at 10.0 s and 10.3 s on one
// card form a pair, since 0.3 is within 0.4. A completed pair forgets the card, so a third click
// starts afresh, and tapping a run of several cards breaks a pair. On false the caller puts the
// cards back.
bool BoardLayer::doubleClickSelected() {
    Card* card = selectedCards_.size() == 1 ? selectedCards_.front() : nullptr;
    const double now = engineNow();
    const bool second = card != nullptr && card == lastClickedCard_ && now - lastClickTime_ <= kDoubleClickSeconds;
    lastClickedCard_ = second ? nullptr : card;
    lastClickTime_ = now;
    if (!second) return false;
    const std::optional<TableLocation> home = model_->getFoundationTarget(selectedCards_);
    if (!home) return false;
    model_->setInputEnabled(false);
    if (!model_->startPlayerMove(selectedCards_, touchedLocation_, *home)) {
        // A refused move starts no flight that could switch input back on, so it is done here.
        model_->setInputEnabled(true);
        return false;
    }
    // The same two touches may have counted as a double tap in onTouchBegan and shortened the
    // time; a player move sets it back.
    setStandardAutoMoveTime();
    playSound("move");
    return true;
}

// Also serves cancelled touches. Every path that may hold a selection finishes in endSelection,
// which must come last because the drop and tap steps still read selectedCards_.
void BoardLayer::onTouchEnded(Point location) {
    if (model_->isBrowsing()) {
        swipeTouchEnded(location);
        return;
    }
    if (tappedEmptyArea_) {
        tappedEmptyArea_ = false;
        if (delegate_) delegate_->showOrHideToolbar();
        return;
    }
    if (!model_->inputEnabled() || model_->isGameOver() || model_->hintPending() || selectedCards_.empty()) {
        endSelection();
        return;
    }
    dragSelectedTo(location);
    const float d = distanceBetweenPoints(touchStart_, location);
    // Exactly 20 pixels still counts as a tap.
    if (d > kTapSlop) {
        dropSelected(location);
    } else if (model_->singleClickEnabled()) {
        tapSelected();
    } else if (doubleClickSelected()) {
        // Sent home.
    } else {
        // Undoes the small shift and the raised order that dragSelectedTo gave the cards, at once
        // and without a flight.
        NormalizeAllCardsByShowRect(selectedCards_);
        std::vector<CardNode*> nodes;
        for (Card* card : selectedCards_) nodes.push_back(nodeFor(card));
        restack(nodes);
    }
    endSelection();
}

void BoardLayer::endSelection() {
    hideDropHighlights();
    for (Card* card : selectedCards_) nodeFor(card)->showSelectFrame(false);
    selectedCards_.clear();
}

// Input goes off first and stays off on return. When the drop fails, the flight back switches it
// on again in animationStop, so each failing path must start that flight.
void BoardLayer::dropSelected(Point location) {
    model_->setInputEnabled(false);
    const float dx = location.x - touchStart_.x, dy = location.y - touchStart_.y;
    const TableRect area = model_->getDraggedArea(selectedCards_, dx, dy);
    bool wrongStack = false, wrongSuccessor = false;
    const std::optional<TableLocation> target =
        model_->getLocationsCrossCurrentCards(selectedCards_, area, wrongStack, wrongSuccessor);
    if (model_->wrongMoveAlert()) {
        if (wrongStack) boardDidRequestAlert(WrongMoveAlert::WrongStack, 0);
        else if (wrongSuccessor) boardDidRequestAlert(WrongMoveAlert::WrongSuccessor, 0);
    }
    if (!target) {
        returnCardBackOldPos(selectedCards_);
        return;
    }
    const int count = static_cast<int>(selectedCards_.size());
    // The limit depends on whether the target is an empty column, so it can be asked only once the
    // target is known. With a limit of 3, dropping 4 cards flies them back.
    const int capacity = model_->getMaxMoveCardNumPerTime(BoardModel::isLocAsEmptyColumn(*target));
    if (capacity < count) {
        if (model_->wrongMoveAlert()) boardDidRequestAlert(WrongMoveAlert::NoMoreEmpty, count);
        returnCardBackOldPos(selectedCards_);
        return;
    }
    if (!model_->startPlayerMove(selectedCards_, touchedLocation_, *target)) {
        returnCardBackOldPos(selectedCards_);
        return;
    }
    setStandardAutoMoveTime();
}

void BoardLayer::tapSelected() {
    model_->setInputEnabled(false);
    const int count = static_cast<int>(selectedCards_.size());
    const std::optional<TableLocation> target = model_->getBestNewLocationForCurrentCards(selectedCards_);
    bool started = false;
    if (target && model_->getMaxMoveCardNumPerTime(BoardModel::isLocAsEmptyColumn(*target)) >= count) {
        started = model_->startPlayerMove(selectedCards_, touchedLocation_, *target);
        logDebug(std::string("out moveCardToTargetPos, ret = ") + (started ? "1" : "0"));
    }
    if (!started) {
        // The cards go back to rest first, so the shake swings around their proper place and not
        // from where the finger left them. The shake's end also restores input.
        NormalizeAllCardsByShowRect(selectedCards_);
        shakeCards(selectedCards_);
        playSound("invalid");
        return;
    }
    setStandardAutoMoveTime();
    playSound("move");
}

void BoardLayer::swipeTouchEnded(Point location) {
    const Point end = boardPoint(location);
    if (!isPositionBetweenBounds(end)) return;
    int direction = 0;
    if (!checkSwipeDirection(swipeStart_, end, model_->getDirection(), direction)) return;
    // Only horizontal swipes step through the answer; an accepted vertical one has no effect here.
    if (direction == kSwipeRight) model_->nextMove();
    else if (direction == kSwipeLeft) model_->prevMove();
}

}  // namespace vorlane
