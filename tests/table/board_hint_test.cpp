// Hints: the real solver front end on its worker threads, its answers drained from the
// main-thread queue as the program drains it; a scripted source for answers the solver does
// not give (cards that are not there, destinations that do not fit).

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <functional>
#include <memory>
#include <thread>

#include "FullTable.h"
#include "TableFixtures.h"
#include "SolverAnswers.h"
#include "engine/core/MainThreadQueue.h"
#include "table/SolverHintSource.h"

namespace vorlane::testfx {
namespace {

// Notes what the board tells its presentation, in call order. The card is kept as its code, so a
// test can still compare it after the table has changed.
struct HintObserver final : BoardModelObserver {
    struct Shown {
        std::string card;
        TableLocation target;
    };
    std::vector<Shown> shown;
    int hides = 0;
    std::vector<std::string> sounds;
    bool displays = true;  // whether this presentation shows hints and reports their end
    // The returned flag decides who ends the hint: with true it stays pending until
    // hintDisplayDidEnd, with false the board ends it before the answer's call returns.
    bool boardDidShowHint(Card& card, const TableLocation& target) override {
        shown.push_back({card.code(), target});
        return displays;
    }
    void boardDidHideHint() override { ++hides; }
    void boardDidRequestSound(const char* name) override { sounds.emplace_back(name); }
};

// The queue outlives the test if a worker is slow to post: the poster shares it.
struct Mailbox {
    engine::MainThreadQueue queue;
    std::atomic<int> posted{0};
};

// Members are destroyed in reverse order, so the board, declared last, goes before the settings,
// delegate and observer it was given pointers to.
class SolverHintTest : public ::testing::Test {
protected:
    SolverHintTest() {
        board->setObserver(&observer);
        board->setHintSource(std::make_unique<SolverHintSource>([mail = mail](std::function<void()> task) {
            // Post before counting: whoever sees the new count can then drain and be sure of
            // finding the task. Counted first, a drain could run on an empty queue and the test
            // would miss its answer.
            mail->queue.post(std::move(task));
            ++mail->posted;
        }));
    }
    ~SolverHintTest() override {
        // Every worker must have posted before the process may end with it still running.
        waitForPosts(requests);
    }

    // Start and current layout are the same and the history is empty, so the game begins at move
    // zero. The check is an EXPECT because ASSERT cannot be used in a function that returns a
    // value.
    Endgame loadDeal(int number) {
        const Endgame layout = dealLayout(number);
        EXPECT_TRUE(board->updateBoardWith(FeatureWindowsFreeCell, layout, layout, {}, false).startedPlay());
        return layout;
    }
    // Counts just the requests that started. A refused one posts nothing, and counting it would
    // leave waitForPosts polling until its deadline and then failing.
    bool hint() {
        const bool started = board->hintGame();
        if (started) ++requests;
        return started;
    }
    // Polls until the running total of posts reaches count. The deadline turns a worker that does
    // not answer into a failure instead of a hang. A failed ASSERT leaves this function alone; the
    // calling test goes on.
    void waitForPosts(int count) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
        while (mail->posted < count && std::chrono::steady_clock::now() < deadline) {
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
        ASSERT_GE(mail->posted.load(), count);
    }
    // Waits first because an early drain would find nothing. Draining here runs the answers on the
    // test's own thread, so they reach the board there and not on a worker.
    void deliverAnswers() {
        waitForPosts(requests);
        mail->queue.drain();
    }

