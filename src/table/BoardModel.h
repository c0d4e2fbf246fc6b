#pragma once
// The card table's model: the piles, the move rules, loading and writing layouts, automatic
// foundation moves and game over. It needs no engine; the presentation drives it and shows it.
//
// How a caller uses it:
//   BoardModel board(size, &settings, &delegate);
//   board.updateBoardWith(FeatureNormal, layout, layout, {}, /*animate=*/false);  // load
//   board.playMove(from, to);    // a checked player move; or, after the caller's own rules,
//                                // startPlayerMove(cards, from, to) / moveCardToTargetPos(...)
//   board.cardArrived(card);     // once per moving card as it lands (the presentation), or
//   board.finishAllMoves();      // land everything now, including the automatic moves
//   board.isGameOver();
// A move changes the piles only when its last card arrives. After a player move has landed,
// the automatic foundation moves start one card at a time, each its own move in flight;
// finishAllMoves() runs the chain to its end. checkGameOver() runs after every landed move.
//
// A presentation registers as the BoardModelObserver: it starts each card's flight in
// boardDidStartMove, calls cardArrived as each card lands, and calls didDealFinish once an
// animated deal has landed. It owns everything that only moves pictures (returns, shakes,
// hint copies) and gives input back with setInputEnabled(true) when those end.
//
// History, hints and browsing:
//   board.withdraw();            // undo the last history item (one per automatic move too)
//   board.setHintSource(...);    // the solver behind hintGame(); the answer arrives later
//   board.hintGame();            // the observer shows the answer's first move
//   board.updateBrowserWithMoves(layout, moves);  // step through an answer with
//   board.nextMove(); board.prevMove();           // the counter "%d / %d" to the delegate

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "table/BoardModelObserver.h"
#include "table/BoardUtil.h"
#include "table/Card.h"
#include "table/Endgame.h"
#include "table/GameTypes.h"
#include "table/HintSource.h"
#include "table/HistoryFormat.h"
#include "table/Move.h"
#include "table/MoveAnimation.h"
#include "table/MoveItem.h"
#include "table/TableLocation.h"

namespace vorlane {

class PlayPageEventDelegate;
class TableSettings;

enum class LoadOutcome {
    Started,       // 52 cards placed (and, for a load, play started)
    Incomplete,    // valid but fewer than 52 cards: placed, no play
    Rejected,      // malformed layout: the table is empty
    NoDeal,        // no deal for that number: nothing changed
};

struct LoadResult {
    LoadOutcome outcome = LoadOutcome::Rejected;
    std::string message;  // what was wrong, when play did not start

    bool startedPlay() const { return outcome == LoadOutcome::Started; }
};

enum class PlayMoveResult {
    Started,
    InputDisabled,    // cards travel, the game is won or a hint is pending
    NothingPickedUp,  // no card, a broken run, or a foundation
    IllegalTarget,    // the rules do not let the first card rest there
    OverCapacity,     // more cards than the free cells and empty columns allow
};

// What nextMove() and prevMove() answer; the values are the ones the play page expects.
enum BrowseStepResult : int {
    BrowseStepStarted = 0,
    BrowseStepRefused = 1,  // a step travels, or this step cannot be made
    BrowseStepAtEnd = 2,    // nextMove only: every step has been shown
};

// Sounds the table asks the presentation to play, and the notice texts of a failed hint.
inline constexpr const char* kSoundErase = "erase";
inline constexpr const char* kSoundHint = "hint";
inline constexpr const char* kSoundInvalid = "invalid";
inline constexpr const char* kTextHintFailError = "HINT_FALE_ERROR";
inline constexpr const char* kTextHintFailNoSolution = "HINT_FALE_NOSOLUTION";

class BoardModel {
public:
    // Answers a numbered deal's 8 column rows, or none when there is no such deal.
    using DealSource = std::function<std::optional<Endgame>(int dealNumber)>;
    // The localised text of a key; without one the key itself is shown.
    using TextLookup = std::function<std::string(const std::string& key)>;

    // `settings` and `delegate` may be absent; both must outlive the model.
    BoardModel(TableSize boardSize, const TableSettings* settings, PlayPageEventDelegate* delegate);
    BoardModel(const BoardModel&) = delete;
    BoardModel& operator=(const BoardModel&) = delete;
    // Cancels a pending hint, so its answer never reaches a board that has gone.
    ~BoardModel();

