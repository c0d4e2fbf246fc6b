#pragma once
// The card table on screen. It owns the rules' model and is its observer: it lays the 52 card
// nodes and the cell pictures out by the model's geometry, deals, flies every move under its
// named animation and tells the model as each card lands, shows hint copies, and turns the one
// finger's touches into picks, drags, drops and taps.
//
//   auto board = BoardLayer::create(position, size, &delegate, options);
//   board->model().updateBoardWith(FeatureNumber, 1, /*animate=*/true);  // deals deal 1
//
// The model changes only when a flight lands; until then the cards are only pictures moving.

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Layer.h"
#include "engine/core/Sprite.h"
#include "table/BoardModel.h"
#include "table/view/CardNode.h"

namespace vorlane {

class AlertView;
class TableSettings;

// Where the automatic moves' flight time lives when the application keeps it (it is shared
// with the rest of the game); without it the board keeps its own.
struct AutoMoveTiming {
    std::function<float()> get;
    std::function<void()> shorten;   // a double tap
    std::function<void()> restore;   // a player move
};

// What the board needs from the world around it. Every part may be left empty.
struct BoardLayerOptions {
    // The player's settings; must outlive the board. Without them the defaults hold.
    const TableSettings* settings = nullptr;
    ImagePathResolver imagePath;            // default: defaultImagePath
    BoardModel::TextLookup textLookup;      // default: the key itself
    BoardModel::DealSource dealSource;      // numbered deals
    std::function<void(const char* name)> playSound;
    // Width of the alert's buttons: wider for languages with longer words.
    float alertButtonWidth = 400;
    AutoMoveTiming autoMoveTiming;
};

// The animation names that only move pictures.
inline constexpr const char* kAnimationDealCard = "KAnimationDealCard";
inline constexpr const char* kAnimationReturnBackOldPos = "KAnimationReturnBackOldPos";
inline constexpr const char* kAnimationShakeCard = "KAnimationShakeCard";
inline constexpr const char* kAnimationMoveFadeCard = "KAnimationMoveFadeCard";

class BoardLayer : public engine::Layer, public BoardModelObserver {
public:
    static constexpr float kStandardAutoMoveTime = 0.2f;
    static constexpr float kShortAutoMoveTime = 0.1f;
    static constexpr float kTapSlop = 20;  // a touch that moves farther is a drag

    static engine::Ref<BoardLayer> create(engine::Point position, engine::Size size, PlayPageEventDelegate* delegate,
                                          BoardLayerOptions options = {});
    BoardLayer(engine::Point position, engine::Size size, PlayPageEventDelegate* delegate, BoardLayerOptions options);
    ~BoardLayer() override;
    const char* kind() const override { return "BoardLayer"; }
    void cleanup() override;

    BoardModel& model() { return *model_; }
    const BoardModel& model() const { return *model_; }
    const BoardUtil& util() const { return model_->util(); }
    CardNode* nodeFor(const Card* card) const;
    engine::Layer* cardLayer() const { return cardLayer_.get(); }
    engine::Sprite* freeCellSprite(int k) const { return freeCellSprites_[k].get(); }
    engine::Sprite* stackSprite(int k) const { return stackSprites_[k].get(); }
    // The wrong-move alert on screen, if any.
    AlertView* shownAlert() const { return alert_.get(); }

    // Presentation operations the play page uses.
    TableRect getRectFromLocation(const TableLocation& place) const;
    int getZOrderFromLocation(const TableLocation& place) const;
    bool returnCardBackOldPos(const std::vector<Card*>& cards);
    bool shakeCards(const std::vector<Card*>& cards);
    bool moveFadeCardToTargetPos(const std::vector<Card*>& cards, const TableLocation& target);
    void NormalizeAllCardsByShowRect(const std::vector<Card*>& cards);
    void pauseBoard();
    void resumeBoard();
    void updateBoardCard();
    void didFreeCellOnRightChanged();
    void setFontScale(float scale) { fontScale_ = scale; }
    float fontScale() const { return fontScale_; }

    // The automatic foundation moves' flight time: shortened by a double tap until the next
    // player move.
    float autoMoveTime() const;
    void setShortAutoMoveTime();
    void setStandardAutoMoveTime();