    std::shared_ptr<Mailbox> mail = std::make_shared<Mailbox>();
    int requests = 0;
    MemoryTableSettings settings;
    RecordingDelegate delegate;
    HintObserver observer;
    std::unique_ptr<BoardModel> board = std::make_unique<BoardModel>(TableSize{1440, 2000}, &settings, &delegate);
};

TEST_F(SolverHintTest, HintOnADealShowsTheAnswersFirstMoveWhichIsThenPlayable) {
    const Endgame layout = loadDeal(1);
    ASSERT_TRUE(hint());
    EXPECT_EQ(delegate.thinking, (std::vector<bool>{false, true}));  // the load, then the request
    EXPECT_TRUE(board->hintPending());
    EXPECT_EQ(board->playMove(topOf(*board, 0), cell(0)), PlayMoveResult::InputDisabled);
    EXPECT_FALSE(hint()) << "one hint at a time";

    deliverAnswers();
    ASSERT_EQ(observer.shown.size(), 1u);
    EXPECT_EQ(delegate.thinking.back(), false);
    EXPECT_EQ(observer.sounds, std::vector<std::string>{kSoundHint});
    EXPECT_TRUE(delegate.notices.empty());
    EXPECT_EQ(layoutOfBoard(*board), layout) << "a hint moves nothing";

    // The same first move as the solver's own answer for that layout.
    std::vector<Move> answer;
    ASSERT_EQ(solveNow(layout, answer), 0);
    ASSERT_FALSE(answer.empty());
    EXPECT_EQ(observer.shown[0].card, answer[0].cardCode);

    EXPECT_TRUE(board->hintPending()) << "until the copy has faded";
    board->hintDisplayDidEnd();
    EXPECT_FALSE(board->hintPending());

    TableLocation from;
    Card* card = nullptr;
    ASSERT_TRUE(board->searchCardLocation(observer.shown[0].card, from, card));
    TableLocation to = observer.shown[0].target;
    // For an occupied column the hint names the card that lies there, while playMove wants the
    // position above it: a target in column 3 becomes slotAbove(board, 3).
    if (to.isColumn()) to = slotAbove(*board, to.index);  // the copy flew onto the card itself
    EXPECT_EQ(board->playMove(from, to), PlayMoveResult::Started);
    board->finishAllMoves();
    EXPECT_TRUE(hint()) << "the next hint may be asked for";
    deliverAnswers();
}

TEST_F(SolverHintTest, AnswerForATableThatChangedIsDropped) {
    struct Case {
        const char* change;
        std::function<void(BoardModel&)> act;
    };
    const Case cases[] = {
        {"undo", [](BoardModel& b) { EXPECT_TRUE(b.withdraw()); }},
        {"a move started past the rules' checks",
         [](BoardModel& b) { EXPECT_TRUE(b.startPlayerMove({b.getTopCardFromColumn(0)}, topOf(b, 0), cell(3))); }},
        {"a new deal", [](BoardModel& b) {
             const Endgame other = dealLayout(2);
             b.updateBoardWith(FeatureWindowsFreeCell, other, other, {}, false);
         }},
        {"a restart", [](BoardModel& b) { EXPECT_TRUE(b.restart().startedPlay()); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.change);
        loadDeal(1);
        // Gives the undo case a move to take back and makes the restart differ from the current
        // table. It fills cell 0, which is why the second case goes to cell 3.
        ASSERT_EQ(board->playMove(topOf(*board, 1), cell(0)), PlayMoveResult::Started);
        board->finishAllMoves();
        board->didDealFinish();  // the restart deals with animation
        observer.shown.clear();
        ASSERT_TRUE(hint());
        c.act(*board);
        // Lands whatever the change set moving before the answer is drained, so a dropped answer
        // cannot be put down to cards still on their way.
        board->finishAllMoves();
        board->didDealFinish();
        deliverAnswers();
        EXPECT_TRUE(observer.shown.empty());
        EXPECT_FALSE(board->hintPending());
        EXPECT_EQ(delegate.thinking.back(), false);
        EXPECT_TRUE(delegate.notices.empty());
    }
}

TEST_F(SolverHintTest, BoardGoneBeforeTheAnswerArrives) {
    loadDeal(3);
    ASSERT_TRUE(hint());
    // Destroyed with the answer still due or waiting in the queue. The mailbox lives on through
    // the fixture's share, so the posted task is still run, with no board behind it.
    board.reset();
    deliverAnswers();  // must not reach the board that has gone
    EXPECT_TRUE(observer.shown.empty());
}

TEST_F(SolverHintTest, UnsolvableDealTellsThePlayerSo) {
    board->setTextLookup([](const std::string& key) { return "text of " + key; });
    loadDeal(11982);
    ASSERT_TRUE(hint());
    deliverAnswers();
    EXPECT_EQ(delegate.notices, std::vector<std::string>{std::string("text of ") + kTextHintFailNoSolution});
    EXPECT_EQ(observer.sounds, std::vector<std::string>{kSoundInvalid});
    EXPECT_FALSE(board->hintPending());
}

// --- Answers the solver does not give ------------------------------------------------------

class ScriptedHintSource final : public HintSource {
public:
    struct Request final : HintRequest {};
    // Keeps the callback without calling it, so a test chooses when the answer comes and what it
    // says by calling pending. A new request overwrites the previous callback. Returning null says
    // the request could not start.
    std::unique_ptr<HintRequest> requestHint(const Endgame& layout, Answer answer) override {
        asked = layout;
        pending = std::move(answer);
        return startable ? std::make_unique<Request>() : nullptr;
    }
    Answer pending;
    Endgame asked;
    bool startable = true;
};

class ScriptedHintTest : public BoardTest {
protected:
    ScriptedHintTest() {
        auto owned = std::make_unique<ScriptedHintSource>();
        // Taken before the move empties owned. The board owns the source from then on, so this
        // pointer is good only until the board is given another source.
        source = owned.get();
        board.setHintSource(std::move(owned));
        board.setObserver(&hints);
        board.setTextLookup([](const std::string& key) { return "text of " + key; });
    }
    ScriptedHintSource* source = nullptr;
    HintObserver hints;
};

// Tops: the run 9H 8S 7D on column 0, TC, 5C, 6D, AH, KD, QS; column 7 is empty.
Endgame hintTable() { return fullTable({"9H 8S 7D", "TC", "5C", "6D", "AH", "KD", "QS", ""}); }

TEST_F(ScriptedHintTest, EachKindOfStepPointsAtItsPlace) {
    struct Case {
        Move step;
        std::function<TableLocation(const BoardModel&)> target;
    };
    // The 5C points at the 6D itself, not at the slot above it. The KD gets cell 0, the first free
    // one; the QS the bottom position of empty column 7; the AH the hearts foundation.
    const Case cases[] = {
        {{MoveOntoCard, "5C", "6D"}, [](const BoardModel& b) { return topOf(b, 3); }},
        {{MoveToFreeCell, "KD", ""}, [](const BoardModel&) { return cell(0); }},
        {{MoveToEmptyColumn, "QS", ""}, [](const BoardModel&) { return column(7, 0); }},
        {{MoveToFoundation, "AH", ""}, [](const BoardModel&) { return stack(CardSuitHearts); }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.step.cardCode);
        ASSERT_TRUE(load(hintTable()).startedPlay());
        hints.shown.clear();
        ASSERT_TRUE(board.hintGame());
        EXPECT_EQ(source->asked, layoutOfBoard(board));
        // The second move could be made too, as the 7D lies open, so a single hint shown proves
        // that just the first move is used.
        source->pending(0, {c.step, {MoveToFreeCell, "7D", ""}});
        ASSERT_EQ(hints.shown.size(), 1u);
        EXPECT_EQ(hints.shown[0].card, c.step.cardCode);
        EXPECT_EQ(hints.shown[0].target, c.target(board));
        ASSERT_TRUE(board.shownHint().has_value());
        EXPECT_EQ(board.shownHint()->to, c.target(board));
        board.hintDisplayDidEnd();
        EXPECT_FALSE(board.hintPending());
    }
}

TEST_F(ScriptedHintTest, FailedAnswersShowTheirNoticeAndLeaveTheTable) {
    struct Case {
        const char* what;
        int status;
        std::vector<Move> moves;
        const char* notice;
    };
    // The first three give no usable solution, by status or by an empty list, and share one text.
    // The others report success with a first move that does not fit: the 8S lies under the 7D, the
    // 5C cannot go on another club, the KD needs the QD home first. The 7D would suit the 8S, but
    // already covers it.
    const Case cases[] = {
        {"no solution", 1, {}, kTextHintFailNoSolution},
        {"solver failed", -1, {}, kTextHintFailNoSolution},
        {"solved with no moves", 0, {}, kTextHintFailNoSolution},
        {"card not exposed", 0, {{MoveToFreeCell, "8S", ""}}, kTextHintFailError},
        {"card not on the table", 0, {{MoveToFreeCell, "ZZ", ""}}, kTextHintFailError},
        {"target refuses the card", 0, {{MoveOntoCard, "5C", "TC"}}, kTextHintFailError},
        {"target card covered", 0, {{MoveOntoCard, "7D", "8S"}}, kTextHintFailError},
        {"not next for its foundation", 0, {{MoveToFoundation, "KD", ""}}, kTextHintFailError},
        {"a kind of step that does not exist", 0, {{7, "5C", ""}}, kTextHintFailError},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(load(hintTable()).startedPlay());
        delegate.notices.clear();
        hints.sounds.clear();
        const Endgame before = layoutOfBoard(board);
        ASSERT_TRUE(board.hintGame());
        source->pending(c.status, c.moves);
        EXPECT_EQ(delegate.notices, std::vector<std::string>{std::string("text of ") + c.notice});
        EXPECT_EQ(hints.sounds, std::vector<std::string>{kSoundInvalid});
        EXPECT_TRUE(hints.shown.empty());
        EXPECT_FALSE(board.hintPending());
        EXPECT_EQ(layoutOfBoard(board), before);
    }
}

TEST_F(ScriptedHintTest, NoHintWhenItCannotBeAskedFor) {
    ASSERT_TRUE(load(hintTable()).startedPlay());
    source->startable = false;
    EXPECT_FALSE(board.hintGame());
    EXPECT_FALSE(board.hintPending()) << "a request that never started must not block the table";
    EXPECT_EQ(delegate.notices.size(), 1u);

    source->startable = true;
    ASSERT_EQ(board.playMove(topOf(board, 2), slotAbove(board, 3)), PlayMoveResult::Started);
    EXPECT_FALSE(board.hintGame()) << "cards travel";
    board.finishAllMoves();

    board.setHintSource(nullptr);
    EXPECT_FALSE(board.hintGame());
    ASSERT_TRUE(load(fullTable({"KS"}, "-- -- -- --", "KH KC KD QS")).startedPlay());
    EXPECT_FALSE(board.hintGame());
}

TEST_F(ScriptedHintTest, HintEndsAtOnceWithoutADisplayAndHidesWhenUndone) {
    ASSERT_TRUE(load(hintTable()).startedPlay());
    hints.displays = false;
    ASSERT_TRUE(board.hintGame());
    source->pending(0, {{MoveToFreeCell, "KD", ""}});
    EXPECT_FALSE(board.hintPending());
    EXPECT_FALSE(board.shownHint().has_value());

    hints.displays = true;
    ASSERT_EQ(board.playMove(topOf(board, 2), slotAbove(board, 3)), PlayMoveResult::Started);
    board.finishAllMoves();
    ASSERT_TRUE(board.hintGame());
    source->pending(0, {{MoveToFreeCell, "KD", ""}});
    ASSERT_TRUE(board.hintPending());
    EXPECT_TRUE(board.withdraw());
    // One hide in the whole test, so the first hint, which was not displayed, asked for none.
    EXPECT_EQ(hints.hides, 1);
    EXPECT_FALSE(board.hintPending());
    board.hintDisplayDidEnd();  // the faded copy reports late: nothing left to end
    EXPECT_FALSE(board.hintPending());
}

TEST_F(ScriptedHintTest, AnAnswerNobodyAskedForIsIgnored) {
    ASSERT_TRUE(load(hintTable()).startedPlay());
    // No request is pending, so even a playable answer, with the KD open and a cell free, must
    // show nothing.
    board.didSolveFinishedWith(0, {{MoveToFreeCell, "KD", ""}});
    EXPECT_TRUE(hints.shown.empty());
    ASSERT_TRUE(board.hintGame());
    // Copied because the second request overwrites pending. Both answers carry the same move, so
    // only the request they belong to can tell them apart.
    auto first = source->pending;
    board.cancelAndHideHintIfNeeded();
    ASSERT_TRUE(board.hintGame());
    first(0, {{MoveToFreeCell, "KD", ""}});  // the superseded request answers late
    EXPECT_TRUE(hints.shown.empty());
    EXPECT_TRUE(board.hintPending());
    source->pending(0, {{MoveToFreeCell, "KD", ""}});
    EXPECT_EQ(hints.shown.size(), 1u);
}

}  // namespace
}  // namespace vorlane::testfx