    void setObserver(BoardModelObserver* observer) { observer_ = observer; }
    void setDelegate(PlayPageEventDelegate* delegate) { delegate_ = delegate; }
    void setDealSource(DealSource source) { dealSource_ = std::move(source); }
    // Cancels any pending hint of the source it replaces.
    void setHintSource(std::unique_ptr<HintSource> source);
    void setTextLookup(TextLookup lookup) { textLookup_ = std::move(lookup); }

    // Settings.
    void readParameter();
    // Re-reads the setting a "...Changed" notification names; other names are ignored.
    void didReceiveSettingChange(std::string_view notificationName);
    bool autoToStack() const { return autoToStack_; }
    bool singleClickEnabled() const { return singleClickEnabled_; }
    bool wrongMoveAlert() const { return wrongMoveAlert_; }

    // Piles.
    Card* getCardFromDecks(CardSuit suit, CardRank rank);
    Card* getTopCardFromColumn(int column) const;
    int getCardNumAtColumn(int column) const;
    Card* getFreeCellCard(int k) const;
    Card* getTopCardFromStack(int suit) const;
    int getCardNumAtStack(int suit) const;
    const std::vector<Card*>& columnCards(int column) const;
    const std::vector<Card*>& stackCards(int suit) const;
    const std::vector<Card*>& dealList() const { return dealList_; }
    const BoardUtil& util() const { return util_; }
    // The lowest a column's bottom card may reach; longer columns close up their fans.
    void setFanFloor(float y);

    // Picking up, capacity and destinations.
    void selectCardAtLocation(const TableLocation& place, std::vector<Card*>& cards) const;
    int getMaxMoveCardNumPerTime(bool toEmptyColumn) const;
    static bool isLocAsEmptyColumn(const TableLocation& place);
    // The destination of a tap; repeated taps on the same card cycle through the choices.
    std::optional<TableLocation> getBestNewLocationForCurrentCards(const std::vector<Card*>& cards);
    // The destination of cards dropped while covering `draggedArea`, with the reasons for a
    // refusal. The flags are only ever set, never cleared.
    std::optional<TableLocation> getLocationsCrossCurrentCards(const std::vector<Card*>& cards,
                                                               const TableRect& draggedArea, bool& wrongStack,
                                                               bool& wrongSuccessor) const;
    // The union of the cards' resting rectangles shifted by the finger's movement: the area a
    // drop covers.
    TableRect getDraggedArea(const std::vector<Card*>& cards, float dx, float dy) const;
    // The place under a point of the board (cells, then foundations, then column cards from the
    // top card down), or none. Resting cards lie at their places' rectangles.
    std::optional<TableLocation> getLocationFromPos(TablePoint point) const;
    // Every place the cards picked up at `from` may be dropped on by the rules and the move
    // capacity: the places a drag highlights. Foundations and cells take single cards only.
    std::vector<TableLocation> getDropTargets(const std::vector<Card*>& cards, const TableLocation& from) const;
    // The foundation a single card picked up at `from` may go to now: a double click's target.
    std::optional<TableLocation> getFoundationTarget(const std::vector<Card*>& cards) const;
    void clearMoveQueue();
    void addMoveToQueue(Card* card, const std::vector<TableLocation>& places);

    // Moves.
    // Starts moving cards that lie where their places say; refused (false) for no cards, several
    // cards to a place that is not a column, a place off the table, an occupied free cell, a
    // foundation the card is not next for, or while another move travels. Does not record it.
    bool moveCardToTargetPos(const std::vector<Card*>& cards, const TableLocation& target, MoveAnimation animation);
    // moveCardToTargetPos as a player move, recorded in the history with the counter updated.
    bool startPlayerMove(const std::vector<Card*>& cards, const TableLocation& from, const TableLocation& to);
    // Picks up at `from`, checks every rule for `to` and starts the player move.
    PlayMoveResult playMove(const TableLocation& from, const TableLocation& to);
    bool hasMoveInFlight() const { return !moving_.empty(); }
    const std::vector<Card*>& movingCards() const { return moving_; }
    void cardArrived(Card* card);
    // Lands the cards of the move in flight that have not arrived yet, in order.
    void finishMove();
    // Lands moves until nothing travels, the automatic foundation moves included.
    void finishAllMoves();

