// The board's flights: the deal, moves under their names, returns, shakes and hint copies,
// and what each does when its cards land.

#include <algorithm>

#include "table/view/BoardLayer.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr float kDealSeconds = 0.6f;
constexpr float kMoveSeconds = 0.2f;
constexpr float kBrowseSeconds = 0.5f;
constexpr float kReturnSeconds = 0.2f;
constexpr float kHintSeconds = 0.6f;
// This floor applies to whatever autoMoveTime() returns, so an application's getter that gives 0
// still yields a visible flight. It equals kShortAutoMoveTime, so the board's own shortened time
// passes through unchanged.
constexpr float kMinimumAutoMoveSeconds = 0.1f;
constexpr int kMovingZOrder = 400;

}  // namespace

// A getter supplied by the application wins outright. The setters below still write autoMoveTime_,
// but it is not read while that getter exists.
float BoardLayer::autoMoveTime() const {
    return options_.autoMoveTiming.get ? options_.autoMoveTiming.get() : autoMoveTime_;
}

void BoardLayer::setShortAutoMoveTime() {
    if (options_.autoMoveTiming.shorten) options_.autoMoveTiming.shorten();
    autoMoveTime_ = kShortAutoMoveTime;
}

void BoardLayer::setStandardAutoMoveTime() {
    if (options_.autoMoveTiming.restore) options_.autoMoveTiming.restore();
    autoMoveTime_ = kStandardAutoMoveTime;
}

// Each card flies from wherever its node stands to its resting rectangle, so the show rectangles
// must be set before this runs. The group is filled completely before the first flight starts,
// because animationStop compares the landings with the group's size.
void BoardLayer::dealCardFunction(float) {
    auto group = std::make_shared<Landing>();
    group->name = kAnimationDealCard;
    for (Card* card : model_->dealList()) group->nodes.push_back(nodeFor(card));
    // Marks this group as the current deal. Starting another deal overwrites it, and the older
    // group's last landing is then ignored.
    dealDone_ = group;
    for (CardNode* node : group->nodes) {
        node->animateMoveToRect(node->getShowRect(), kDealSeconds, [this, node, group] { animationStop(node, group); });
    }
}

void BoardLayer::boardDidStartMove(const std::vector<Card*>& cards, MoveAnimation animation) {
    float seconds = kMoveSeconds;
    if (animation == MoveAnimation::BrowseNextMove || animation == MoveAnimation::BrowsePrevMove) {
        seconds = kBrowseSeconds;
    } else if (animation == MoveAnimation::AutoMoveToStack) {
        // After a double tap the board's own time gives max(0.1, 0.1) = 0.1 s; normally it gives
        // 0.2 s.
        seconds = std::max(autoMoveTime(), kMinimumAutoMoveSeconds);
    }
    for (std::size_t i = 0; i < cards.size(); ++i) {
        Card* card = cards[i];
        CardNode* node = nodeFor(card);
        // Flying cards keep their order among themselves: a run of three gets 400, 401 and 402.
        node->setCardZOrder(kMovingZOrder + static_cast<int>(i));
        node->animateMoveToRect(getRectFromLocation(card->targetPlace()), seconds, [this, node] {
            // The node's resting rectangle is updated before the model hears of the landing, so
            // anything the model does in reply already sees the card at its new place.
            node->commitTarget();
            model_->cardArrived(&node->model());
        });
    }
}

void BoardLayer::boardDidFinishMove(const std::vector<Card*>& cards, MoveAnimation) {
    // The model may also land a move before its flight ends (it is asked to finish everything
    // at once); the pictures then jump to where the cards now rest.
    for (Card* card : cards) {
        CardNode* node = nodeFor(card);
        // Drops a flight still under way together with its callback, so the card is not reported
        // to cardArrived a second time.
        node->stopMotion();
        node->setShowRect(getRectFromLocation(card->place()));
        node->normalizeToShowRect();
    }
    std::vector<CardNode*> nodes;
    for (Card* card : cards) nodes.push_back(nodeFor(card));
    restack(nodes);
}

void BoardLayer::restack(const std::vector<CardNode*>& nodes) {
    for (CardNode* node : nodes) {
        const TableLocation& place = node->model().place();
        int z = getZOrderFromLocation(place);
        if (place.isStack() && place.isOnTable()) {
            // Below the cards already on the foundation: its own rank keeps the order.
            const auto& pile = model_->stackCards(place.index);
            // The order comes from the card's index in the pile, so the third card gets 102. A
            // card not found there gets the number just above the top card: 103 for a pile of
            // three.
            auto at = std::find(pile.begin(), pile.end(), &node->model());
            z = 100 + static_cast<int>(at - pile.begin());
        }
        node->setCardZOrder(z);
    }
}

