// The check a stored history passes before undo may walk it: real games pass it, histories
// that take back moves no one could have made do not.

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "TableFixtures.h"
#include "table/HistoryCheck.h"

namespace vorlane::testfx {
namespace {

// A layout that cannot be read fails the running test but does not stop it. ASSERT_TRUE would not
// compile here, because the function returns a value.
LayoutContents contentsOf(const Endgame& layout) {
    const LayoutReadResult read = readEndgame(layout);
    EXPECT_TRUE(read.ok()) << read.message;
    return read.contents;
}

// The layout in each case is the table after the last move of its history. findHistoryFault works
// back from there, newest move first, and answers with a text that is empty when nothing is wrong.
TEST(HistoryCheck, RefusesHistoriesThatDoNotTakeBackRealMoves) {
    struct Case {
        const char* what;
        Endgame layout;
        std::vector<MoveItem> history;
        const char* reason;
    };
    // Some cases traced: putting KS back on the 19 cards of column 0 would make 20. 9C in column 1
    // lies on 8S, where no move could have put it. QH JC could not have reached KS together, as
    // the four cells are full and no column is empty, which lets one card travel. Cell 0 holds a
    // single card, so a pair cannot have come from it.
    const Case cases[] = {
        {"a 20th card in a column",
         layoutOf({"AH 2H 3H 4H 5H 6H 7H 8H 9H TH JH QH KH AC 2C 3C 4C 5C 6C", "", "", "", "", "", "", "",
                   "KS -- -- --"}),
         {{column(0, 19), cell(0)}},
         "column 0 would hold 20 cards, at most 19 fit"},
        {"a card put where it could not rest", layoutOf({"", "8S 9C"}), {{column(0, 0), column(1, 1)}},
         "could not rest there"},
        {"more cards than the cells and empty columns carry",
         layoutOf({"2H", "KS QH JC", "3H", "4H", "5H", "6H", "7H", "8H", "AC 2C 3C 4C"}),
         {{column(0, 1), column(1, 1)}},
         "2 cards moved where at most 1 could"},
        {"several cards out of a free cell", layoutOf({"", "KS QH JC"}), {{cell(0), column(1, 1)}},
         "several cards outside the columns"},
        {"nothing where the move went", layoutOf({"AH"}), {{column(0, 1), cell(1)}}, "no cards to take back"},
        {"a column position above the top card", layoutOf({"AH", "2S"}), {{column(0, 1), column(1, 4)}},
         "no cards to take back"},
        {"cards picked up from a foundation", layoutOf({"", "", "", "", "", "", "", "", "2H -- -- --"}),
         {{stack(0), cell(0)}},
         "not a move between two places"},
        {"a move onto its own pile", layoutOf({"AH"}), {{column(0, 0), column(0, 0)}},
         "not a move between two places"},
        {"a place off the table", layoutOf({"AH"}), {{column(8, 0), column(0, 0)}}, "not a move between two places"},
        // The newest move takes back fine; the one before it cannot.
        {"a fault further back", layoutOf({"", "KS", "", "", "", "", "", "", "-- AH -- --"}),
         {{column(0, 0), cell(2)}, {column(0, 0), cell(1)}},
         "history move 1: no cards to take back"},
    };
    for (const Case& c : cases) {
        // The reason is searched for within the text, because the message may also name the move.
        // In the last case AH goes back from cell 1 to column 0, then the older entry finds cell 2
        // empty and is reported as move 1, so moves are counted from one, oldest first.
        const std::string fault = findHistoryFault(contentsOf(c.layout), c.history);
        EXPECT_NE(fault.find(c.reason), std::string::npos) << c.what << ": '" << fault << "'";
    }
}

// Games played by the rules, the automatic moves home included, pass the check, move by move.
class PlayedHistory : public BoardTest {};

TEST_F(PlayedHistory, PassesTheCheckAfterEveryMove) {
    // The seed is fixed, so runs with the same library play the same games. std::shuffle may order
    // the cards differently in another library, so the totals at the end are lower bounds and not
    // exact counts.
    std::mt19937 random(18);
    int totalMoves = 0, multiCardMoves = 0, autoMoves = 0;
    for (int game = 0; game < 60; ++game) {
        Endgame deal = orderedDeal();
        std::vector<std::string> cards;
        for (const auto& row : deal) cards.insert(cards.end(), row.begin(), row.end());
        std::shuffle(cards.begin(), cards.end(), random);
        // Deals across the columns: card 9 goes to column 1, position 1. The entries are
        // overwritten in place, so the rows from orderedDeal must already have the right lengths,
        // seven cards in columns 0 to 3 and six in the others.
        for (std::size_t i = 0; i < cards.size(); ++i) deal[i % 8][i / 8] = cards[i];
        ASSERT_TRUE(load(deal).startedPlay());

        int made = 0;
        // Many random pairs of places are refused, so attempts and moves made have separate
        // limits. A game may also end early by being over.
        for (int attempt = 0; attempt < 4000 && made < 120 && !board.isGameOver(); ++attempt) {
            // Sources 0 to 7 are columns and 8 to 11 free cells. Targets go on to 15 for the
            // foundations, so 13 means the clubs, and cards are not taken from a foundation.
            const int fromPile = random() % 12, toPile = random() % 16;
            const TableLocation from = fromPile < 8 ? column(fromPile, 0) : cell(fromPile - 8);
            // The number of cards in a column is also the position of its next slot, the one
            // playMove accepts.
            TableLocation to = toPile < 8 ? column(toPile, board.getCardNumAtColumn(toPile))
                               : toPile < 12 ? cell(toPile - 8)
                                             : stack(toPile - 12);
            // Pick up the longest run the column offers.
            TableLocation pickUp = from;
            if (from.isColumn()) {
                const int count = board.getCardNumAtColumn(from.index);
                // Going up from the bottom, the first position that can be picked up starts the
                // longest run. In an empty column the loop does nothing, and playMove then refuses
                // the attempt.
                for (int p = 0; p < count; ++p) {
                    if (!pick(column(from.index, p)).empty()) {
                        pickUp = column(from.index, p);
                        break;
                    }
                }
            }
            // Both numbers have to be taken before the move, which empties the pick-up place and
            // adds to the history.
            const std::size_t carried = pick(pickUp).size();
            const std::size_t before = board.history().size();
            if (board.playMove(pickUp, to) != PlayMoveResult::Started) continue;
            board.finishAllMoves();
            ++made;
            multiCardMoves += carried > 1 ? 1 : 0;
            // One new entry is the player's and the rest are automatic: growth from 10 entries to
            // 13 means two automatic moves.
            autoMoves += static_cast<int>(board.history().size() - before - 1);
            Endgame now;
            board.getEndgamesFromBoard(now);
            // The whole history is checked again from the current table after each move, so a
            // failure shows the first move that breaks it.
            ASSERT_EQ(findHistoryFault(contentsOf(now), board.history()), "") << "game " << game << "\n"
                                                                             << layoutText();
        }
        totalMoves += made;
    }
    // The games reach the cases the check must get right.
    EXPECT_GT(totalMoves, 500);
    // Moves of several cards test the limit on how many can travel, and automatic ones bring in
    // entries that no player move made.
    EXPECT_GT(multiCardMoves, 10);
    EXPECT_GT(autoMoves, 50);
}

}  // namespace
}  // namespace vorlane::testfx