    // Every card left can go home without a choice: each column runs down in rank from its
    // bottom card to its top one, so the lowest card left is always exposed.
    bool canFinishByItself() const;
    // Sends every card left home, lowest first, each its own automatic move and history item;
    // false when the game cannot finish by itself or input is off.
    bool finishByItself();
    bool isFinishing() const { return finishing_; }
    bool canAutoMoveCard(const Card& card) const;
    bool autoMoveCardToStackIfNeeded();
    bool isThereMoveForTheCard(const Card* card) const;
    bool checkGameOver();
    bool isGameOver() const { return gameOver_; }

    // Loading and writing layouts.
    LoadResult updateBoardWith(AppFeatureType feature, const Endgame& start, const Endgame& current,
                               const std::vector<MoveItem>& history, bool animate);
    LoadResult updateBoardWith(AppFeatureType feature, int dealNumber, bool animate);
    // Deals the starting layout again. Nothing happens, and the game in progress is kept, when
    // the starting layout would not start a game.
    LoadResult restart();
    // Empties the piles and fills them from `layout`, with no other effect: the common part
    // of a load and of entering answer browsing. Answers Started when all 52 cards are placed.
    LoadResult layOut(const Endgame& layout);
    void setStartLayout(const Endgame& layout) { startLayout_ = layout; }
    // The deal animation's last card has landed.
    void didDealFinish();
    void getEndgamesFromBoard(Endgame& layout) const;
    void getOriginalEndgames(Endgame& layout) const { layout = startLayout_; }

    // State.
    bool inputEnabled() const { return inputEnabled_; }
    void setInputEnabled(bool enabled) { inputEnabled_ = enabled; }
    bool hintPending() const { return hintPending_; }
    void setHintPending(bool pending) { hintPending_ = pending; }
    AppFeatureType feature() const { return feature_; }
    void setFeature(AppFeatureType feature) {
        feature_ = feature;
        setDirectionWithFeature(feature);
    }
    int getDirection() const { return direction_; }
    void setDirection(int direction) { direction_ = direction; }
    void setDirectionWithFeature(AppFeatureType feature);
    const std::vector<MoveItem>& history() const { return history_; }
    std::vector<MoveItem>& history() { return history_; }
    void reportMoveCount();

    // History and undo.
    // Starts taking back the last history item; false (silently) while cards travel, after a
    // win, with an empty history, or when the cards cannot go back.
    bool withdraw();
    // Undoes `steps` history items one after another, each with its own undo animation, as one
    // request; false when the first cannot start. Each undone item goes to the redo list.
    bool withdrawSteps(int steps);
    int pendingWithdraws() const { return pendingWithdraws_; }
    // Makes the last undone move again, as it was made (no automatic moves follow it: they are
    // redo items of their own); false when there is none or it cannot be made now. The redo
    // list lasts until the next new move or layout.
    bool redo();
    bool canRedo() const { return !redo_.empty(); }
    // Newest undone move last: redo takes from the back.
    const std::vector<MoveItem>& redoList() const { return redo_; }
    // A stored redo list, taken only when it follows on from the table as it stands: an item
    // that cannot be made drops it and every item after it.
    void setRedoList(std::vector<MoveItem> items);
    // The history as records for saving; answers true. An empty history leaves `records` as
    // it was.
    bool getHistoryFromBoard(std::vector<HistoryRecord>& records) const;

    // Hints.
    // Asks the hint source about the current layout; false when the game is over, input is
    // off, a hint is pending already or there is no source.
    bool hintGame();
    // The answer to the pending hint request. An answer for a table that changed meanwhile
    // is dropped.
    void didSolveFinishedWith(int status, const std::vector<Move>& moves);
    // The presentation's hint copy has faded.
    void hintDisplayDidEnd();
    void cancelAndHideHintIfNeeded();
    bool hintRequestInFlight() const { return hintRequest_ != nullptr && hintAwaitingAnswer_; }
    // The move the last hint showed, while its display lasts.
    const std::optional<MoveItem>& shownHint() const { return shownHint_; }

    // Answer browsing.
    // Lays `layout` out at once, with no history, and takes `moves` as the answer to browse.
    LoadResult updateBrowserWithMoves(const Endgame& layout, const std::vector<Move>& moves);
    BrowseStepResult nextMove();
    BrowseStepResult prevMove();
    bool isBrowsing() const { return browsing_; }
    const std::vector<Move>& browseMoves() const { return browseMoves_; }
    int browseIndex() const { return browseIndex_; }
    bool browseBusy() const { return browseBusy_; }
    // "%d / %d": the steps shown and the steps of the answer.
    std::string browseCounterText() const;

