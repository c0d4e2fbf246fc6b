/*
 * Plays games to their end and checks what the board reports: a table without moves, a win, and
 * the chain of automatic moves that one player move can set off. Most tests load a prepared
 * layout, play a move and land the cards, then compare the history with what the delegate was
 * told. The chain is run in two ways, with cards landed on request and with cards that land inside
 * the notification that their move has started. Settings are covered as well, since the board
 * keeps its own copy and reads it again only when notified.
 */
#include "TableFixtures.h"

namespace vorlane {
namespace {

using testfx::cell;
using testfx::column;
using testfx::layoutOf;

class BoardGame : public testfx::BoardTest {};

// Every card is exposed-red-only or buried: 8 column tops and 4 free cells hold the red twos
// to sevens, so no exposed card fits another, and no ace is exposed.
Endgame blockedTable() {
    // The split gives 12 exposed and 40 buried cards, which is exactly 8 tops plus 4 cells and 8
    // columns of five. Changing the range of ranks would break the index arithmetic below.
    std::vector<std::string> exposed;
    std::vector<std::string> buried;
    for (int s = 0; s < 4; ++s) {
        for (int r = 1; r <= 13; ++r) {
            const std::string code = Card::createCardStrWith(CardSuit(s), CardRank(r));
            const bool red = s == CardSuitHearts || s == CardSuitDiamonds;
            (red && r >= 2 && r <= 7 ? exposed : buried).push_back(code);
        }
    }
    Endgame layout(10);
    for (int c = 0; c < 8; ++c) {
        // Column c takes buried cards c * 5 to c * 5 + 4. Column 1, for example, gets QH KH AC 2C
        // 3C and then 3H as its top.
        for (int i = 0; i < 5; ++i) layout[c].push_back(buried[c * 5 + i]);
        layout[c].push_back(exposed[c]);
    }
    for (int k = 0; k < 4; ++k) layout[8].push_back(exposed[8 + k]);
    return layout;
}

TEST_F(BoardGame, BlockedTableReportsNoMoveButIsNotOver) {
    ASSERT_TRUE(load(blockedTable()).startedPlay());
    // A blocked table is reported to the delegate as soon as it is loaded, but only a win ends the
    // game. Input stays open and isGameOver() stays false, although checkGameOver() says that no
    // move is left.
    EXPECT_EQ(delegate.gameOvers, std::vector<GameOverType>{GameOverNoMove});
    EXPECT_FALSE(board.isGameOver());
    EXPECT_TRUE(board.inputEnabled());
    EXPECT_TRUE(board.checkGameOver());
}

TEST_F(BoardGame, AnyWayOutMeansTheGameGoesOn) {
    struct Case {
        const char* name;
        void (*change)(Endgame&);
    };
    // Each change only moves cards around, so the deck stays whole and play can start. The third
    // puts 3C on top of column 1, where it fits the 4H and can itself take the 2H. The fourth
    // brings AH to the top of column 2, with its foundation still empty.
    const Case cases[] = {
        {"an empty free cell", [](Endgame& l) { l[0].push_back(l[8][3]); l[8][3] = "\n"; }},
        {"an empty column",
         [](Endgame& l) {
             l[1].insert(l[1].end(), l[0].begin(), l[0].end());
             l[0].clear();
         }},
        {"a top card that fits another", [](Endgame& l) { std::swap(l[1][4], l[1][5]); }},
        {"an exposed ace", [](Endgame& l) { std::swap(l[2][5], l[0][0]); }},
    };
    for (const auto& c : cases) {
        Endgame layout = blockedTable();
        c.change(layout);
        delegate.gameOvers.clear();
        ASSERT_TRUE(load(layout).startedPlay()) << c.name;
        EXPECT_FALSE(board.checkGameOver()) << c.name << "\n" << formatLayoutText(layout);
        EXPECT_TRUE(delegate.gameOvers.empty()) << c.name;
    }
}

TEST_F(BoardGame, LastCardHomeWinsAndStopsPlay) {
    ASSERT_TRUE(load(layoutOf({"KH", "", "", "", "", "", "", "", "-- -- -- --", "QH KC KD KS"})).startedPlay());
    EXPECT_TRUE(delegate.gameOvers.empty());
    // Loading alone does not send the king home, though the hearts are ready for it. The automatic
    // move follows once the player's own move has landed.
    ASSERT_EQ(board.playMove(column(0, 0), cell(1)), PlayMoveResult::Started);
    board.finishAllMoves();
    EXPECT_EQ(board.history().size(), 2u);  // the player's move and the king going home
    EXPECT_TRUE(board.isGameOver());
    EXPECT_EQ(delegate.gameOvers, std::vector<GameOverType>{GameOverWin});
    // The refusal comes from the finished game. Column 0 is empty by now, but the answer is still
    // InputDisabled.
    EXPECT_EQ(board.playMove(column(0, 0), cell(0)), PlayMoveResult::InputDisabled);

    // A new load starts a fresh game.
    ASSERT_TRUE(load(testfx::orderedDeal()).startedPlay());
    EXPECT_FALSE(board.isGameOver());
}

TEST_F(BoardGame, WholeGameFromOneMoveOfAnAceThroughTheAutomaticChain) {
    // Each suit stacked king at the bottom to ace on top; one move lets every card go home.
    Endgame layout(10);
    for (int s = 0; s < 4; ++s) {
        for (int r = 13; r >= 1; --r) layout[s].push_back(Card::createCardStrWith(CardSuit(s), CardRank(r)));
    }
    ASSERT_TRUE(load(layout, true).startedPlay());
    board.didDealFinish();
    // Index 12 is the ace on top of thirteen cards. Its detour through the cell is move 1, and the
    // 52 cards then go home one by one, which makes 53.
    ASSERT_EQ(board.playMove(column(0, 12), cell(0)), PlayMoveResult::Started);
    board.finishAllMoves();
    EXPECT_TRUE(board.isGameOver());
    EXPECT_EQ(board.history().size(), 53u);
    EXPECT_EQ(delegate.moveCounts.back(), 53);
    for (int s = 0; s < 4; ++s) EXPECT_EQ(board.getCardNumAtStack(s), 13);
    // One card at a time, and never one that a card of the other colour might still need.
    for (size_t i = 1; i < board.history().size(); ++i) {
        EXPECT_EQ(board.history()[i].to.type, TableLocationStack);
    }
    Endgame written;
    board.getEndgamesFromBoard(written);
    // A foundation is written as its top card alone, so four kings stand for the full deck.
    EXPECT_EQ(written[9], (std::vector<std::string>{"KH", "KC", "KD", "KS"}));
}

TEST_F(BoardGame, SettingChangesAreReadOnTheirNotification) {
    settings.setIntegerForKey(kSettingSingleClickEnable, 0);
    settings.setIntegerForKey(kSettingWrongMoveAlert, 0);
    // The store has changed, but the board answers from its own copy until the matching
    // notification arrives.
    EXPECT_TRUE(board.singleClickEnabled());  // not re-read yet
    board.didReceiveSettingChange(kSettingSingleClickEnableChanged);
    EXPECT_FALSE(board.singleClickEnabled());
    EXPECT_TRUE(board.wrongMoveAlert());
    // A name the board does not know must not trigger a general re-read. The alert setting in the
    // store is already 0 at this point and would show it.
    board.didReceiveSettingChange("KSomethingElseChanged");
    EXPECT_TRUE(board.wrongMoveAlert());
    board.didReceiveSettingChange(kSettingWrongMoveAlertChanged);
    EXPECT_FALSE(board.wrongMoveAlert());

    const TableRect rightCell = board.util().getFreeCellRect(2);
    setSetting(kSettingFreeCellIsRight, 0, kSettingFreeCellIsRightChanged);
    EXPECT_EQ(observer.geometryChanges, 1);
    // The foundations now stand where the cells were, with the same index from left to right.
    EXPECT_EQ(board.util().getStackCellRect(2), rightCell);

    // A fresh board reads the stored settings when it is made.
    BoardModel fresh(TableSize{1440, 2000}, &settings, nullptr);
    EXPECT_FALSE(fresh.singleClickEnabled());
    EXPECT_FALSE(fresh.wrongMoveAlert());
    EXPECT_TRUE(fresh.autoToStack());
    EXPECT_FALSE(fresh.util().freeCellIsRight());
}

// Lands every card the moment its move starts, as a table without animations would.
struct InstantPresentation final : BoardModelObserver {
    BoardModel* board = nullptr;
    // Holds the number of cards on all foundations at the moment each move started, in the order
    // of the moves.
    std::vector<int> stackCountsAtStart;
    void boardDidStartMove(const std::vector<Card*>& cards, MoveAnimation) override {
        // Counted before the cards land. Counting afterwards would include the moving card and
        // hide an overlap between two moves.
        int home = 0;
        for (int s = 0; s < 4; ++s) home += board->getCardNumAtStack(s);
        stackCountsAtStart.push_back(home);
        for (Card* card : cards) board->cardArrived(card);
    }
};

TEST_F(BoardGame, CardsLandedAtOnceStillMoveOneAtATimeAndWinOnce) {
    InstantPresentation instant;
    instant.board = &board;
    board.setObserver(&instant);
    Endgame layout(10);
    for (int s = 0; s < 4; ++s) {
        for (int r = 13; r >= 1; --r) layout[s].push_back(Card::createCardStrWith(CardSuit(s), CardRank(r)));
    }
    ASSERT_TRUE(load(layout).startedPlay());
    ASSERT_EQ(board.playMove(column(0, 12), cell(0)), PlayMoveResult::Started);
    // Nobody calls finishAllMoves() here. The whole chain has run by the time playMove() returns.
    EXPECT_FALSE(board.hasMoveInFlight());
    EXPECT_TRUE(board.isGameOver());
    EXPECT_EQ(delegate.gameOvers, std::vector<GameOverType>{GameOverWin});
    EXPECT_TRUE(board.inputEnabled());
    ASSERT_EQ(board.history().size(), 53u);
    // The player's move has to stay first in the history, even though the automatic moves ran
    // before the call that started it was over.
    EXPECT_EQ(board.history().front(), (MoveItem{column(0, 12), cell(0)}));
    EXPECT_EQ(delegate.moveCounts.back(), 53);
    ASSERT_EQ(instant.stackCountsAtStart.size(), 53u);
    // Each automatic move started only after the one before it had landed.
    for (size_t i = 1; i < instant.stackCountsAtStart.size(); ++i) {
        // Entry 0 belongs to the ace going to the cell. The first automatic move starts with
        // nothing home and the last one, i = 52, with 51 cards there. A lower number would mean
        // that a move began while another card was still travelling.
        EXPECT_EQ(instant.stackCountsAtStart[i], static_cast<int>(i - 1));
    }
}

TEST_F(BoardGame, ABoardWithoutDelegateOrObserverPlaysAlone) {
    BoardModel alone(TableSize{720, 1280}, nullptr, nullptr);
    Endgame layout(10);
    for (int s = 0; s < 4; ++s) {
        for (int r = 13; r >= 1; --r) layout[s].push_back(Card::createCardStrWith(CardSuit(s), CardRank(r)));
    }
    // With no settings to read, the board falls back on its defaults. Automatic moves are on among
    // them, or AS going to column 4 could not lead to a win.
    ASSERT_TRUE(alone.updateBoardWith(FeatureNormal, layout, layout, {}, false).startedPlay());
    ASSERT_EQ(alone.playMove(column(3, 12), column(4, 0)), PlayMoveResult::Started);
    alone.finishAllMoves();
    EXPECT_TRUE(alone.isGameOver());
}

}  // namespace
}  // namespace vorlane
