/*
 * Shows one card as a face with a selection frame above it, and moves it about the table. Three
 * rectangles drive this: where the card rests, where it is dragged and where it is flying. Flights
 * set the target rectangle at once but leave the resting one alone until the owner calls
 * commitTarget, so an interrupted card can still be put back. Sizes come from the shared board
 * geometry, so a change there must be followed by resize.
 */
#include "table/view/CardNode.h"

#include <utility>

#include "engine/core/Actions.h"

namespace vorlane {

using namespace engine;

namespace {

// Flights and shakes share this tag, so starting one replaces the other. The hint copy's animation
// has its own tag and is not touched by stopMotion.
constexpr int kMotionTag = 24410;
constexpr const char* kSelectFramePicture = "card/cell_select.png";

const char* suitLetter(CardSuit suit) {
    switch (suit) {
        case CardSuitHearts: return "h";
        case CardSuitClubs: return "c";
        case CardSuitDiamonds: return "d";
        default: return "s";
    }
}

Point cornerOf(const TableRect& rect) { return {rect.x, rect.y}; }

}  // namespace

std::string defaultImagePath(const std::string& name) { return "image/" + name; }

std::string CardNode::getSpriteName(CardSuit suit, CardRank rank, int cardType) {
    std::string name = std::string(suitLetter(suit)) + "_" + std::to_string(static_cast<int>(rank));
    if (rank >= CardRankJack && cardType == 0) name += "_1";
    return name + ".png";
}

Ref<CardNode> CardNode::cardWithSuitRank(Card& model, const BoardUtil& util, ImagePathResolver resolve,
                                         int cardType) {
    auto node = makeRef<CardNode>(model, util, std::move(resolve));
    node->updateCardSprite(cardType);
    return node;
}

// An empty resolver is replaced by the default, so resolve_ can be called without a check. The
// frame may fail to load and stay null, which later uses test for. The face is added afterwards by
// updateCardSprite.
CardNode::CardNode(Card& model, const BoardUtil& util, ImagePathResolver resolve)
    : model_(&model), util_(&util), resolve_(resolve ? std::move(resolve) : ImagePathResolver(defaultImagePath)) {
    setName(model.code());
    // The hint copy fades as a whole: its pictures follow the card's opacity.
    setCascadesOpacity(true);
    selectFrame_ = Sprite::create(resolve_(kSelectFramePicture));
    if (selectFrame_) {
        selectFrame_->setVisible(false);
        addChild(selectFrame_, 1);
    }
    resize();
}

void CardNode::updateCardSprite(int cardType) {
    const std::string file = resolve_("card/" + getSpriteName(model_->suit(), model_->rank(), cardType));
    if (faceSprite_) {
        // The existing sprite is reused, keeping its place under the frame. If an earlier load
        // failed, the other branch tries again.
        faceSprite_->setImage(file);
    } else {
        faceSprite_ = Sprite::create(file);
        if (faceSprite_) addChild(faceSprite_, 0);
    }
    placeSprites();
}

void CardNode::resize() {
    setContentSize({util_->cardWidth(), util_->cardHeight()});
    placeSprites();
}

// The face is scaled by width alone: a picture 180 wide on a card 90 wide gets 0.5. The frame
// takes the same factor, so both pictures should be drawn to one scale. Without a face, or with
// one of zero width, the factor stays 1 and the division is skipped.
void CardNode::placeSprites() {
    const float f = util_->cardWidth(), g = util_->cardHeight();
    faceScale_ = 1.0f;
    if (faceSprite_ && faceSprite_->contentSize().width > 0) {
        faceScale_ = f / faceSprite_->contentSize().width;
        faceSprite_->setScale(faceScale_);
        faceSprite_->setPosition(f / 2, g / 2);
    }
    if (selectFrame_) {
        selectFrame_->setScale(faceScale_);
        selectFrame_->setPosition(f / 2, g / 2);
    }
}

void CardNode::showSelectFrame(bool show) {
    if (selectFrame_) selectFrame_->setVisible(show);
}

bool CardNode::selectFrameShown() const { return selectFrame_ && selectFrame_->isVisible(); }

void CardNode::normalizeToShowRect() { setPosition(cornerOf(showRect_)); }

void CardNode::touchMoveToRect(const TableRect& rect) {
    dragRect_ = rect;
    setPosition(cornerOf(rect));
}

void CardNode::stopMotion() { stopActionByTag(kMotionTag); }

// A flight already running is dropped without its callback, so only the newest caller hears of a
// landing.
void CardNode::animateMoveToRect(const TableRect& rect, float seconds, std::function<void()> done) {
    stopMotion();
    targetRect_ = rect;
    auto flight = Sequence::create({EaseInOut::create(MoveTo::create(seconds, cornerOf(rect)), 2.5f),
                                    CallBack::create(std::move(done))});
    flight->setTag(kMotionTag);
    runAction(flight);
}

void CardNode::animateShake(std::function<void()> done) {
    stopMotion();
    const float x = showRect_.x, y = showRect_.y;
    // The swing grows with the board: a unit of 2 gives 24 to each side. The last of the five
    // moves returns to rest, so the whole shake takes 0.25 s.
    const float a = 12 * util_->unit();
    const float step = 0.05f;
    auto shake = Sequence::create({MoveTo::create(step, {x + a, y}), MoveTo::create(step, {x - a, y}),
                                   MoveTo::create(step, {x + a, y}), MoveTo::create(step, {x - a, y}),
                                   MoveTo::create(step, {x, y}), CallBack::create(std::move(done))});
    shake->setTag(kMotionTag);
    runAction(shake);
}

void CardNode::animateMoveFadeToRect(const TableRect& rect, float seconds, std::function<void()> done) {
    stopActionByTag(kMoveFadeTag);
    targetRect_ = rect;
    // With the board's hint time of 0.6 s this lasts 0.3 + 0.6 + 0.3 = 1.2 s before `done` runs.
    auto fade = Sequence::create({Delay::create(0.3f), EaseInOut::create(MoveTo::create(seconds, cornerOf(rect)), 1.5f),
                                  FadeOut::create(0.3f), CallBack::create(std::move(done))});
    fade->setTag(kMoveFadeTag);
    runAction(fade);
}

}  // namespace vorlane
