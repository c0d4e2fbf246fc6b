/*
 * Checks where picked-up cards may go: how many can move together, which place a tap chooses,
 * where a dropped rectangle lands and which places a drag highlights. The tests lay out a small
 * table, pick the cards at a location through the fixture and ask the board for an answer, which
 * by itself moves nothing. Many tables are far from a full deck, so those loads are not checked
 * for having started play. Tap tests depend on the order of their calls, because the board
 * remembers the choices it has already offered for a card.
 */
#include "FullTable.h"
#include "TableFixtures.h"

namespace vorlane {
namespace {

using testfx::cell;
using testfx::column;
using testfx::layoutOf;
using testfx::stack;

class BoardDestination : public testfx::BoardTest {
protected:
    // Asks for a destination without moving the card. Repeating the call is how the tests walk
    // through the cycle of choices.
    std::optional<TableLocation> tap(const TableLocation& from) {
        return board.getBestNewLocationForCurrentCards(pick(from));
    }
    // Moves what lies at `from` to `to` and lands it, as a finished tap would.
    void moveAndLand(const TableLocation& from, const TableLocation& to) {
        // Landing the cards before returning matters, because the next tap picks the card up at
        // its new place.
        ASSERT_TRUE(board.startPlayerMove(pick(from), from, to));
        board.finishAllMoves();
    }
    std::optional<TableLocation> drop(const TableLocation& from, const TableRect& area, bool& wrongStack,
                                      bool& wrongSuccessor) {
        // The two flags are set by the board but never cleared, so the caller has to give them a
        // starting value.
        return board.getLocationsCrossCurrentCards(pick(from), area, wrongStack, wrongSuccessor);
    }
};

// Tables of one card per non-empty column (no card fits another) and some full cells.
Endgame capacityTable(int emptyCells, int emptyColumns) {
    // All twelve cards are red, so none can be laid on another and the counts depend on nothing
    // but the empty places.
    const char* tops[] = {"KH", "KD", "QH", "QD", "JH", "JD", "TH", "TD"};
    const char* cells[] = {"9H", "9D", "8H", "8D"};
    // Entries 0 to 7 are the columns, 8 the free cells and 9 the foundations, which stay empty
    // here.
    Endgame layout(10);
    for (int c = emptyColumns; c < 8; ++c) layout[c] = {tops[c]};
    // A "\n" entry stands for an empty cell. Full cells come first, so with emptyCells = 1 cells 0
    // to 2 hold cards and cell 3 is free.
    for (int k = 0; k < 4; ++k) layout[8].push_back(k < 4 - emptyCells ? cells[k] : "\n");
    return layout;
}

TEST_F(BoardDestination, CapacityCountsFreeCellsAndEmptyColumns) {
    struct Case {
        int emptyCells;
        int emptyColumns;
        int ontoCard;
        int intoEmptyColumn;
    };
    // Onto a card the limit is (empty cells + 1) doubled for each empty column, so two cells and
    // two columns give 3 * 4 = 12. A move into an empty column cannot use that column as a
    // stopover, which leaves 3 * 2 = 6. With no empty column both answers are the same, as in the
    // first and third rows. The bare table checks the extreme, 5 * 256 = 1280.
    const Case cases[] = {
        {4, 0, 5, 5}, {2, 2, 12, 6}, {0, 0, 1, 1}, {0, 1, 2, 1}, {1, 3, 16, 8}, {4, 8, 1280, 640},
    };
    for (const auto& c : cases) {
        load(capacityTable(c.emptyCells, c.emptyColumns));
        EXPECT_EQ(board.getMaxMoveCardNumPerTime(false), c.ontoCard) << c.emptyCells << " cells, " << c.emptyColumns;
        EXPECT_EQ(board.getMaxMoveCardNumPerTime(true), c.intoEmptyColumn) << c.emptyCells << " cells, " << c.emptyColumns;
    }
    // Position 0 in a column is what marks a move into an empty one. A cell never counts, even at
    // its first place.
    EXPECT_TRUE(BoardModel::isLocAsEmptyColumn(column(3, 0)));
    EXPECT_FALSE(BoardModel::isLocAsEmptyColumn(column(3, 1)));
    EXPECT_FALSE(BoardModel::isLocAsEmptyColumn(cell(0)));
}

TEST_F(BoardDestination, PickingUpTakesOnlyUnbrokenRunsToTheTop) {
    // Incomplete is the expected outcome for so few cards. The table is laid out all the same, as
    // the picks below show.
    ASSERT_TRUE(load(layoutOf({"KS QH 5C 4C", "KD QC JH", "", "", "", "", "", "", "7D -- -- --", "-- 3C -- --"})).outcome ==
                LoadOutcome::Incomplete);
    struct Case {
        TableLocation place;
        std::vector<std::string> picked;
    };
    // A pick has to reach from the given card to the top of its column in falling ranks and
    // alternating colours, so KD QC JH comes up whole. Cells and foundations give one card. Empty
    // places and locations outside the table give an empty list instead of failing.
    const Case cases[] = {
        {column(0, 3), {"4C"}},
        {column(0, 2), {}},  // two clubs are no pair
        {column(0, 0), {}},
        {column(0, 4), {}},
        {column(0, -1), {}},
        {column(1, 0), {"KD", "QC", "JH"}},
        {column(1, 1), {"QC", "JH"}},
        {column(2, 0), {}},
        {column(8, 0), {}},
        {cell(0), {"7D"}},
        {cell(1), {}},
        {cell(4), {}},
        {stack(1), {"3C"}},
        {stack(5), {}},
        {TableLocation::create(), {}},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(testfx::codes(pick(c.place)), c.picked) << c.place.type << "," << c.place.index << "," << c.place.position;
    }
}

TEST_F(BoardDestination, TapSendsALoneAceHomeBeforeAFreeCell) {
    // Four cells and seven columns are empty as well, so the foundation has to win over both.
    load(layoutOf({"AH"}));
    EXPECT_EQ(tap(column(0, 0)), stack(CardSuitHearts));
}

TEST_F(BoardDestination, TapPrefersTheFoundationOverColumns) {
    // The 2H would also fit on the 3S in column 1. With the ace already home, the foundation is
    // the better choice and stays the answer when asked again.
    load(layoutOf({"2H", "3S", "KD", "KC", "QD", "QC", "JD", "JC", "-- -- -- --", "AH -- -- --"}));
    EXPECT_EQ(tap(column(0, 0)), stack(CardSuitHearts));
    EXPECT_EQ(tap(column(0, 0)), stack(CardSuitHearts));  // no cycling away from it
}

TEST_F(BoardDestination, RepeatedTapsCycleThroughTheChoicesAndBack) {
    // 7H on a black eight in column 4; the other black eight tops column 2; free cell 0 is the
    // only empty cell; no column is empty.
    load(layoutOf({"KD", "KH", "8C", "QD", "8S 7H", "JD", "TD", "9D", "-- 2D 3D 4D"}));
    const auto first = tap(column(4, 1));
    ASSERT_EQ(first, column(2, 1));
    // Position 1 is the slot above the 8C, where the card would come to lie.
    EXPECT_EQ(first->position, 1);
    moveAndLand(column(4, 1), *first);

    // The 7H now lies on the 8C, and the 8S it left would take it back. The cell still comes next,
    // because the cycle carries on from the last answer instead of starting over after each move.
    const auto second = tap(column(2, 1));
    ASSERT_EQ(second, cell(0));
    moveAndLand(column(2, 1), *second);

    const auto third = tap(cell(0));
    ASSERT_TRUE(third.has_value());
    EXPECT_EQ(*third, column(4, 1));
    moveAndLand(cell(0), *third);

    EXPECT_EQ(tap(column(4, 1)), column(2, 1));
}

TEST_F(BoardDestination, TapsOnACardThatStaysPutKeepCycling) {
    // As when every tap's move is refused: the answers still go round the same choices.
    load(layoutOf({"KD", "KH", "8C", "QD", "8S 7H", "JD", "TD", "9D", "-- 2D 3D 4D"}));
    // The card's own place is part of the round. Ten taps go through the three choices three
    // times, and the tenth, with i = 9, is back at column 2.
    const TableLocation expected[] = {column(2, 1), cell(0), column(4, 1)};
    for (int i = 0; i < 10; ++i) EXPECT_EQ(tap(column(4, 1)), expected[i % 3]) << "tap " << i;
}

TEST_F(BoardDestination, ANewCardOrChangedChoicesRestartTheCycle) {
    // The 8D already lies on the only black nine in sight, so the single empty cell is all that is
    // left for it. That gives the card in column 7 exactly one choice.
    load(layoutOf({"KD", "KH", "8C", "QD", "8S 7H", "JD", "TD", "9C 8D", "-- 2D 3D 4D"}));
    ASSERT_EQ(tap(column(4, 1)), column(2, 1));
    // A tap on another card with a single choice empties the cycle.
    EXPECT_EQ(tap(column(7, 1)), cell(0));
    // Back on the seven, the cycle starts again from its best choice.
    EXPECT_EQ(tap(column(4, 1)), column(2, 1));
    EXPECT_EQ(tap(column(4, 1)), cell(0));
}

TEST_F(BoardDestination, RunTooLongForTheOnlyFittingColumnIsRefusedWithAnAlert) {
    // Capacity 2 (one empty cell, no empty column); the run 9S 8H 7C fits only on TD.
    const Endgame layout =
        layoutOf({"9S 8H 7C", "TD", "KH", "KD", "QH", "QD", "JH", "JD", "-- 2D 3D 4D"});
    // Both passes expect the same refusal, and the setting decides only whether the player is
    // told. Alerts are cleared and the table is loaded again, so that nothing carries over from
    // the first pass.
    for (int alertOn : {1, 0}) {
        setSetting(kSettingWrongMoveAlert, alertOn, kSettingWrongMoveAlertChanged);
        observer.alerts.clear();
        load(layout);
        ASSERT_EQ(board.getMaxMoveCardNumPerTime(false), 2);
        EXPECT_EQ(tap(column(0, 0)), std::nullopt);
        if (alertOn) {
            ASSERT_EQ(observer.alerts.size(), 1u);
            EXPECT_EQ(observer.alerts[0].alert, WrongMoveAlert::NoMoreEmpty);
            // The alert carries the length of the run that was refused, not the two cards that
            // could have moved.
            EXPECT_EQ(observer.alerts[0].cards, 3);
        } else {
            EXPECT_TRUE(observer.alerts.empty());
        }
    }
    EXPECT_STREQ(wrongMoveAlertKey(WrongMoveAlert::NoMoreEmpty), "ALERT_NO_MORE_EMPTY");
}

TEST_F(BoardDestination, RunWithNowhereToGoIsRefusedSilently) {
    // Differs from the table above only in having KC instead of TD. No column would take the 9S
    // however much room there was, so there is no shortage to warn about.
    load(layoutOf({"9S 8H 7C", "KC", "KH", "KD", "QH", "QD", "JH", "JD", "-- 2D 3D 4D"}));
    EXPECT_EQ(tap(column(0, 0)), std::nullopt);
    EXPECT_TRUE(observer.alerts.empty());
}

TEST_F(BoardDestination, RunGoesToAnEmptyColumnWhenItFits) {
    // No red ten is in sight, so the empty column is the only place for the run.
    load(layoutOf({"9S 8H", "", "KH", "KD", "QH", "QD", "JH", "JD", "-- 2D 3D 4D"}));
    // Capacity into the empty column: (1 + 1) * 2^0 = 2.
    EXPECT_EQ(tap(column(0, 0)), column(1, 0));
}

TEST_F(BoardDestination, DropOnItsOwnFoundationWhenNotNextWarnsAndStillTakesTheColumn) {
    load(layoutOf({"", "KC", "KD", "5H", "QD", "QC", "JD", "JC"}));
    const BoardUtil& util = board.util();
    // Straddles the hearts foundation and column 0's first slot.
    TableRect area = util.getColumnFirstRect(0);
    // y grows upwards, so this lifts the rectangle off the column towards the foundations. On a
    // board at unit 1 the gap between the two rows is 40, so half a card plus 20 makes it overlap
    // both by the same height.
    area.y += util.cardHeight() / 2 + 20;
    ASSERT_TRUE(area.overlaps(util.getStackCellRect(CardSuitHearts)));
    bool wrongStack = false;
    bool wrongSuccessor = false;
    // The refused foundation raises its flag but does not end the search. The 5H still lands in
    // the empty column that the rectangle also touches.
    EXPECT_EQ(drop(column(3, 0), area, wrongStack, wrongSuccessor), column(0, 0));
    EXPECT_TRUE(wrongStack);
    EXPECT_FALSE(wrongSuccessor);
}

TEST_F(BoardDestination, DropChoices) {
    load(layoutOf({"AH", "", "", "KS", "KC QD", "9C", "6H", "JC", "-- 8D -- --"}));
    const BoardUtil& util = board.util();
    struct Case {
        const char* name;
        TableLocation from;
        TableRect area;
        std::optional<TableLocation> expected;
        bool wrongStack;
        bool wrongSuccessor;
    };
    // Halfway between two neighbouring columns, a card overlaps both by the same width. On a board
    // at unit 1 columns stand 177 apart and cards are 171 wide, which gives 82.5 on either side.
    const float midway = util.getColumnFirstRect(1).x + (util.getColumnFirstRect(2).x - util.getColumnFirstRect(1).x) / 2;
    TableRect between = util.getColumnFirstRect(1);
    between.x = midway;
    TableRect nearer2 = between;
    // Ten to the right breaks the tie in favour of column 2. At unit 1 the overlaps become 72.5
    // and 92.5.
    nearer2.x += 10;
    // A flag goes up only where the rules turn the card down: the 8D on diamonds still waiting for
    // their ace, or the QD on the 9C. Dropping a card back on its own column, on an occupied cell
    // or on bare table is refused without a flag, and so is a run over a cell.
    const Case cases[] = {
        {"ace onto its foundation", column(0, 0), util.getStackCellRect(CardSuitHearts), stack(CardSuitHearts), false, false},
        {"onto an accepting column", column(4, 1), util.getColumnRect(3, 1), column(3, 1), false, false},
        {"onto a refusing column", column(4, 1), util.getColumnRect(5, 1), std::nullopt, false, true},
        {"onto its own column", column(4, 1), util.getColumnRect(4, 2), std::nullopt, false, false},
        {"onto nothing", column(4, 1), TableRect{0, 0, 10, 10}, std::nullopt, false, false},
        {"onto an empty cell", column(6, 0), util.getFreeCellRect(2), cell(2), false, false},
        {"onto an occupied cell", column(6, 0), util.getFreeCellRect(1), std::nullopt, false, false},
        {"cell card onto its own foundation", cell(1), util.getStackCellRect(CardSuitDiamonds), std::nullopt, true, false},
        {"run onto a cell", column(4, 0), util.getFreeCellRect(2), std::nullopt, false, false},
        {"run onto an empty column", column(4, 0), util.getColumnFirstRect(2), column(2, 0), false, false},
        {"equally near two columns: the earlier", column(6, 0), between, column(1, 0), false, false},
        {"nearer the second column", column(6, 0), nearer2, column(2, 0), false, false},
    };
    for (const auto& c : cases) {
        // Reset for every case, because a flag raised by one drop would otherwise still be up in
        // the next.
        bool wrongStack = false;
        bool wrongSuccessor = false;
        EXPECT_EQ(drop(c.from, c.area, wrongStack, wrongSuccessor), c.expected) << c.name;
        EXPECT_EQ(wrongStack, c.wrongStack) << c.name;
        EXPECT_EQ(wrongSuccessor, c.wrongSuccessor) << c.name;
    }
}

TEST_F(BoardDestination, DropFlagsAreOnlyEverSet) {
    load(layoutOf({"AH", "KC"}));
    // Both flags start raised and the drop succeeds. They must come back raised, so a caller can
    // gather warnings over several calls.
    bool wrongStack = true;
    bool wrongSuccessor = true;
    EXPECT_EQ(drop(column(0, 0), board.util().getStackCellRect(0), wrongStack, wrongSuccessor), stack(0));
    EXPECT_TRUE(wrongStack);
    EXPECT_TRUE(wrongSuccessor);
}

TEST_F(BoardDestination, PointsFindCellsFoundationsAndTheTopmostCardUnderThem) {
    load(layoutOf({"KS QH JC", "", "9D"}));
    const BoardUtil& util = board.util();
    // y grows upwards and later cards lie lower and in front. Slot 2 therefore covers the lower
    // part of slot 1, and only a strip at the upper edge of slot 1 stays visible.
    const TableRect slot1 = util.getColumnRect(0, 1);
    const TableRect slot2 = util.getColumnRect(0, 2);
    struct Case {
        const char* name;
        TablePoint point;
        std::optional<TableLocation> expected;
    };
    // Free cells and foundations answer even while empty, as both do here. An empty column gives
    // nothing, since in columns a point has to hit a card.
    const Case cases[] = {
        {"free cell", util.getFreeCellRect(2).center(), cell(2)},
        {"foundation", util.getStackCellRect(1).center(), stack(1)},
        {"overlap of two cards: the upper one", {slot2.x + 5, slot2.maxY() - 5}, column(0, 2)},
        {"visible strip of a covered card", {slot1.x + 5, slot1.maxY() - 5}, column(0, 1)},
        {"below the top card", {slot2.x + 5, slot2.y - 5}, std::nullopt},
        {"empty column", util.getColumnFirstRect(1).center(), std::nullopt},
        {"gap between columns", {util.getColumnFirstRect(0).maxX() + 2, slot1.center().y}, std::nullopt},
    };
    for (const auto& c : cases) EXPECT_EQ(board.getLocationFromPos(c.point), c.expected) << c.name;
}

TEST_F(BoardDestination, DraggedAreaCoversTheRunMovedByTheFinger) {
    load(layoutOf({"KS QH JC"}));
    const BoardUtil& util = board.util();
    // The run is QH and JC. A dy of -50 moves it down the table.
    const TableRect area = board.getDraggedArea(pick(column(0, 1)), 100, -50);
    const TableRect bottom = util.getColumnRect(0, 2).offsetBy(100, -50);
    const TableRect top = util.getColumnRect(0, 1).offsetBy(100, -50);
    EXPECT_FLOAT_EQ(area.x, top.x);
    // The area takes its lower edge from the last card and its upper edge from the first, so it
    // spans the whole run and not just the card under the finger.
    EXPECT_FLOAT_EQ(area.y, bottom.y);
    EXPECT_FLOAT_EQ(area.maxY(), top.maxY());
    EXPECT_FLOAT_EQ(area.width, util.cardWidth());
    // With no cards the answer is an empty rectangle at the origin, not one shifted by the drag.
    EXPECT_EQ(board.getDraggedArea({}, 1, 1), TableRect{});
}

}  // namespace
}  // namespace vorlane

