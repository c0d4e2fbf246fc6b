/*
 * Lets a rules test state a position, act on it and read back what happened. A layout from
 * layoutOf or orderedDeal goes into the board through BoardTest::load; play and undo then change
 * it and finish the moves at once, so no animation has to be waited for. Results are read either
 * from the board, as layout text or card codes, or from the two recorders, which keep events in
 * the order they came.
 */
#pragma once
// Small tables for the rules tests, written as layout text, and recorders for what the table
// tells the play page and the presentation.

#include <gtest/gtest.h>

#include <initializer_list>
#include <string>
#include <vector>

#include "table/BoardModel.h"
#include "table/Card.h"
#include "table/EndgameFormat.h"
#include "table/LayoutText.h"
#include "table/PlayPageEventDelegate.h"
#include "table/TableSettings.h"

namespace vorlane::testfx {

// Rows of layout text: 8 column rows, then optionally the cells and the foundations ("--"
// for an empty place). Missing column rows are empty columns.
inline Endgame layoutOf(std::initializer_list<const char*> rows) {
    std::vector<std::string> lines(rows.begin(), rows.end());
    while (lines.size() < 8) lines.emplace_back();
    // An empty row still gives a blank line, which holds that column's place for the parser.
    std::string text;
    for (const auto& line : lines) text += line + "\n";
    auto parsed = parseLayoutText(text);
    // A non-fatal check, because a function that returns a value cannot use ASSERT: after a bad
    // layout the test is marked failed but carries on.
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    return parsed.layout;
}

// All 52 cards dealt into the columns (7, 7, 7, 7, 6, 6, 6, 6), in suit-major order.
inline Endgame orderedDeal() {
    // Column rows only, with none for cells or foundations.
    Endgame layout(8);
    int i = 0;
    for (int s = 0; s < 4; ++s) {
        for (int r = 1; r <= 13; ++r, ++i) {
            // The first 28 cards fill four columns of 7, the other 24 four columns of 6: card 27
            // goes to column 3, card 28 to column 4 and card 51 to 4 + 23 / 6 = 7.
            const int column = i < 28 ? i / 7 : 4 + (i - 28) / 6;
            layout[column].push_back(Card::createCardStrWith(CardSuit(s), CardRank(r)));
        }
    }
    return layout;
}

// The position p counts from 0, so the top of a column of three cards is at 2.
inline TableLocation column(int c, int p) { return TableLocation::column(c, p); }
inline TableLocation cell(int k) { return TableLocation::freeCell(k); }
inline TableLocation stack(int s) { return TableLocation::foundation(s); }

// Reads through each pointer, so the list must hold no null.
inline std::vector<std::string> codes(const std::vector<Card*>& cards) {
    std::vector<std::string> out;
    for (const Card* card : cards) out.push_back(card->code());
    return out;
}

// The flag of the win notice and the toolbar calls are dropped, so tests cannot check those here.
struct RecordingDelegate final : PlayPageEventDelegate {
    std::vector<int> moveCounts;
    std::vector<GameOverType> gameOvers;
    std::vector<std::string> notices;
    std::vector<bool> thinking;
    std::vector<std::string> counterTexts;
    void requestShowNotifyDlgWithText(const std::string& text) override { notices.push_back(text); }
    void showOrHideThinkingLabel(bool show) override { thinking.push_back(show); }
    void notifyGameWinToMainPage(bool, GameOverType type) override { gameOvers.push_back(type); }
    void updateMoveNumLabel(int moves) override { moveCounts.push_back(moves); }
    void updateMoveNumberLabel(const std::string& text) override { counterTexts.push_back(text); }
    void showOrHideToolbar() override {}
};

// Moves are kept as their animation alone, without the cards, and loads as their outcome alone.
// Comparing started with finished shows whether a move has landed.
struct RecordingObserver final : BoardModelObserver {
    struct Alert {
        WrongMoveAlert alert;
        int cards;
    };
    std::vector<Alert> alerts;
    std::vector<MoveAnimation> started;
    std::vector<MoveAnimation> finished;
    std::vector<LoadOutcome> loads;
    int resets = 0;
    int geometryChanges = 0;
    void boardWillReset() override { ++resets; }
    void boardDidLoad(const LoadResult& result, bool) override { loads.push_back(result.outcome); }
    void boardDidStartMove(const std::vector<Card*>&, MoveAnimation a) override { started.push_back(a); }
    void boardDidFinishMove(const std::vector<Card*>&, MoveAnimation a) override { finished.push_back(a); }
    void boardDidRequestAlert(WrongMoveAlert alert, int cards) override { alerts.push_back({alert, cards}); }
    void boardGeometryDidChange() override { ++geometryChanges; }
};

// A board of the design width with its settings, delegate and observer.
class BoardTest : public ::testing::Test {
protected:
    // Attached once the board exists, so the recorder holds nothing from the board's own
    // construction.
    BoardTest() { board.setObserver(&observer); }

    LoadResult load(const Endgame& layout, bool animate = false) {
        // The same layout is passed for both layout arguments, with an empty list after them.
        return board.updateBoardWith(FeatureNormal, layout, layout, {}, animate);
    }
    std::vector<Card*> pick(const TableLocation& place) const {
        std::vector<Card*> cards;
        // The call's own result is not looked at; a test judges a selection by the cards it gets
        // back.
        board.selectCardAtLocation(place, cards);
        return cards;
    }
    Card* card(const char* code) {
        auto face = readLayoutEntry(code);
        // A mistyped code fails the test and gives null, so a caller that uses the card directly
        // would crash after the message.
        EXPECT_TRUE(face.has_value()) << code;
        return face ? board.getCardFromDecks(face->suit, face->rank) : nullptr;
    }
    std::string layoutText() const {
        Endgame layout;
        board.getEndgamesFromBoard(layout);
        return formatLayoutText(layout);
    }
    // A player's move, or an undo, landed at once.
    void play(const TableLocation& from, const TableLocation& to) {
        // ASSERT leaves only this helper: after a refused move the calling test goes on, with the
        // board's layout in the failure message.
        ASSERT_EQ(board.playMove(from, to), PlayMoveResult::Started) << layoutText();
        board.finishAllMoves();
    }
    bool undo() {
        // The answer is taken before finishing the moves, since it tells whether an undo began.
        const bool started = board.withdraw();
        board.finishAllMoves();
        return started;
    }
    void setSetting(const char* key, int value, const char* notification) {
        // Stored before the board is told, so that the new value is already there if the board
        // reads it on the notification.
        settings.setIntegerForKey(key, value);
        board.didReceiveSettingChange(notification);
    }

    MemoryTableSettings settings;
    RecordingDelegate delegate;
    RecordingObserver observer;
    // Declared last because it takes pointers to the members above: they are built before it and
    // destroyed after it.
    BoardModel board{TableSize{1440, 2000}, &settings, &delegate};
};

}  // namespace vorlane::testfx
