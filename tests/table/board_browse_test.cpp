// Stepping through a solver answer forwards and backwards, with the step counter.

#include <gtest/gtest.h>

#include "FullTable.h"
#include "SolverAnswers.h"
#include "TableFixtures.h"

namespace vorlane::testfx {
namespace {

// Eight cards left: the queens and kings. Columns 6 and 7 are empty.
Endgame endTable() { return fullTable({"KS QH", "KH QS", "QC", "KC", "QD", "KD", "", ""}, "-- -- -- --", "JH JC JD JS"); }

// An answer for endTable() that uses every kind of step.
std::vector<Move> endAnswer() {
    // Played from endTable(), the eleven steps form one legal line. QH goes home, and QS in a cell
    // uncovers KH, which then takes QC. QD visits an empty column. QS leaves its cell for the
    // spades and frees KS, and the rest follow queen before king in their suits. Changing the
    // order can make a step impossible and break the tests that replay the list. The length also
    // matters, since other tests expect "/ 11" in the counter.
    return {
        {MoveToFoundation, "QH", ""}, {MoveToFreeCell, "QS", ""},   {MoveOntoCard, "QC", "KH"},
        {MoveToEmptyColumn, "QD", ""}, {MoveToFoundation, "QS", ""}, {MoveToFoundation, "KS", ""},
        {MoveToFoundation, "QC", ""}, {MoveToFoundation, "QD", ""}, {MoveToFoundation, "KH", ""},
        {MoveToFoundation, "KC", ""}, {MoveToFoundation, "KD", ""},
    };
}


class BrowseTest : public BoardTest {
protected:
    // The delegate keeps the texts it was given, so the last one is what the player sees now. An
    // empty string means that no counter has been reported yet.
    std::string counter() const { return delegate.counterTexts.empty() ? "" : delegate.counterTexts.back(); }
    bool won() const {
        // Thirteen cards on each of the four foundations make up the whole deck, so nothing else
        // needs looking at.
        for (int s = 0; s < 4; ++s) {
            if (board.getCardNumAtStack(s) != 13) return false;
        }
        return true;
    }
    // Steps to the end and back again, checking the counter at every step.
    void browseThereAndBack(const Endgame& start, const std::vector<Move>& answer) {
        // Failed ASSERTs leave just this helper and not the calling test, so callers should do
        // nothing afterwards that relies on a completed round trip.
        ASSERT_TRUE(board.updateBrowserWithMoves(start, answer).startedPlay());
        const std::string total = " / " + std::to_string(answer.size());
        EXPECT_EQ(counter(), "0" + total);
        EXPECT_EQ(board.prevMove(), BrowseStepRefused) << "nothing shown yet";
        for (size_t i = 0; i < answer.size(); ++i) {
            // Steps count from zero in browseIndex() but from one in the counter. After the first
            // step of eleven the index is 0 and the text is "1 / 11".
            ASSERT_EQ(board.nextMove(), BrowseStepStarted) << "step " << i + 1 << "\n" << layoutText();
            EXPECT_TRUE(board.browseBusy());
            // Until finishAllMoves() lands the cards, a step in either direction must be refused,
            // or two steps would overlap.
            EXPECT_EQ(board.nextMove(), BrowseStepRefused) << "the step still travels";
            EXPECT_EQ(board.prevMove(), BrowseStepRefused) << "the step still travels";
            board.finishAllMoves();
            EXPECT_FALSE(board.browseBusy());
            EXPECT_EQ(counter(), std::to_string(i + 1) + total);
            EXPECT_EQ(board.browseIndex(), static_cast<int>(i));
        }
        EXPECT_EQ(board.nextMove(), BrowseStepAtEnd);
        EXPECT_TRUE(won());
        // The test lowers i before the body runs, so an unsigned i covers the last step down to 0
        // without wrapping inside the loop. With eleven steps the first pass has i = 10 and
        // expects "10 / 11" and index 9. The last pass expects "0 / 11" and index -1.
        for (size_t i = answer.size(); i-- > 0;) {
            ASSERT_EQ(board.prevMove(), BrowseStepStarted) << "back from step " << i + 1;
            board.finishAllMoves();
            EXPECT_EQ(counter(), std::to_string(i) + total);
            EXPECT_EQ(board.browseIndex(), static_cast<int>(i) - 1);
        }
        EXPECT_EQ(board.prevMove(), BrowseStepRefused);
        EXPECT_EQ(layoutOfBoard(board), start);
        // Holds only on a fixture that has played nothing before, because the delegate collects
        // move counts over the whole test.
        EXPECT_TRUE(delegate.moveCounts.empty()) << "browsing reports the step counter, not moves";
    }
};

TEST_F(BrowseTest, EnteringShowsTheStartWithTheCounterAtZero) {
    ASSERT_TRUE(load(mixedTable()).startedPlay());
    // An ordinary move first gives the board a history, so that the empty history checked below
    // shows that entering the browser cleared it.
    ASSERT_EQ(board.playMove(topOf(board, 2), slotAbove(board, 3)), PlayMoveResult::Started);
    board.finishAllMoves();
    const Endgame start = endTable();
    ASSERT_TRUE(board.updateBrowserWithMoves(start, endAnswer()).startedPlay());
    EXPECT_EQ(board.feature(), FeatureBrowse);
    EXPECT_EQ(board.getDirection(), 3);
    EXPECT_FALSE(board.inputEnabled()) << "touches do not move cards while browsing";
    EXPECT_TRUE(board.history().empty());
    EXPECT_EQ(board.browseIndex(), -1);
    EXPECT_EQ(layoutOfBoard(board), start);
    Endgame original;
    board.getOriginalEndgames(original);
    EXPECT_EQ(original, start);
    EXPECT_EQ(counter(), "0 / 11");
    EXPECT_FALSE(board.withdraw());
}

TEST_F(BrowseTest, EveryKindOfStepForwardsToTheWinAndBack) { browseThereAndBack(endTable(), endAnswer()); }

TEST_F(BrowseTest, ASolverAnswerForADealForwardsToTheWinAndBack) {
    const Endgame start = dealLayout(7);
    std::vector<Move> answer;
    // Browsing makes sense only with a solved deal, so any result other than 0 stops the test
    // here.
    ASSERT_EQ(solveNow(start, answer), 0);
    browseThereAndBack(start, answer);
}

TEST_F(BrowseTest, AnImpossibleStepIsRefusedAndChangesNothing) {
    struct Case {
        const char* what;
        Move step;
    };
    // The queens and kings used here stand as endTable() lays them. KS lies under QH, QH and KD
    // are both red, and the diamonds have reached the jack, so KD must wait for QD.
    const Case cases[] = {
        {"card covered", {MoveToFreeCell, "KS", ""}},
        {"card not on the table", {MoveToFreeCell, "", ""}},
        {"target refuses the card", {MoveOntoCard, "QH", "KD"}},
        {"target card is not out", {MoveOntoCard, "QC", "KS"}},
        {"card not next for its foundation", {MoveToFoundation, "KD", ""}},
        {"card already on its foundation", {MoveToFreeCell, "JH", ""}},
        {"no such kind of step", {4, "QH", ""}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Endgame start = endTable();
        // The impossible step comes first and a playable one second. If the board skipped the bad
        // step and played QH instead, the index, the layout and the counter would give it away.
        ASSERT_TRUE(board.updateBrowserWithMoves(start, {c.step, {MoveToFoundation, "QH", ""}}).startedPlay());
        EXPECT_EQ(board.nextMove(), BrowseStepRefused);
        EXPECT_EQ(board.browseIndex(), -1);
        EXPECT_FALSE(board.browseBusy());
        EXPECT_FALSE(board.hasMoveInFlight());
        EXPECT_TRUE(board.history().empty());
        EXPECT_EQ(layoutOfBoard(board), start);
        EXPECT_EQ(counter(), "0 / 2");
    }
}

TEST_F(BrowseTest, NoStepsOutsideBrowsing) {
    ASSERT_TRUE(load(mixedTable()).startedPlay());
    ASSERT_EQ(board.playMove(topOf(board, 2), slotAbove(board, 3)), PlayMoveResult::Started);
    board.finishAllMoves();
    EXPECT_EQ(board.prevMove(), BrowseStepRefused) << "the player's moves are undone, not browsed back";
    EXPECT_EQ(board.nextMove(), BrowseStepRefused);

    // A game laid out after an answer no longer steps through that answer.
    ASSERT_TRUE(board.updateBrowserWithMoves(endTable(), endAnswer()).startedPlay());
    ASSERT_TRUE(load(endTable()).startedPlay());
    EXPECT_EQ(board.nextMove(), BrowseStepRefused);
    EXPECT_TRUE(board.browseMoves().empty());

    // Nor does a layout that is not a whole table.
    Endgame partial = endTable();
    // Taking QH off the first column leaves 51 cards, so the load ends as Incomplete and no answer
    // becomes available for stepping.
    partial[0].pop_back();
    EXPECT_EQ(board.updateBrowserWithMoves(partial, endAnswer()).outcome, LoadOutcome::Incomplete);
    EXPECT_EQ(board.nextMove(), BrowseStepRefused);
}

TEST_F(BrowseTest, AnAnswerWithNoStepsIsAtItsEnd) {
    // With all cards home and an empty answer, start and end coincide. Forward still reports the
    // end, while backward is refused.
    ASSERT_TRUE(board.updateBrowserWithMoves(fullTable({}, "-- -- -- --", "KH KC KD KS"), {}).startedPlay());
    EXPECT_EQ(counter(), "0 / 0");
    EXPECT_EQ(board.nextMove(), BrowseStepAtEnd);
    EXPECT_EQ(board.prevMove(), BrowseStepRefused);
}

// A presentation that lands cards the moment they start, from inside the observer call.
struct InstantLanding final : BoardModelObserver {
    // Not owned. It has to be set before the observer is attached, because boardDidStartMove()
    // uses it without a check.
    BoardModel* board = nullptr;
    void boardDidStartMove(const std::vector<Card*>& cards, MoveAnimation) override {
        // Works on its own copy, so the loop stays valid even if landing a card changes the list
        // behind the reference.
        const std::vector<Card*> moving = cards;
        for (Card* card : moving) board->cardArrived(card);
    }
};

TEST_F(BrowseTest, CardsThatLandAtOnceLeaveTheTableReadyForTheNextAction) {
    InstantLanding instant;
    instant.board = &board;
    board.setObserver(&instant);

    ASSERT_TRUE(board.updateBrowserWithMoves(endTable(), endAnswer()).startedPlay());
    // No finishAllMoves() follows here, because the cards land before nextMove() returns. Two
    // steps forward and one back leave the counter at 1.
    ASSERT_EQ(board.nextMove(), BrowseStepStarted);
    EXPECT_FALSE(board.browseBusy());
    ASSERT_EQ(board.nextMove(), BrowseStepStarted);
    ASSERT_EQ(board.prevMove(), BrowseStepStarted);
    EXPECT_FALSE(board.browseBusy());
    EXPECT_EQ(counter(), "1 / 11");

    ASSERT_TRUE(load(mixedTable()).startedPlay());
    ASSERT_EQ(board.playMove(topOf(board, 2), slotAbove(board, 3)), PlayMoveResult::Started);
    // The undo comes straight after the move. It is accepted only if the landing inside playMove()
    // left nothing in flight.
    ASSERT_TRUE(board.withdraw());
    EXPECT_TRUE(board.inputEnabled()) << "the undo has landed";
    EXPECT_FALSE(board.hasMoveInFlight());
}

}  // namespace
}  // namespace vorlane::testfx