// The table does not change here. Dragging moved only the picture, so the show rectangle still
// says where the card belongs and serves as the flight's goal. Input comes back on when the last
// card lands, which is why callers that switched it off leave it off. An empty list starts nothing
// and returns false.
bool BoardLayer::returnCardBackOldPos(const std::vector<Card*>& cards) {
    if (cards.empty()) return false;
    auto group = std::make_shared<Landing>();
    group->name = kAnimationReturnBackOldPos;
    // The group keeps its own node list because the caller's vector may be selectedCards_, which
    // endSelection clears while the cards are still flying.
    for (Card* card : cards) group->nodes.push_back(nodeFor(card));
    for (CardNode* node : group->nodes) {
        node->model().setTargetPlace(node->model().place());
        node->animateMoveToRect(node->getShowRect(), kReturnSeconds, [this, node, group] { animationStop(node, group); });
    }
    return true;
}

bool BoardLayer::shakeCards(const std::vector<Card*>& cards) {
    if (cards.empty()) return false;
    auto group = std::make_shared<Landing>();
    group->name = kAnimationShakeCard;
    for (Card* card : cards) group->nodes.push_back(nodeFor(card));
    for (CardNode* node : group->nodes) node->animateShake([this, node, group] { animationStop(node, group); });
    return true;
}

bool BoardLayer::moveFadeCardToTargetPos(const std::vector<Card*>& cards, const TableLocation& target) {
    // Several cards can be hinted only onto a column, since other places are not given a position
    // per card.
    if (cards.empty() || (cards.size() > 1 && !target.isColumn())) return false;
    removeHintGhosts();
    auto group = std::make_shared<Landing>();
    group->name = kAnimationMoveFadeCard;
    for (std::size_t i = 0; i < cards.size(); ++i) {
        CardNode* original = nodeFor(cards[i]);
        auto ghost = CardNode::cardWithSuitRank(original->model(), model_->util(), options_.imagePath, cardType());
        ghost->setName("hint");
        ghost->showSelectFrame(true);
        ghost->setPosition(original->position());
        addChild(ghost, kMovingZOrder);
        hintGhosts_.push_back(ghost);
        group->nodes.push_back(ghost.get());
        TableLocation slot = target;
        // Each copy aims one position further down the column: with target position 5, three cards
        // go to 5, 6 and 7.
        if (target.isColumn()) slot.position = target.position + static_cast<int>(i);
        CardNode* node = ghost.get();
        ghost->animateMoveFadeToRect(getRectFromLocation(slot), kHintSeconds,
                                     [this, node, group] { animationStop(node, group); });
    }
    return true;
}

bool BoardLayer::boardDidShowHint(Card& card, const TableLocation& target) {
    return moveFadeCardToTargetPos({&card}, target);
}

void BoardLayer::boardDidHideHint() { removeHintGhosts(); }

void BoardLayer::removeHintGhosts() {
    for (auto& ghost : hintGhosts_) ghost->removeFromParent();
    hintGhosts_.clear();
}

// The arrivals of the picture-only groups; moves that change the table land in the model,
// which answers through boardDidFinishMove.
void BoardLayer::animationStop(CardNode* node, const std::shared_ptr<Landing>& group) {
    (void)node;
    // Only the last landing goes on: in a group of five, the first four return here. A flight that
    // was stopped or replaced does not call back and so is not counted.
    if (++group->landed < group->nodes.size()) return;
    const std::string& name = group->name;
    if (name == kAnimationDealCard) {
        if (dealDone_ != group) return;  // a newer load replaced this deal
        // Cleared before the model is told, so a deal started in response keeps its own marker.
        dealDone_.reset();
        model_->didDealFinish();
    } else if (name == kAnimationReturnBackOldPos) {
        for (CardNode* n : group->nodes) n->commitTarget();
        restack(group->nodes);
        model_->setInputEnabled(true);
    } else if (name == kAnimationShakeCard) {
        // A shake ends at the resting rectangle and sets no target, so there is nothing to commit;
        // only the order changed by dragging needs restoring.
        restack(group->nodes);
        model_->setInputEnabled(true);
    } else if (name == kAnimationMoveFadeCard) {
        removeHintGhosts();
        model_->hintDisplayDidEnd();
        // Also when the copy was shown without the model's own hint request.
        model_->setHintPending(false);
    }
}

}  // namespace vorlane