    // Touch handling, in screen design pixels. The board's touch listener calls these.
    bool onTouchBegan(engine::Point location);
    void onTouchMoved(engine::Point location);
    void onTouchEnded(engine::Point location);
    void onTouchCancelled(engine::Point location) { onTouchEnded(location); }
    bool doubleTapArmed() const { return doubleTapArmed_; }
    const std::vector<Card*>& selectedCards() const { return selectedCards_; }
    // While cards are dragged, the places they may be dropped on are lit.
    const std::vector<engine::Ref<engine::ColorLayer>>& dropHighlights() const { return dropHighlights_; }
    // Two clicks on one card this close together send it to its foundation when single taps
    // do not move cards.
    static constexpr float kDoubleClickSeconds = 0.4f;
    static constexpr engine::Color kDropHighlight{255, 226, 110, 110};

    // Swipes (answer browsing only).
    static bool checkSwipeDirection(engine::Point start, engine::Point end, int acceptedDirections, int& direction);
    static float distanceBetweenPoints(engine::Point a, engine::Point b);
    bool isPositionBetweenBounds(engine::Point boardPoint) const;

    // BoardModelObserver.
    void boardWillReset() override;
    void boardDidLoad(const LoadResult& result, bool animate) override;
    void boardDidStartMove(const std::vector<Card*>& cards, MoveAnimation animation) override;
    void boardDidFinishMove(const std::vector<Card*>& cards, MoveAnimation animation) override;
    void boardDidRequestAlert(WrongMoveAlert alert, int cardCount) override;
    void boardGeometryDidChange() override;
    bool boardDidShowHint(Card& card, const TableLocation& target) override;
    void boardDidHideHint() override;
    void boardDidRequestSound(const char* name) override;

private:
    // The landed cards of one picture-only group (deal, return, shake, hint copy).
    struct Landing {
        std::string name;
        std::vector<CardNode*> nodes;
        std::size_t landed = 0;
    };
    void subscribeToSettings();
    void unsubscribe();
    void placeCellSprites();
    void resetAllCard();
    void dealCardFunction(float);
    void animationStop(CardNode* node, const std::shared_ptr<Landing>& group);
    void restack(const std::vector<CardNode*>& nodes);
    void removeHintGhosts();
    int cardType() const;
    void showAlertText(const std::string& text);
    std::string localized(const char* key) const;
    void playSound(const char* name) const;
    engine::Point boardPoint(engine::Point location) const;
    void dragSelectedTo(engine::Point location);
    void endSelection();
    void dropSelected(engine::Point location);
    void tapSelected();
    bool doubleClickSelected();
    void showDropHighlights();
    void hideDropHighlights();
    void swipeTouchEnded(engine::Point location);

    BoardLayerOptions options_;
    PlayPageEventDelegate* delegate_;  // non-owning
    std::unique_ptr<BoardModel> model_;
    engine::Ref<engine::Layer> cardLayer_;
    std::array<engine::Ref<CardNode>, kDeckSize> cards_;
    std::array<engine::Ref<engine::Sprite>, kFreeCellCount> freeCellSprites_;
    std::array<engine::Ref<engine::Sprite>, kFoundationCount> stackSprites_;
    std::vector<engine::Ref<CardNode>> hintGhosts_;
    std::shared_ptr<Landing> dealDone_;
    engine::Ref<AlertView> alert_;
    void* notificationOwner_ = nullptr;  // set while subscribed
    float fontScale_ = 1;
    float autoMoveTime_ = kStandardAutoMoveTime;

    // Touch state.
    engine::Point touchStart_;
    TableLocation touchedLocation_;
    std::vector<Card*> selectedCards_;
    bool tappedEmptyArea_ = false;
    bool doubleTapArmed_ = false;
    std::vector<engine::Ref<engine::ColorLayer>> dropHighlights_;
    const Card* lastClickedCard_ = nullptr;
    double lastClickTime_ = -1;
    engine::Point swipeStart_;
    double swipeStartTime_ = 0;
};

}  // namespace vorlane
