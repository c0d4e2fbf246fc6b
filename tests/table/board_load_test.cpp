/*
 * Loads starting layouts, whole, incomplete, malformed or fetched by number, and checks the
 * outcome together with what changed on the board. A layout is a list of rows: eight columns
 * first, then the free cells, then the foundations. Results are read back with
 * getEndgamesFromBoard for the present table and getOriginalEndgames for the start. A load that
 * starts play sets piles, history, move count and input together; an incomplete one fills the
 * piles without starting anything, and a rejected one empties them. Restart deals the stored start
 * again.
 */
#include "TableFixtures.h"

#include "table/EndgameFormat.h"

namespace vorlane {
namespace {

using testfx::layoutOf;
using testfx::orderedDeal;

class BoardLoad : public testfx::BoardTest {};

// Brings a deal to the ten rows the board writes: eight columns, then four marks each for empty
// cells and empty foundations. Without them a comparison with the written layout would fail, even
// for an equal table.
Endgame withEmptyCellRows(Endgame layout) {
    layout.resize(8);
    layout.push_back({"\n", "\n", "\n", "\n"});
    layout.push_back({"\n", "\n", "\n", "\n"});
    return layout;
}

TEST_F(BoardLoad, CompleteLayoutStartsPlayAndWritesBackTheSame) {
    const Endgame layout = withEmptyCellRows(orderedDeal());
    const auto result = load(layout);
    EXPECT_EQ(result.outcome, LoadOutcome::Started);
    EXPECT_TRUE(board.inputEnabled());
    EXPECT_FALSE(board.isGameOver());
    EXPECT_EQ(board.dealList().size(), 52u);
    EXPECT_EQ(delegate.moveCounts, std::vector<int>{0});
    EXPECT_EQ(observer.resets, 1);

    Endgame written;
    board.getEndgamesFromBoard(written);
    EXPECT_EQ(written, layout);
    Endgame original;
    board.getOriginalEndgames(original);
    EXPECT_EQ(original, layout);

    // Every card knows its place, and column positions count from the bottom card.
    EXPECT_EQ(card("AH")->place(), (TableLocation{TableLocationColumn, 0, 0}));
    // Column 0 holds AH to 7H, so the seventh card has position 6. The last column has six cards
    // and its KS position 5.
    EXPECT_EQ(card("7H")->place(), (TableLocation{TableLocationColumn, 0, 6}));
    EXPECT_EQ(card("KS")->place(), (TableLocation{TableLocationColumn, 7, 5}));
}

TEST_F(BoardLoad, PlacesCellsAndFoundationsFromTheirRows) {
    Endgame layout = orderedDeal();
    // Take AH..3H and 5C out of the columns; put them on a foundation and in a cell.
    layout[0].erase(layout[0].begin(), layout[0].begin() + 3);
    auto& clubs = layout[2];
    clubs.erase(std::find(clubs.begin(), clubs.end(), "5C"));
    // The \r stands for an empty cell as well, and the row may be short; written back it becomes
    // four entries with \n in the empty ones.
    layout.push_back({"\r", "5C"});
    // The 3H stands for the whole pile AH, 2H, 3H, which keeps the count at 52. It is put in the
    // third place, yet the suit decides: hearts is foundation 0, and it is written back first.
    layout.push_back({"\n", "\n", "3H"});
    ASSERT_EQ(load(layout).outcome, LoadOutcome::Started);
    EXPECT_EQ(board.getFreeCellCard(1)->code(), "5C");
    EXPECT_EQ(board.getFreeCellCard(1)->place(), (TableLocation{TableLocationFreeCell, 1, 1}));
    EXPECT_EQ(board.getFreeCellCard(0), nullptr);
    EXPECT_EQ(testfx::codes(board.stackCards(CardSuitHearts)), (std::vector<std::string>{"AH", "2H", "3H"}));
    EXPECT_EQ(card("2H")->place(), (TableLocation{TableLocationStack, 0, 1}));

    Endgame written;
    board.getEndgamesFromBoard(written);
    EXPECT_EQ(written[8], (std::vector<std::string>{"\n", "5C", "\n", "\n"}));
    EXPECT_EQ(written[9], (std::vector<std::string>{"3H", "\n", "\n", "\n"}));
}

TEST_F(BoardLoad, AnimatedLoadWaitsForTheDealToLand) {
    ASSERT_TRUE(load(orderedDeal(), true).startedPlay());
    EXPECT_FALSE(board.inputEnabled());
    board.didDealFinish();
    EXPECT_TRUE(board.inputEnabled());
}

TEST_F(BoardLoad, GivenHistoryIsKeptAndCounted) {
    // Neither move has been made in the layout loaded with it; the load takes the list as given,
    // and its length of two becomes the move count.
    const std::vector<MoveItem> history = {{testfx::column(2, 5), testfx::cell(0)},
                                           {testfx::column(1, 6), testfx::stack(3)}};
    const Endgame layout = orderedDeal();
    ASSERT_TRUE(board.updateBoardWith(FeatureLoadGame, layout, layout, history, false).startedPlay());
    EXPECT_EQ(board.history(), history);
    EXPECT_EQ(delegate.moveCounts, std::vector<int>{2});
    EXPECT_EQ(board.feature(), FeatureLoadGame);
}

TEST_F(BoardLoad, IncompleteLayoutPlacesCardsButStartsNothing) {
    ASSERT_TRUE(load(orderedDeal(), true).startedPlay());  // input now off until the deal lands
    Endgame layout = orderedDeal();
    layout[7].pop_back();
    // This load is not animated, so had it started play, input would be on again.
    const auto result = load(layout);
    EXPECT_EQ(result.outcome, LoadOutcome::Incomplete);
    EXPECT_EQ(board.dealList().size(), 51u);
    EXPECT_EQ(board.getCardNumAtColumn(7), 5);
    EXPECT_EQ(card("KS")->place().type, TableLocationNone);
    EXPECT_FALSE(board.inputEnabled());                  // flags as they were
    EXPECT_EQ(delegate.moveCounts, std::vector<int>{0});  // only the first load counted
}

TEST_F(BoardLoad, MalformedLayoutsLeaveTheTableEmpty) {
    Endgame duplicate = orderedDeal();
    duplicate[7].back() = "AH";
    Endgame extra = orderedDeal();
    extra.push_back({"AH"});
    Endgame badCode = orderedDeal();
    badCode[3][2] = "1C";
    Endgame tooLong = layoutOf({"KS QH JS TH 9S 8H 7S 6H 5S 4H 3S 2H AS KH QS JH TS 9H 8S 7H"});
    // In turn: 52 cards with AH twice, a 53rd card in the cell row, a rank that does not exist,
    // twenty different cards in one column, and seven rows where eight columns are needed.
    const Endgame cases[] = {duplicate, extra, badCode, tooLong, Endgame(7)};
    for (const auto& layout : cases) {
        ASSERT_TRUE(load(orderedDeal()).startedPlay());
        const auto result = load(layout);
        EXPECT_EQ(result.outcome, LoadOutcome::Rejected) << formatLayoutText(layout);
        EXPECT_FALSE(result.message.empty());
        EXPECT_TRUE(board.dealList().empty());
        for (int c = 0; c < kColumnCount; ++c) EXPECT_EQ(board.getCardNumAtColumn(c), 0);
        EXPECT_EQ(card("AH")->place().type, TableLocationNone);
    }
}

TEST_F(BoardLoad, NumberedDealComesFromTheDealSource) {
    EXPECT_EQ(board.updateBoardWith(FeatureWindowsFreeCell, 7, false).outcome, LoadOutcome::NoDeal);
    EXPECT_TRUE(delegate.moveCounts.empty());

    int asked = 0;
    board.setDealSource([&asked](int number) -> std::optional<Endgame> {
        asked = number;
        if (number < 1) return std::nullopt;
        return orderedDeal();
    });
    EXPECT_EQ(board.updateBoardWith(FeatureWindowsFreeCell, 0, false).outcome, LoadOutcome::NoDeal);
    ASSERT_TRUE(board.updateBoardWith(FeatureBrowse, 617, false).startedPlay());
    EXPECT_EQ(asked, 617);
    EXPECT_EQ(board.getDirection(), 3);
    Endgame original;
    board.getOriginalEndgames(original);
    // The source gave eight rows, but the stored start has ten, which matters because restart
    // refuses a start with the wrong number of rows.
    EXPECT_EQ(original, withEmptyCellRows(orderedDeal()));
}

TEST_F(BoardLoad, RestartDealsTheStartingLayoutAgain) {
    const Endgame start = withEmptyCellRows(orderedDeal());
    ASSERT_TRUE(load(start).startedPlay());
    ASSERT_EQ(board.playMove(testfx::column(0, 6), testfx::cell(0)), PlayMoveResult::Started);
    board.finishAllMoves();
    ASSERT_FALSE(board.history().empty());

    ASSERT_TRUE(board.restart().startedPlay());
    EXPECT_TRUE(board.history().empty());
    EXPECT_FALSE(board.inputEnabled());  // the deal animation runs
    Endgame written;
    board.getEndgamesFromBoard(written);
    EXPECT_EQ(written, start);
}

TEST_F(BoardLoad, RestartKeepsTheGameWhenTheStartCannotBeDealt) {
    Endgame damagedStart = withEmptyCellRows(orderedDeal());
    damagedStart[0][0] = "ZZ";
    const Endgame current = withEmptyCellRows(orderedDeal());
    // The load succeeds because the damaged start is not dealt here; the ZZ stops the game only at
    // restart.
    ASSERT_TRUE(board.updateBoardWith(FeatureLoadGame, damagedStart, current, {}, false).startedPlay());
    EXPECT_FALSE(board.restart().startedPlay());
    EXPECT_EQ(board.dealList().size(), 52u);
    EXPECT_TRUE(board.inputEnabled());

    // A start of the wrong number of rows is no start at all.
    board.updateBoardWith(FeatureNormal, orderedDeal(), current, {}, false);
    EXPECT_FALSE(board.restart().startedPlay());
    EXPECT_EQ(board.dealList().size(), 52u);
}

TEST_F(BoardLoad, LayingOutFillsThePilesAndNothingElse) {
    const std::vector<MoveItem> history = {{testfx::column(2, 5), testfx::cell(0)}};
    const Endgame layout = orderedDeal();
    ASSERT_TRUE(board.updateBoardWith(FeatureLoadGame, layout, layout, history, true).startedPlay());
    Endgame other = orderedDeal();
    std::swap(other[0], other[7]);
    // Started here says that the layout was complete, not that play began: input stays off from
    // the animated load, and the history and its count of one are kept.
    EXPECT_EQ(board.layOut(other).outcome, LoadOutcome::Started);
    EXPECT_EQ(board.getTopCardFromColumn(0)->code(), "KS");
    EXPECT_EQ(board.history(), history);
    EXPECT_FALSE(board.inputEnabled());
    EXPECT_EQ(delegate.moveCounts, std::vector<int>{1});
    Endgame original;
    board.getOriginalEndgames(original);
    EXPECT_EQ(original, layout);
}

}  // namespace
}  // namespace vorlane
