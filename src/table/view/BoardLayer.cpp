// Creating the board, loads and resets, the cells' side, settings, alerts and sounds.

#include "table/view/BoardLayer.h"

#include "engine/core/Engine.h"
#include "table/TableSettings.h"
#include "table/view/AlertView.h"

namespace vorlane {

using namespace engine;

namespace {

constexpr const char* kCardChangedNotification = "KNotificationCardChanged";
constexpr const char* kCardTypeKey = "KThemeCardType";
// Indexed by foundation, whose index is the suit, so the order has to follow the suit numbers.
constexpr const char* kStackPictures[kFoundationCount] = {"card/stack_h.png", "card/stack_c.png", "card/stack_d.png",
                                                          "card/stack_s.png"};
// Below every z-order that getZOrderFromLocation gives a real place, but above the cell pictures
// at 0.
constexpr int kNoPlaceZOrder = 20;

// Slot of a card in cards_: suits in blocks, ranks from the ace at 0. With 13 ranks, rank 5 of
// suit 2 lands at 2 * 13 + 4 = 30.
int deckIndex(const Card& card) { return static_cast<int>(card.suit()) * kRankCount + (card.rank() - 1); }

void centreSpriteIn(Sprite* sprite, const TableRect& rect, float width) {
    if (sprite == nullptr) return;
    // Width alone sets the scale, so the picture keeps its proportions: one 200 wide shown at 100
    // gets 0.5. The check avoids dividing by a zero width.
    if (sprite->contentSize().width > 0) sprite->setScale(width / sprite->contentSize().width);
    const TablePoint c = rect.center();
    sprite->setPosition(c.x, c.y);
}

}  // namespace

// A size that is not positive in both directions gives null, before a model or any node is made.
Ref<BoardLayer> BoardLayer::create(Point position, Size size, PlayPageEventDelegate* delegate,
                                   BoardLayerOptions options) {
    if (size.width <= 0 || size.height <= 0) return nullptr;
    return makeRef<BoardLayer>(position, size, delegate, std::move(options));
}

// The model comes first, because the cell sprites take their rectangles and the card nodes their
// cards from it. A node is made for every card of the deck here, but none is put on cardLayer_
// until boardDidLoad.
BoardLayer::BoardLayer(Point position, Size size, PlayPageEventDelegate* delegate, BoardLayerOptions options)
    : options_(std::move(options)), delegate_(delegate) {
    // With the default filled in, the later calls need no check for a missing function.
    if (!options_.imagePath) options_.imagePath = defaultImagePath;
    setName("board");
    model_ = std::make_unique<BoardModel>(TableSize{size.width, size.height}, options_.settings, delegate_);
    model_->setObserver(this);
    if (options_.dealSource) model_->setDealSource(options_.dealSource);
    if (options_.textLookup) model_->setTextLookup(options_.textLookup);

    setPosition(position);
    setContentSize(size);
    cardLayer_ = Layer::create();
    cardLayer_->setName("cardLayer");
    cardLayer_->setContentSize(size);
    cardLayer_->setPosition(0, 0);
    addChild(cardLayer_);

    for (int k = 0; k < kFreeCellCount; ++k) {
        freeCellSprites_[k] = Sprite::create(options_.imagePath("card/freecell.png"));
        stackSprites_[k] = Sprite::create(options_.imagePath(kStackPictures[k]));
        if (freeCellSprites_[k]) cardLayer_->addChild(freeCellSprites_[k], 0, "freecell" + std::to_string(k));
        if (stackSprites_[k]) cardLayer_->addChild(stackSprites_[k], 0, "stack" + std::to_string(k));
    }
    placeCellSprites();

    auto touches = TouchListener::create();
    touches->swallowsTouches = true;
    touches->onBegan = [this](const Touch& t) { return onTouchBegan(t.location); };
    touches->onMoved = [this](const Touch& t) { onTouchMoved(t.location); };
    touches->onEnded = [this](const Touch& t) { onTouchEnded(t.location); };
    touches->onCancelled = [this](const Touch& t) { onTouchCancelled(t.location); };
    addTouchListener(touches);

    const int type = cardType();
    for (int s = 0; s < kSuitCount; ++s) {
        for (int r = CardRankAce; r <= CardRankKing; ++r) {
            Card* card = model_->getCardFromDecks(static_cast<CardSuit>(s), static_cast<CardRank>(r));
            // This loop fills the slot of every suit and rank, which is why other methods walk
            // cards_ without testing for null.
            cards_[deckIndex(*card)] = CardNode::cardWithSuitRank(*card, model_->util(), options_.imagePath, type);
        }
    }
    subscribeToSettings();
}

BoardLayer::~BoardLayer() {
    unsubscribe();
    // The model may still tell its observer about a cancelled hint while it goes.
    model_->setObserver(nullptr);
}

// Stops the notifications when the node is cleaned up, even if something still holds a reference
// to the board. The destructor repeats the call, which then does nothing.
void BoardLayer::cleanup() {
    unsubscribe();
    Layer::cleanup();
}

void BoardLayer::subscribeToSettings() {
    Engine* engine = Engine::current();
    if (engine == nullptr) return;
    // Marks that there is something to remove. Without an engine it is not set here, and
    // unsubscribe returns early.
    notificationOwner_ = this;
    auto& centre = engine->notifications();
    for (const char* name : {kSettingAutoToStackChanged, kSettingSingleClickEnableChanged,
                             kSettingWrongMoveAlertChanged, kSettingFreeCellIsRightChanged}) {
        // The handler captures this as a plain pointer, so the observers have to be removed before
        // the board is gone.
        centre.addObserver(this, name, [this](const Notification& n) { model_->didReceiveSettingChange(n.name); });
    }
    centre.addObserver(this, kCardChangedNotification, [this](const Notification&) { updateBoardCard(); });
}

void BoardLayer::unsubscribe() {
    if (notificationOwner_ == nullptr) return;
    notificationOwner_ = nullptr;
    if (Engine* engine = Engine::current()) engine->notifications().removeAllObservers(this);
}

// The pointer is borrowed: cards_ keeps the node. A null card gives null.
CardNode* BoardLayer::nodeFor(const Card* card) const {
    if (card == nullptr) return nullptr;
    return cards_[deckIndex(*card)].get();
}

int BoardLayer::cardType() const {
    // Only the second style is other than the default: a stored -3 or 9 shows the default faces.
    const int type = options_.settings ? options_.settings->getIntegerForKey(kCardTypeKey, 0) : 0;
    return type == 1 ? 1 : 0;
}

TableRect BoardLayer::getRectFromLocation(const TableLocation& place) const {
    return model_->util().getRectFromLocation(place);
}

// Keeps the piles in bands: foundations from 100, free cells at 200, columns from 300. Within a
// column a higher slot lies on top, so slot 6 gets 306; a foundation holding 5 cards gives 105.
int BoardLayer::getZOrderFromLocation(const TableLocation& place) const {
    switch (place.type) {
        case TableLocationFreeCell: return 200;
        case TableLocationColumn: return 300 + place.position;
        // The place is checked first, so that a bad index never reaches the model's count.
        case TableLocationStack: return 100 + (place.isOnTable() ? model_->getCardNumAtStack(place.index) : 0);
        default: return kNoPlaceZOrder;
    }
}

void BoardLayer::placeCellSprites() {
    const BoardUtil& util = model_->util();
    for (int k = 0; k < kFreeCellCount; ++k) {
        centreSpriteIn(freeCellSprites_[k].get(), util.getFreeCellRect(k), util.cardWidth());
        centreSpriteIn(stackSprites_[k].get(), util.getStackCellRect(k), util.cardWidth());
    }
}

// Returns every node to its undealt state. The pending deal is cancelled first, or it would run on
// cards that have left the table.
void BoardLayer::resetAllCard() {
    unschedule("deal");
    dealDone_.reset();
    for (auto& node : cards_) {
        node->stopMotion();
        node->showSelectFrame(false);
        node->setCardZOrder(kNoPlaceZOrder);
        // The nodes stay in cards_ and are added again by the next load, so they are detached
        // without cleanup.
        if (node->parent() != nullptr) node->removeFromParent(Cleanup::No);
    }
    selectedCards_.clear();
}

void BoardLayer::boardWillReset() {
    removeHintGhosts();
    resetAllCard();
}

// Puts the loaded cards on the layer. Each gets its final rectangle first; then it either waits at
// the common deal origin or goes straight to that rectangle. The nodes should have no parent by
// now, which resetAllCard sees to.
void BoardLayer::boardDidLoad(const LoadResult& result, bool animate) {
    const bool deal = animate && result.startedPlay();
    const float f = model_->util().cardWidth();
    // Centres the card across the layer: a width of 1000 and cards of 100 give x = 450.
    const Point dealOrigin{cardLayer_->contentSize().width / 2 - f / 2, 400};
    for (Card* card : model_->dealList()) {
        CardNode* node = nodeFor(card);
        node->setShowRect(getRectFromLocation(card->place()));
        node->setVisible(true);
        node->setOpacity(255);
        cardLayer_->addChild(cards_[deckIndex(*card)], kNoPlaceZOrder);
        if (deal) {
            node->setPosition(dealOrigin);
        } else {
            node->normalizeToShowRect();
        }
    }
    // The name "deal" is the one resetAllCard unschedules, so a reset within the short delay stops
    // the deal.
    if (deal) scheduleOnce("deal", [this](float dt) { dealCardFunction(dt); }, 0.025f);
}

void BoardLayer::boardGeometryDidChange() { didFreeCellOnRightChanged(); }

void BoardLayer::didFreeCellOnRightChanged() {
    // The model has recomputed its rectangles when it heard the setting change.
    placeCellSprites();
    for (auto& node : cards_) {
        // Cards off the layer are skipped; boardDidLoad gives them a rectangle when they are
        // added.
        if (node->parent() == nullptr) continue;
        node->setShowRect(getRectFromLocation(node->model().place()));
        node->normalizeToShowRect();
    }
}

// Only visibility changes. Places and rectangles stay as they are, so resumeBoard has nothing to
// recompute.
void BoardLayer::pauseBoard() {
    for (auto& node : cards_) node->setVisible(false);
}

void BoardLayer::resumeBoard() {
    for (auto& node : cards_) node->setVisible(true);
}

void BoardLayer::updateBoardCard() {
    const int type = cardType();
    for (auto& node : cards_) {
        // The card style is applied again only from the jack upwards; lower ranks keep their
        // pictures.
        if (node->model().rank() >= CardRankJack) node->updateCardSprite(type);
    }
}

void BoardLayer::NormalizeAllCardsByShowRect(const std::vector<Card*>& cards) {
    for (Card* card : cards) {
        // Null entries in the list are skipped.
        if (CardNode* node = nodeFor(card)) node->normalizeToShowRect();
    }
}

std::string BoardLayer::localized(const char* key) const {
    // Without a lookup the key itself is shown.
    return options_.textLookup ? options_.textLookup(key) : std::string(key);
}

void BoardLayer::playSound(const char* name) const {
    if (options_.playSound) options_.playSound(name);
}

void BoardLayer::boardDidRequestSound(const char* name) { playSound(name); }

void BoardLayer::boardDidRequestAlert(WrongMoveAlert alert, int cardCount) {
    std::string text = localized(wrongMoveAlertKey(alert));
    if (alert == WrongMoveAlert::NoMoreEmpty) {
        // The text comes from a string table: its one "%d" is replaced by hand rather than
        // handing the table's text to printf as a format.
        if (auto at = text.find("%d"); at != std::string::npos) text.replace(at, 2, std::to_string(cardCount));
    }
    showAlertText(text);
}

void BoardLayer::showAlertText(const std::string& text) {
    // One banner at a time: a new refusal replaces the text of the one on screen.
    if (alert_ && alert_->parent() != nullptr) alert_->close();
    alert_ = AlertView::create(options_.textLookup, options_.alertButtonWidth);
    alert_->showText(text, {0, 400});
}

}  // namespace vorlane