    // The exposed card with this code (free cells, column tops, foundation tops, in that order)
    // and a copy of its place; both are left as they were when no exposed card matches.
    bool searchCardLocation(const std::string& code, TableLocation& place, Card*& card) const;

private:
    std::vector<Card*>* pileFor(const TableLocation& place);
    const std::vector<Card*>* pileFor(const TableLocation& place) const;
    bool isRestingPlace(const Card& card) const;
    bool canStartMove(const std::vector<Card*>& cards, const TableLocation& target) const;
    void beginMove(const std::vector<Card*>& cards, const TableLocation& target, MoveAnimation animation);
    bool isLegalTarget(const std::vector<Card*>& cards, const TableLocation& from, const TableLocation& to) const;
    void resetAllCard();
    void placeCard(Card& card, const TableLocation& place);
    void landCard(Card* card);
    void completeMove();
    void renumberColumn(int column);
    // Lays the columns out for their lengths; tells the observer when a card's slot moved,
    // unless a load is about to place every card anyway.
    enum class FitNotice { Tell, Quiet };
    void fitColumns(FitNotice notice);
    void requestAlert(WrongMoveAlert alert, int cardCount);
    void requestSound(const char* name);
    std::string localized(const char* key) const;
    struct StepPlan {
        Card* card = nullptr;
        TableLocation from;
        TableLocation to;
    };
    // Where an answer step takes its card: for a hint onto a card, the target card's own place
    // (the copy flies onto it); for a browse step the slot above it.
    enum class StepTarget { TargetCard, SlotAbove };
    std::optional<StepPlan> planStep(const Move& step, StepTarget mode) const;
    void showHintAnswer(int status, const std::vector<Move>& moves);
    void endHint();
    void clearBrowseState();
    void reportBrowseCounter();

    BoardUtil util_;
    const TableSettings* settings_ = nullptr;
    PlayPageEventDelegate* delegate_ = nullptr;
    BoardModelObserver* observer_ = nullptr;
    DealSource dealSource_;
    TextLookup textLookup_;
    std::unique_ptr<HintSource> hintSource_;

    std::vector<Card> deck_;  // 52 cards, suit-major; never reallocated, piles point into it
    std::array<std::vector<Card*>, kFreeCellCount> freeCells_;
    std::array<std::vector<Card*>, kFoundationCount> stacks_;
    std::array<std::vector<Card*>, kColumnCount> columns_;
    std::vector<Card*> dealList_;
    Endgame startLayout_;
    std::vector<MoveItem> history_;
    std::vector<MoveItem> redo_;
    bool redoing_ = false;       // the move in flight is a redo: no automatic moves after it
    int pendingWithdraws_ = 0;   // undos still to start once the one in flight lands
    bool finishing_ = false;     // finishByItself: every card goes home, safe or not

    std::vector<TableLocation> moveQueue_;
    Card* moveQueueCard_ = nullptr;
    int moveQueueCursor_ = 0;

    std::vector<Card*> moving_;
    std::vector<Card*> arrived_;
    MoveAnimation movingAnimation_ = MoveAnimation::MoveCardToTarget;
    bool completing_ = false;
    bool draining_ = false;
    std::vector<Card*> deferredArrivals_;

    bool inputEnabled_ = true;
    bool gameOver_ = false;
    bool hintPending_ = false;
    std::unique_ptr<HintRequest> hintRequest_;
    bool hintAwaitingAnswer_ = false;
    unsigned hintSerial_ = 0;  // tells the answer of the current request from older ones
    Endgame hintLayout_;       // the layout the pending request was asked about
    bool hintShown_ = false;
    std::optional<MoveItem> shownHint_;

    bool browsing_ = false;
    std::vector<Move> browseMoves_;
    int browseIndex_ = -1;
    bool browseBusy_ = false;
    bool autoToStack_ = true;
    bool singleClickEnabled_ = true;
    bool wrongMoveAlert_ = true;
    AppFeatureType feature_ = FeatureNormal;
    int direction_ = 0;
};

}  // namespace vorlane
