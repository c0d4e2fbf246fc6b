#pragma once
// What the presentation hears from the table model. Every hook has an empty default, so a
// presentation (or a test) overrides only what it shows.

#include <vector>

#include "table/MoveAnimation.h"

namespace vorlane {

class Card;
struct LoadResult;
struct TableLocation;

enum class WrongMoveAlert {
    WrongStack,      // a single card dropped on its own foundation but not next for it
    WrongSuccessor,  // dropped cards overlapped no acceptable place and a column refused them
    NoMoreEmpty,     // too many cards for the free cells and empty columns
};

// The localisation key of an alert's text; NoMoreEmpty's text takes the card count.
const char* wrongMoveAlertKey(WrongMoveAlert alert);

class BoardModelObserver {
public:
    // A load is about to empty the table: cancel hints and take every card off.
    virtual void boardWillReset() {}
    // A load has ended; each placed card's place() is set. When play started with `animate`,
    // deal the cards and call BoardModel::didDealFinish() once the last one has landed.
    virtual void boardDidLoad(const LoadResult& result, bool animate) {
        (void)result;
        (void)animate;
    }
    // A move has started: each card's targetPlace() is its slot. Call BoardModel::cardArrived
    // for each card as it lands.
    virtual void boardDidStartMove(const std::vector<Card*>& cards, MoveAnimation animation) {
        (void)cards;
        (void)animation;
    }
    // The last card of a move has arrived and the piles hold the move; give the cards the
    // drawing order of their new places.
    virtual void boardDidFinishMove(const std::vector<Card*>& cards, MoveAnimation animation) {
        (void)cards;
        (void)animation;
    }
    // Only called when the wrong-move alert setting is on.
    virtual void boardDidRequestAlert(WrongMoveAlert alert, int cardCount) {
        (void)alert;
        (void)cardCount;
    }
    // The cells changed sides: put every card at its place's new rectangle.
    virtual void boardGeometryDidChange() {}
    // A hint answer: fly a see-through copy of `card` to `target` and call
    // BoardModel::hintDisplayDidEnd() once it has faded. Answer false when nothing is shown;
    // the hint then ends at once, so the table never waits for a display that will not end.
    virtual bool boardDidShowHint(Card& card, const TableLocation& target) {
        (void)card;
        (void)target;
        return false;
    }
    // Take the hint copies off the table: the hint was cancelled while it showed.
    virtual void boardDidHideHint() {}
    // Play a sound effect by its bare name ("erase", "hint", "invalid").
    virtual void boardDidRequestSound(const char* name) { (void)name; }

protected:
    ~BoardModelObserver() = default;
};

}  // namespace vorlane
