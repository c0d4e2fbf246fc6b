/*
 * Drives a board through card moves and checks what each stage leaves behind. A test loads a
 * layout from text, starts a move with moveCardToTargetPos or playMove, lands it with cardArrived,
 * finishMove or finishAllMoves, then reads the piles, the history and the calls noted by the
 * observer and the delegate. playMove checks the rules and records the move, while
 * moveCardToTargetPos leaves the history alone. A landing can itself start a move to a foundation,
 * so one player move may need several finishMove calls before the table is at rest.
 */
#include "TableFixtures.h"

namespace vorlane {
namespace {

using testfx::cell;
using testfx::codes;
using testfx::column;
using testfx::layoutOf;
using testfx::stack;

class BoardMove : public testfx::BoardTest {};

TEST_F(BoardMove, PilesChangeOnlyWhenTheLastCardArrives) {
    load(layoutOf({"KS QH JC", "", "KD"}));
    // Picking up at position 1 takes that card and the cards above it, lowest first, so the run is
    // QH then JC.
    const auto run = pick(column(0, 1));
    ASSERT_EQ(codes(run), (std::vector<std::string>{"QH", "JC"}));
    ASSERT_TRUE(board.moveCardToTargetPos(run, column(1, 0), MoveAnimation::MoveCardToTarget));
    EXPECT_EQ(observer.started, std::vector<MoveAnimation>{MoveAnimation::MoveCardToTarget});
    // The target place is set at the start for each card of the run: the first takes the slot
    // asked for and the next one the slot above it.
    EXPECT_EQ(card("QH")->targetPlace(), column(1, 0));
    EXPECT_EQ(card("JC")->targetPlace(), column(1, 1));
    EXPECT_EQ(board.getCardNumAtColumn(0), 3);  // still where they were

    board.cardArrived(card("JC"));
    board.cardArrived(card("JC"));  // a repeated arrival counts once
    EXPECT_EQ(board.getCardNumAtColumn(0), 2);
    EXPECT_EQ(board.getCardNumAtColumn(1), 0);
    EXPECT_TRUE(board.hasMoveInFlight());

    board.cardArrived(card("QH"));
    EXPECT_FALSE(board.hasMoveInFlight());
    EXPECT_EQ(codes(board.columnCards(0)), std::vector<std::string>{"KS"});
    EXPECT_EQ(codes(board.columnCards(1)), (std::vector<std::string>{"QH", "JC"}));
    EXPECT_EQ(card("QH")->place(), column(1, 0));
    EXPECT_EQ(card("JC")->place(), column(1, 1));
    EXPECT_EQ(observer.finished, std::vector<MoveAnimation>{MoveAnimation::MoveCardToTarget});
    EXPECT_TRUE(board.history().empty());  // starting a move does not record it
}

TEST_F(BoardMove, RefusedMovesLeaveEverythingAsItWas) {
    // The first eight entries are the columns and the ninth is the row of free cells, so the empty
    // strings are needed to bring 7D into cell 0.
    load(layoutOf({"KS QH JC", "", "KD", "", "", "", "", "", "7D -- -- --"}));
    const std::vector<Card*> jack = pick(column(0, 2));
    const std::vector<Card*> run = pick(column(0, 1));
    struct Case {
        const char* name;
        std::vector<Card*> cards;
        TableLocation target;
    };
    // Each case has one reason to be refused. The clubs foundation is empty and waits for an ace,
    // so JC is not next there, and columns run from 0 to 7, which puts column 8 off the table.
    const Case cases[] = {
        {"no cards", {}, column(1, 0)},
        {"a null card", {nullptr}, column(1, 0)},
        {"a run to a free cell", run, cell(1)},
        {"a run to a foundation", run, stack(CardSuitHearts)},
        {"an occupied free cell", jack, cell(0)},
        {"another suit's foundation", jack, stack(CardSuitHearts)},
        {"not next for its foundation", jack, stack(CardSuitClubs)},
        {"a column off the table", jack, column(8, 0)},
        {"no place", jack, TableLocation::create()},
        {"a card not on the table", {card("AS")}, column(1, 0)},
        {"a card twice", {card("JC"), card("JC")}, column(1, 0)},
    };
    // The table is not loaded again between cases, so a refused move that left a trace would show
    // in the comparison at the end.
    const std::string before = layoutText();
    for (const auto& c : cases) {
        EXPECT_FALSE(board.moveCardToTargetPos(c.cards, c.target, MoveAnimation::MoveCardToTarget)) << c.name;
        EXPECT_FALSE(board.hasMoveInFlight()) << c.name;
    }
    // The same jack can still move after the refusals, so they have not locked the board. With it
    // in flight, KD is refused even though column 1 is empty.
    ASSERT_TRUE(board.moveCardToTargetPos(jack, cell(1), MoveAnimation::MoveCardToTarget));
    EXPECT_FALSE(board.moveCardToTargetPos(pick(column(2, 0)), column(1, 0), MoveAnimation::MoveCardToTarget))
        << "a second move while one travels";
    // The jack has not landed yet, so the text still shows it in column 0, and the refused second
    // move has not reached the observer either.
    EXPECT_EQ(layoutText(), before);
    EXPECT_TRUE(observer.started.size() == 1);
}

TEST_F(BoardMove, PlayMoveChecksTheRules) {
    // One free cell (cell 3) and one empty column (column 1) are open here, and these decide how
    // many cards can move at once.
    const Endgame layout = layoutOf({"KS QH JC", "", "KD", "5C 4C", "9H", "TS", "3S", "2H", "7D 6D 5D --", "AH -- -- --"});
    struct Case {
        const char* name;
        TableLocation from;
        TableLocation to;
        PlayMoveResult result;
    };
    // A move into the empty column cannot use that column as a helper, so the one free cell lets
    // two cards travel: QH JC start, while KS QH JC are one too many. 5C 4C are both black and so
    // form no run. 9H may go onto TS at position 1, the next slot of column 5, but not at position
    // 3.
    const Case cases[] = {
        {"king run into an empty column", column(0, 0), column(1, 0), PlayMoveResult::OverCapacity},
        {"pair into an empty column", column(0, 1), column(1, 0), PlayMoveResult::Started},
        {"jack onto a king", column(0, 2), column(2, 1), PlayMoveResult::IllegalTarget},
        {"broken run", column(3, 0), column(4, 1), PlayMoveResult::NothingPickedUp},
        {"empty column", column(1, 0), column(4, 1), PlayMoveResult::NothingPickedUp},
        {"from a foundation", stack(CardSuitHearts), column(6, 1), PlayMoveResult::NothingPickedUp},
        {"two of hearts home", column(7, 0), stack(CardSuitHearts), PlayMoveResult::Started},
        {"to the wrong foundation", column(7, 0), stack(CardSuitSpades), PlayMoveResult::IllegalTarget},
        {"not next for the foundation", column(6, 0), stack(CardSuitSpades), PlayMoveResult::IllegalTarget},
        {"to the free cell", column(6, 0), cell(3), PlayMoveResult::Started},
        {"to an occupied free cell", column(6, 0), cell(0), PlayMoveResult::IllegalTarget},
        {"onto its own column", column(4, 0), column(4, 1), PlayMoveResult::IllegalTarget},
        {"to a column slot that is not the next", column(4, 0), column(5, 3), PlayMoveResult::IllegalTarget},
        {"nine of hearts onto the ten of spades", column(4, 0), column(5, 1), PlayMoveResult::Started},
        {"a card onto a free cell card", column(6, 0), cell(2), PlayMoveResult::IllegalTarget},
        {"a free-cell card to a column", cell(2), column(1, 0), PlayMoveResult::Started},
        {"a column off the table", column(6, 0), column(9, 0), PlayMoveResult::IllegalTarget},
    };
    for (const auto& c : cases) {
        // Started cases change the table, so each case begins from a fresh load.
        load(layout);
        const std::string before = layoutText();
        EXPECT_EQ(board.playMove(c.from, c.to), c.result) << c.name;
        if (c.result == PlayMoveResult::Started) {
            // Input stays off while cards travel, and a repeated call is answered with
            // InputDisabled before its places are judged.
            EXPECT_FALSE(board.inputEnabled()) << c.name;
            EXPECT_EQ(board.playMove(c.from, c.to), PlayMoveResult::InputDisabled) << c.name;
            board.finishAllMoves();
            EXPECT_TRUE(board.inputEnabled()) << c.name;
            ASSERT_FALSE(board.history().empty()) << c.name;
            // The first entry is compared and not the whole history, because automatic moves can
            // follow the player's. With AH on its foundation, for example, 2H may go home after
            // the pair has landed.
            EXPECT_EQ(board.history().front(), (MoveItem{c.from, c.to})) << c.name;
        } else {
            EXPECT_EQ(layoutText(), before) << c.name;
            EXPECT_TRUE(board.inputEnabled()) << c.name;
        }
    }
}

TEST_F(BoardMove, PlayerMoveIsRecordedAndCounted) {
    load(layoutOf({"KS QH", "KD", "5C"}));
    ASSERT_EQ(board.playMove(column(0, 1), cell(2)), PlayMoveResult::Started);
    // playMove records and counts the move as it starts, so both are checked while QH is still
    // travelling.
    EXPECT_EQ(board.history(), (std::vector<MoveItem>{{column(0, 1), cell(2)}}));
    EXPECT_EQ(delegate.moveCounts, std::vector<int>{1});
    board.finishAllMoves();
    EXPECT_EQ(board.getFreeCellCard(2)->code(), "QH");
    EXPECT_EQ(card("QH")->place(), cell(2));
}

TEST_F(BoardMove, SafeCardsGoHomeByThemselves) {
    struct Case {
        const char* foundations;
        bool fiveOfClubsGoesHome;
    };
    // A card may go home by itself when it is next for its foundation and both foundations of the
    // other colour are at most one rank behind it. For 5C that means hearts and diamonds at 4 or
    // more: 3D is too low, since 4D may still need a black five to rest on. The spades do not
    // matter, as the 6S case shows.
    const Case cases[] = {
        {"4H 4C 4D --", true},
        {"4H 4C 3D --", false},
        {"-- 4C 4D 6S", false},
        {"6H 4C 9D --", true},
        {"-- 3C -- --", false},  // not next for its foundation
    };
    for (const auto& c : cases) {
        load(layoutOf({"5C", "", "", "", "", "", "", "", "-- -- -- --", c.foundations}));
        EXPECT_EQ(board.canAutoMoveCard(*card("5C")), c.fiveOfClubsGoesHome) << c.foundations;
    }
    // Aces and twos are always safe; red cards look at the black foundations.
    load(layoutOf({"AD 3H 2C", "", "", "", "", "", "", "", "-- -- -- --", "2H AC -- --"}));
    // AD lies under two cards and still passes, so canAutoMoveCard compares the card with the
    // foundations and does not ask whether it is free to move.
    EXPECT_TRUE(board.canAutoMoveCard(*card("AD")));
    EXPECT_TRUE(board.canAutoMoveCard(*card("2C")));
    EXPECT_FALSE(board.canAutoMoveCard(*card("3H")));  // spades still at 0
}

TEST_F(BoardMove, AutomaticMovesRunOneCardAtATimeAfterAPlayerMove) {
    load(layoutOf({"KS AH 2H", "KD", "", "", "", "", "", "", "-- -- -- --", "-- AC -- --"}));
    // Taking 2H to the cell uncovers AH. 2H cannot go home before the ace, so the order of the two
    // automatic moves is fixed.
    ASSERT_EQ(board.playMove(column(0, 2), cell(0)), PlayMoveResult::Started);
    board.finishMove();  // the player's card lands; the ace starts for home
    ASSERT_TRUE(board.hasMoveInFlight());
    EXPECT_EQ(codes(board.movingCards()), std::vector<std::string>{"AH"});
    EXPECT_FALSE(board.inputEnabled());
    board.finishMove();  // the ace lands; the two follows from the free cell
    EXPECT_EQ(codes(board.movingCards()), std::vector<std::string>{"2H"});
    board.finishMove();
    EXPECT_FALSE(board.hasMoveInFlight());
    EXPECT_TRUE(board.inputEnabled());
    EXPECT_EQ(codes(board.stackCards(CardSuitHearts)), (std::vector<std::string>{"AH", "2H"}));
    // Each automatic move gets its own history entry and its own count, with the place the card
    // really left: AH from column 0, 2H from cell 0. Undo can then take them back one by one.
    EXPECT_EQ(board.history(), (std::vector<MoveItem>{{column(0, 2), cell(0)},
                                                      {column(0, 1), stack(CardSuitHearts)},
                                                      {cell(0), stack(CardSuitHearts)}}));
    EXPECT_EQ(delegate.moveCounts, (std::vector<int>{1, 2, 3}));
    EXPECT_EQ(observer.started, (std::vector<MoveAnimation>{MoveAnimation::MoveCardToTarget,
                                                            MoveAnimation::AutoMoveToStack,
                                                            MoveAnimation::AutoMoveToStack}));
}

TEST_F(BoardMove, NoAutomaticMovesWhenTheSettingIsOff) {
    // The second argument is the stored value and the third names the change, which the board has
    // to take in before autoToStack() answers false.
    setSetting(kSettingAutoToStack, 0, kSettingAutoToStackChanged);
    EXPECT_FALSE(board.autoToStack());
    load(layoutOf({"KS AH 2H", "KD"}));
    ASSERT_EQ(board.playMove(column(0, 2), cell(0)), PlayMoveResult::Started);
    board.finishAllMoves();
    EXPECT_EQ(board.getCardNumAtStack(CardSuitHearts), 0);
    // AH now lies open and is next for its foundation, so the setting is what holds it back, even
    // when the automatic move is asked for directly.
    EXPECT_FALSE(board.autoMoveCardToStackIfNeeded());
    EXPECT_EQ(board.history().size(), 1u);
    EXPECT_TRUE(board.inputEnabled());

    setSetting(kSettingAutoToStack, 1, kSettingAutoToStackChanged);
    // With the setting on again the same call starts the ace at once, without a player move before
    // it.
    EXPECT_TRUE(board.autoMoveCardToStackIfNeeded());
}

TEST_F(BoardMove, UndoKindMovesLandWithoutAutomaticMoves) {
    load(layoutOf({"KS 2H", "AH"}));
    // Input is switched off by hand before each move, so its state after the landing shows what
    // that kind of move does: an undo turns it on again, a browse step leaves it off.
    board.setInputEnabled(false);
    ASSERT_TRUE(board.moveCardToTargetPos(pick(column(0, 1)), cell(0), MoveAnimation::UndoMoveCard));
    board.finishAllMoves();
    // AH was open all along. Sending it home after an undo would add a move to the one just taken
    // back.
    EXPECT_EQ(board.getCardNumAtStack(CardSuitHearts), 0);  // the ace stays out
    EXPECT_TRUE(board.inputEnabled());

    board.setInputEnabled(false);
    ASSERT_TRUE(board.moveCardToTargetPos(pick(cell(0)), column(0, 1), MoveAnimation::BrowseNextMove));
    board.finishAllMoves();
    EXPECT_FALSE(board.inputEnabled());  // a browse step touches nothing but the piles
    EXPECT_EQ(card("2H")->place(), column(0, 1));
}

TEST_F(BoardMove, ColumnPlacesStayTrueWhenAStoredMoveNamesAnotherSlot) {
    load(layoutOf({"KS", "KD QC", "", "", "", "", "", "", "JH -- -- --"}));
    // A damaged history could name a slot high above the top card.
    ASSERT_TRUE(board.moveCardToTargetPos(pick(cell(0)), column(1, 9), MoveAnimation::UndoMoveCard));
    board.finishAllMoves();
    // The card's own place must match its index in the pile, since later moves use that place to
    // pick it up.
    EXPECT_EQ(card("JH")->place(), column(1, 2));
    EXPECT_EQ(codes(pick(column(1, 2))), std::vector<std::string>{"JH"});
}

}  // namespace
}  // namespace vorlane
