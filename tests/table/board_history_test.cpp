// Undo and the history records the snapshot files keep.

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "FullTable.h"
#include "TableFixtures.h"
#include "table/HistoryFormat.h"

namespace vorlane::testfx {
namespace {

struct SoundRecorder final : BoardModelObserver {
    std::vector<std::string> sounds;
    void boardDidRequestSound(const char* name) override { sounds.emplace_back(name); }
};

using UndoTest = BoardTest;


TEST_F(UndoTest, EachUndoReturnsToTheLayoutBeforeItsMove) {
    setSetting(kSettingAutoToStack, 0, kSettingAutoToStackChanged);
    ASSERT_TRUE(load(mixedTable()).startedPlay());
    struct Step {
        const char* what;
        std::function<std::pair<TableLocation, TableLocation>()> move;
    };
    const std::vector<Step> steps = {
        {"one card onto a card", [&] { return std::pair{topOf(board, 2), slotAbove(board, 3)}; }},
        {"a run of three", [&] { return std::pair{column(0, board.getCardNumAtColumn(0) - 3), slotAbove(board, 1)}; }},
        {"to a free cell", [&] { return std::pair{topOf(board, 5), cell(0)}; }},
        {"from a free cell to an empty column", [&] { return std::pair{cell(0), column(7, 0)}; }},
        {"to the foundation", [&] { return std::pair{topOf(board, 4), stack(CardSuitHearts)}; }},
        {"onto the card from the cell", [&] { return std::pair{topOf(board, 6), slotAbove(board, 7)}; }},
    };
    std::vector<Endgame> before;
    for (const auto& step : steps) {
        before.push_back(layoutOfBoard(board));
        const auto [from, to] = step.move();
        play(from, to);
        ASSERT_EQ(board.history().size(), before.size()) << step.what;
    }
    for (size_t i = steps.size(); i-- > 0;) {
        ASSERT_TRUE(undo()) << steps[i].what;
        EXPECT_EQ(layoutOfBoard(board), before[i]) << "undoing " << steps[i].what;
        EXPECT_EQ(delegate.moveCounts.back(), static_cast<int>(i));
        EXPECT_TRUE(board.inputEnabled());
    }
    EXPECT_FALSE(board.withdraw());
}

TEST_F(UndoTest, AutomaticChainTakesOneUndoPerCardAndIsNotRepeated) {
    // Moving the 8C off column 3 lets 5D, 5C and 5H go home one after another.
    const Endgame table = fullTable({"KS", "KH", "KD", "9S 5H 5C 5D 8C", "9H", "KC", "QS", "QH"}, "-- -- -- --",
                                    "4H 4C 4D 4S");
    ASSERT_TRUE(load(table).startedPlay());
    const Endgame start = layoutOfBoard(board);
    play(topOf(board, 3), slotAbove(board, 4));
    ASSERT_EQ(board.history().size(), 4u);
    EXPECT_EQ(board.getCardNumAtStack(CardSuitHearts), 5);

    ASSERT_TRUE(undo());
    // The 5H is back on column 3 and stays there although it could go home.
    EXPECT_EQ(board.getTopCardFromColumn(3), card("5H"));
    EXPECT_EQ(board.history().size(), 3u);
    EXPECT_TRUE(undo());
    EXPECT_TRUE(undo());
    EXPECT_TRUE(undo());
    EXPECT_EQ(layoutOfBoard(board), start);
    EXPECT_TRUE(board.history().empty());
}

TEST_F(UndoTest, RefusedSilentlyWhenNothingCanBeTakenBack) {
    SoundRecorder sounds;
    board.setObserver(&sounds);
    setSetting(kSettingAutoToStack, 0, kSettingAutoToStackChanged);

    ASSERT_TRUE(load(mixedTable()).startedPlay());
    EXPECT_FALSE(board.withdraw()) << "nothing made yet";

    ASSERT_EQ(board.playMove(topOf(board, 2), slotAbove(board, 3)), PlayMoveResult::Started);
    EXPECT_FALSE(board.withdraw()) << "the cards still travel";
    board.finishAllMoves();

    // The last card home wins the game, and a won game stays won.
    ASSERT_TRUE(load(fullTable({"KS"}, "-- -- -- --", "KH KC KD QS")).startedPlay());
    play(topOf(board, 0), stack(CardSuitSpades));
    ASSERT_TRUE(board.isGameOver());
    EXPECT_FALSE(board.withdraw());
    EXPECT_EQ(std::count(sounds.sounds.begin(), sounds.sounds.end(), kSoundErase), 0);
}

TEST_F(UndoTest, WorksAfterNoMoveIsLeft) {
    SoundRecorder sounds;
    board.setObserver(&sounds);
    setSetting(kSettingAutoToStack, 0, kSettingAutoToStackChanged);
    // Only red cards lie open, so once the last free cell is taken nothing can move.
    ASSERT_TRUE(load(fullTable({"KH", "QH", "JH", "TH", "KD", "QD", "JD", "8D TD"}, "9H 9D 8H --")).startedPlay());
    const Endgame before = layoutOfBoard(board);
    play(topOf(board, 7), cell(3));
    ASSERT_EQ(delegate.gameOvers, std::vector<GameOverType>{GameOverNoMove});
    ASSERT_FALSE(board.isGameOver());

    EXPECT_TRUE(undo());
    EXPECT_EQ(layoutOfBoard(board), before);
    EXPECT_EQ(sounds.sounds, std::vector<std::string>{kSoundErase});
}

// --- History records -----------------------------------------------------------------------

TEST(HistoryRecords, PlacesAreWrittenAsThreeNumbers) {
    EXPECT_EQ(writeHistoryPlace(column(2, 5)), "3 2 5");
    EXPECT_EQ(writeHistoryPlace(cell(3)), "1 3 1");
    EXPECT_EQ(writeHistoryPlace(stack(CardSuitSpades)), "2 3 1");
    EXPECT_EQ(writeHistoryRecords({{column(2, 5), cell(0)}}), (std::vector<HistoryRecord>{{"3 2 5", "1 0 1"}}));
}

TEST(HistoryRecords, ReadingRejectsTheWholeHistoryForOneBadRecord) {
    struct Case {
        const char* from;
        const char* to;
        bool ok;
    };
    const Case cases[] = {
        {"3 2 5", "1 0 1", true},
        {"3 2 5 9", "2 1 1", true},   // numbers after the third are ignored
        {"3  2 5", "1 0 1", true},    // a doubled blank is still a separator
        {"3 2", "1 0 1", false},      // too few numbers
        {"", "1 0 1", false},         // the "s" key was missing
        {"3 2 5", "", false},         // the "d" key was missing
        {"3 x 5", "1 0 1", false},
        {"3 2 5a", "1 0 1", false},
        {"3 2 99999999999", "1 0 1", false},  // out of range
        {"0 0 0", "1 0 1", false},    // no place
        {"3 8 0", "1 0 1", false},    // column 8 does not exist
        {"1 0 1", "2 4 1", false},    // nor does foundation 4
    };
    for (const auto& c : cases) {
        const std::vector<HistoryRecord> records = {{"3 0 4", "3 1 2"}, {c.from, c.to}};
        const auto read = readHistoryRecords(records);
        EXPECT_EQ(read.ok(), c.ok) << '"' << c.from << "\" -> \"" << c.to << '"';
        EXPECT_EQ(read.items.size(), c.ok ? 2u : 0u);
        if (!c.ok) {
            EXPECT_NE(read.error.find("move 2"), std::string::npos) << read.error;
        }
    }
}

TEST_F(UndoTest, HistorySavedAndLoadedWithTheLayoutUndoesBackToTheStart) {
    setSetting(kSettingAutoToStack, 0, kSettingAutoToStackChanged);
    const Endgame start = mixedTable();
    ASSERT_TRUE(load(start).startedPlay());

    std::vector<HistoryRecord> records = {{"left", "alone"}};
    EXPECT_TRUE(board.getHistoryFromBoard(records));
    EXPECT_EQ(records.size(), 1u) << "an empty history leaves the list as it was";

    play(topOf(board, 2), slotAbove(board, 3));
    play(topOf(board, 5), cell(1));
    ASSERT_TRUE(board.getHistoryFromBoard(records));
    ASSERT_EQ(records.size(), 2u);
    // The KD was the top card of column 5, one above the cards that are left there.
    EXPECT_EQ(records[1].from, "3 5 " + std::to_string(board.getCardNumAtColumn(5)));
    EXPECT_EQ(records[1].to, "1 1 1");
    const Endgame current = layoutOfBoard(board);

    const auto read = readHistoryRecords(records);
    ASSERT_TRUE(read.ok()) << read.error;
    EXPECT_EQ(read.items, board.history());

    // A fresh table restores the saved game and walks its history back.
    RecordingDelegate otherDelegate;
    BoardModel restored{TableSize{1440, 2000}, &settings, &otherDelegate};
    ASSERT_TRUE(restored.updateBoardWith(FeatureLoadGame, start, current, read.items, false).startedPlay());
    EXPECT_EQ(otherDelegate.moveCounts.back(), 2);
    ASSERT_TRUE(restored.withdraw());
    restored.finishAllMoves();
    ASSERT_TRUE(restored.withdraw());
    restored.finishAllMoves();
    EXPECT_EQ(layoutOfBoard(restored), start);
    Endgame original;
    restored.getOriginalEndgames(original);
    EXPECT_EQ(original, start);
}

TEST_F(UndoTest, AStoredMoveThatNoLongerFitsIsRefusedWithoutChangingTheTable) {
    const Endgame start = mixedTable();
    const Endgame withCell = fullTable({"9H 8S 7D", "TC", "5C", "6D", "AH", "KD", "", ""}, "QS -- -- --");
    ASSERT_TRUE(load(withCell).startedPlay());
    // Each history names a move the table cannot take back: the KD "back" into the full free
    // cell, the run of three back into a free cell, a card from an empty column.
    const std::vector<MoveItem> histories[] = {
        {{cell(0), topOf(board, 5)}},
        {{cell(1), column(0, board.getCardNumAtColumn(0) - 3)}},
        {{topOf(board, 1), column(7, 0)}},
    };
    for (const auto& history : histories) {
        ASSERT_TRUE(board.updateBoardWith(FeatureLoadGame, start, withCell, history, false).startedPlay());
        EXPECT_FALSE(board.withdraw());
        EXPECT_EQ(layoutOfBoard(board), withCell);
        EXPECT_TRUE(board.inputEnabled());
        EXPECT_EQ(board.history().size(), 1u);
    }
}

}  // namespace
}  // namespace vorlane::testfx