namespace vorlane::testfx {
namespace {

class DropTargetTest : public BoardTest {
protected:
    // The starting place goes in along with the cards, and it does not come back among the
    // targets. The jack from cell 0 is offered cells 1 to 3.
    std::vector<TableLocation> targets(const TableLocation& from) { return board.getDropTargets(pick(from), from); }
};

TEST_F(DropTargetTest, ADragHighlightsEveryPlaceTheRulesAndCapacityAllow) {
    // Tops: 9H 8S 7D on column 0, TC, 5C, 6D, AH, KD, QS, and column 7 empty; cell 0 taken.
    ASSERT_TRUE(load(fullTable({"9H 8S 7D", "TC", "5C", "6D", "AH", "KD", "QS", ""}, "JH -- -- --")).startedPlay());
    struct Case {
        const char* what;
        TableLocation from;
        std::vector<TableLocation> expected;
    };
    // The lists are compared in order: foundation, cells, then columns from left to right. With
    // three empty cells and one empty column, (3 + 1) * 2 = 8 cards may go onto a card and 4 into
    // the empty column, so the run of three fits both ways.
    const Case cases[] = {
        {"an ace: its foundation, the free cells, the empty column",
         topOf(board, 4),
         {stack(CardSuitHearts), cell(1), cell(2), cell(3), column(7, 0)}},
        {"the 5C: onto the 6D as well", topOf(board, 2), {cell(1), cell(2), cell(3), slotAbove(board, 3), column(7, 0)}},
        {"a run of three: onto the TC or the empty column, never a cell",
         column(0, board.getCardNumAtColumn(0) - 3),
         {slotAbove(board, 1), column(7, 0)}},
        {"the jack in a cell: onto the QS, another cell, the empty column",
         cell(0),
         {cell(1), cell(2), cell(3), slotAbove(board, 6), column(7, 0)}},
    };
    for (const auto& c : cases) EXPECT_EQ(targets(c.from), c.expected) << c.what;
}

TEST_F(DropTargetTest, ADoubleClickTargetIsTheFoundationOfASingleCardThatIsNextThere) {
    ASSERT_TRUE(load(fullTable({"9H 8S 7D", "TC", "5C", "6D", "AH", "KD", "QS", ""})).startedPlay());
    EXPECT_EQ(board.getFoundationTarget(pick(topOf(board, 4))), std::optional(stack(CardSuitHearts)));
    EXPECT_EQ(board.getFoundationTarget(pick(topOf(board, 2))), std::nullopt) << "the 5C waits for the clubs";
    // Three cards are picked here. A run has no foundation target, as cards go home one at a time.
    EXPECT_EQ(board.getFoundationTarget(pick(column(0, board.getCardNumAtColumn(0) - 3))), std::nullopt);
}

}  // namespace
}  // namespace vorlane::testfx
