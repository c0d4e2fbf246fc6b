#pragma once
// One card on screen: a layer of the card's size holding its face and its selection frame,
// positioned by its bottom-left corner, with the card's flights, shake and fade. The rules'
// side of the card (suit, rank, places) is the model's Card, which this node shows.

#include <functional>
#include <string>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "table/BoardUtil.h"
#include "table/Card.h"

namespace vorlane {

// Turns a picture name such as "card/h_1.png" into the resource to load.
using ImagePathResolver = std::function<std::string(const std::string& name)>;
// The default resolver: the picture folder without a language part.
std::string defaultImagePath(const std::string& name);

class CardNode : public engine::Layer {
public:
    // The action tag of the hint copy's move-and-fade.
    static constexpr int kMoveFadeTag = 24411;
    // "h_1.png"; court cards take the "_1" picture in the first court style (cardType 0).
    static std::string getSpriteName(CardSuit suit, CardRank rank, int cardType);

    // `model` and `util` belong to the board and outlive the node. A face that cannot be
    // loaded leaves the card without a picture rather than failing the table.
    static engine::Ref<CardNode> cardWithSuitRank(Card& model, const BoardUtil& util, ImagePathResolver resolve,
                                                  int cardType);
    CardNode(Card& model, const BoardUtil& util, ImagePathResolver resolve);
    const char* kind() const override { return "Card"; }
    std::string text() const override { return model_->code(); }

    Card& model() const { return *model_; }
    // Loads the face again, for a change of court style.
    void updateCardSprite(int cardType);
    // The card's size changed with the board's geometry.
    void resize();
    float faceScale() const { return faceScale_; }

    const TableRect& getShowRect() const { return showRect_; }
    void setShowRect(const TableRect& rect) { showRect_ = rect; }
    const TableRect& dragRect() const { return dragRect_; }
    void setDragRect(const TableRect& rect) { dragRect_ = rect; }
    const TableRect& targetRect() const { return targetRect_; }
    // The flight has landed: the card rests where it went.
    void commitTarget() { showRect_ = targetRect_; }

    void showSelectFrame(bool show);
    bool selectFrameShown() const;
    void setCardZOrder(int z) { setZOrder(z); }
    // Puts the node at once at the corner of its resting rectangle.
    void normalizeToShowRect();

    void touchMoveToRect(const TableRect& rect);
    // Flies to the rectangle with ease-in-out of rate 2.5, then calls `done`.
    void animateMoveToRect(const TableRect& rect, float seconds, std::function<void()> done);
    // Five 0.05 s moves around the resting rectangle, 12 units of the board to each side.
    void animateShake(std::function<void()> done);
    // The hint copy: a pause, a flight with ease-in-out of rate 1.5, a fade, then `done`.
    void animateMoveFadeToRect(const TableRect& rect, float seconds, std::function<void()> done);
    // Stops a flight or shake in progress without calling its `done`.
    void stopMotion();

private:
    void placeSprites();

    Card* model_;              // non-owning: the board's model owns the card
    const BoardUtil* util_;    // non-owning: the board's geometry
    ImagePathResolver resolve_;
    engine::Ref<engine::Sprite> faceSprite_;
    engine::Ref<engine::Sprite> selectFrame_;
    float faceScale_ = 1.0f;
    TableRect showRect_;
    TableRect dragRect_;
    TableRect targetRect_;
};

}  // namespace vorlane
