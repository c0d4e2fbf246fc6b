// Redo: undone moves made again, in order, until a new move; undoing several steps at once.

#include <gtest/gtest.h>

#include "FullTable.h"
#include "TableFixtures.h"

namespace vorlane::testfx {
namespace {

class RedoTest : public BoardTest {
protected:
    // Lands the cards straight away so that the next step finds no move in flight, and returns
    // whether a redo was started at all.
    bool redo() {
        const bool started = board.redo();
        board.finishAllMoves();
        return started;
    }
};


TEST_F(RedoTest, WalksForwardThroughUndoneMovesToTheSameLayouts) {
    // With automatic moves off, each play adds exactly one history entry, so three plays need
    // three undos and three redos.
    setSetting(kSettingAutoToStack, 0, kSettingAutoToStackChanged);
    ASSERT_TRUE(load(mixedTable()).startedPlay());
    // Holds the layout after each play: after[0] belongs to the first move, and redo step i must
    // bring back after[i].
    std::vector<Endgame> after;
    play(topOf(board, 2), slotAbove(board, 3));
    after.push_back(layoutOfBoard(board));
    // Counting back three from the number of cards gives the start of a three-card run: in a
    // column of seven it would be position 4.
    play(column(0, board.getCardNumAtColumn(0) - 3), slotAbove(board, 1));
    after.push_back(layoutOfBoard(board));
    play(topOf(board, 5), cell(0));
    after.push_back(layoutOfBoard(board));
    const auto history = board.history();

    EXPECT_FALSE(board.canRedo());
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(undo());
    EXPECT_EQ(board.redoList().size(), 3u);
    for (size_t i = 0; i < after.size(); ++i) {
        ASSERT_TRUE(redo()) << "step " << i;
        EXPECT_EQ(layoutOfBoard(board), after[i]) << "step " << i;
        // A redo counts like a move made for the first time, so the count climbs again from 1 to
        // 3.
        EXPECT_EQ(delegate.moveCounts.back(), static_cast<int>(i + 1));
        EXPECT_TRUE(board.inputEnabled());
    }
    EXPECT_EQ(board.history(), history);
    EXPECT_FALSE(redo()) << "nothing left to redo";
}

TEST_F(RedoTest, ANewMoveOrANewLayoutEndsTheRedoList) {
    setSetting(kSettingAutoToStack, 0, kSettingAutoToStackChanged);
    ASSERT_TRUE(load(mixedTable()).startedPlay());
    play(topOf(board, 2), slotAbove(board, 3));
    play(topOf(board, 5), cell(0));
    ASSERT_TRUE(undo());
    ASSERT_TRUE(board.canRedo());
    // The undone move is still waiting when this one is made. Redoing it afterwards would apply it
    // to a table it was not made on, so the list is emptied.
    play(topOf(board, 6), cell(1));
    EXPECT_FALSE(board.canRedo());
    EXPECT_FALSE(redo());

    // Undoing the new move fills the redo list again, which gives the restart something to clear.
    ASSERT_TRUE(undo());
    ASSERT_TRUE(board.canRedo());
    ASSERT_TRUE(board.restart().startedPlay());
    EXPECT_FALSE(board.canRedo());
}

TEST_F(RedoTest, AutomaticMovesComeBackAsTheirOwnRedoSteps) {
    // Moving the 8C off column 3 lets 5D, 5C and 5H go home one after another.
    const Endgame table = fullTable({"KS", "KH", "KD", "9S 5H 5C 5D 8C", "9H", "KC", "QS", "QH"}, "-- -- -- --",
                                    "4H 4C 4D 4S");
    ASSERT_TRUE(load(table).startedPlay());
    // 8C goes onto 9H. With every foundation at 4, the fives have their neighbours home and follow
    // as they are uncovered, 5D, 5C, 5H, which makes one player move and three automatic ones.
    play(topOf(board, 3), slotAbove(board, 4));
    const Endgame end = layoutOfBoard(board);
    ASSERT_EQ(board.history().size(), 4u);
    // Automatic moves are undone singly too, so it takes four steps back to reach the start.
    for (int i = 0; i < 4; ++i) ASSERT_TRUE(undo());

    ASSERT_TRUE(redo());
    // Only the player's move: the foundation moves wait for their own redo.
    EXPECT_EQ(board.history().size(), 1u);
    // Diamonds would already stand at 5 if landing a redo let automatic moves run, and the list
    // would then hold a move that had been made twice.
    EXPECT_EQ(board.getCardNumAtStack(CardSuitDiamonds), 4);
    for (int i = 0; i < 3; ++i) ASSERT_TRUE(redo());
    EXPECT_EQ(layoutOfBoard(board), end);
}

TEST_F(RedoTest, AStoredRedoListThatDoesNotFitIsDropped) {
    setSetting(kSettingAutoToStack, 0, kSettingAutoToStackChanged);
    ASSERT_TRUE(load(mixedTable()).startedPlay());
    const Endgame before = layoutOfBoard(board);
    struct Case {
        const char* what;
        MoveItem item;
    };
    // Redo holds each stored move to the rules of play before making it: fit on the target card, a
    // card to pick up, the turn on the foundation and the number of cards that can travel.
    const Case cases[] = {
        {"a card onto one it does not fit", {topOf(board, 2), slotAbove(board, 1)}},   // 5C onto TC
        {"from an empty column", {column(7, 0), cell(0)}},
        {"a card home out of turn", {topOf(board, 5), stack(CardSuitDiamonds)}},
        {"a run longer than the cells allow", {column(0, 0), slotAbove(board, 7)}},
    };
    for (const auto& c : cases) {
        // Each case puts in a list of one move. A refused redo drops the list and leaves the table
        // and the history as they were, so the next case can use the same board without loading
        // again.
        board.setRedoList({c.item});
        EXPECT_FALSE(redo()) << c.what;
        EXPECT_FALSE(board.canRedo()) << c.what;
        EXPECT_EQ(layoutOfBoard(board), before) << c.what;
        EXPECT_TRUE(board.history().empty()) << c.what;
    }
}

TEST_F(RedoTest, UndoSeveralStepsAtOnceGoesThroughTheHistory) {
    setSetting(kSettingAutoToStack, 0, kSettingAutoToStackChanged);
    ASSERT_TRUE(load(mixedTable()).startedPlay());
    play(topOf(board, 2), slotAbove(board, 3));
    const Endgame afterOne = layoutOfBoard(board);
    play(topOf(board, 5), cell(0));
    play(topOf(board, 6), cell(1));

    // Three moves were made, so taking back two leaves the layout after the first. One
    // finishAllMoves call lands both undos, and each of them goes onto the redo list.
    ASSERT_TRUE(board.withdrawSteps(2));
    board.finishAllMoves();
    EXPECT_EQ(layoutOfBoard(board), afterOne);
    EXPECT_EQ(board.history().size(), 1u);
    EXPECT_EQ(board.redoList().size(), 2u);
    EXPECT_EQ(board.pendingWithdraws(), 0);
    EXPECT_TRUE(board.inputEnabled());

    // More steps than the history holds stop at the start.
    ASSERT_TRUE(board.withdrawSteps(10));
    board.finishAllMoves();
    EXPECT_TRUE(board.history().empty());
    EXPECT_EQ(board.pendingWithdraws(), 0);
    EXPECT_FALSE(board.withdrawSteps(1));
}

}  // namespace
}  // namespace vorlane::testfx
