// A game that finishes by itself: when every card left can go home without a choice.

#include <gtest/gtest.h>

#include "TableFixtures.h"

namespace vorlane::testfx {
namespace {

class FinishTest : public BoardTest {};

TEST_F(FinishTest, OnlyColumnsThatRunDownInRankCanFinishByThemselves) {
    struct Case {
        const char* what;
        Endgame layout;
        bool finishes;
    };
    // A column qualifies if no card has a lower one beneath it. Equal ranks may touch, as KH KC
    // does in the second layout, and cards in cells can leave in any order. In the third layout TH
    // is due next on the hearts but lies under JH, so someone would have to move the jack away
    // first.
    const Case cases[] = {
        {"runs of one suit and cards in cells",
         layoutOf({"KH QH JH TH", "KC QC JC TC", "KD QD JD TD", "KS QS", "", "", "", "", "JS TS -- --",
                   "9H 9C 9D 9S"}),
         true},
        {"mixed suits, still running down",
         layoutOf({"KH KC QD JS", "KD QH JC TD", "KS QC JH TS", "QS JD TH TC", "", "", "", "", "-- -- -- --",
                   "9H 9C 9D 9S"}),
         true},
        {"a ten under a jack",
         layoutOf({"KH QH TH JH", "KC QC JC TC", "KD QD JD TD", "KS QS", "", "", "", "", "JS TS -- --",
                   "9H 9C 9D 9S"}),
         false},
        {"a fresh deal", orderedDeal(), false},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(load(c.layout).startedPlay()) << c.what;
        EXPECT_EQ(board.canFinishByItself(), c.finishes) << c.what;
    }
}

TEST_F(FinishTest, FinishingSendsEveryCardHomeAndWinsEvenWithoutAutomaticMoves) {
    // Switching off the automatic moves shows that finishing does not depend on that setting.
    setSetting(kSettingAutoToStack, 0, kSettingAutoToStackChanged);
    ASSERT_TRUE(load(layoutOf({"KH KC QD JS", "KD QH JC TD", "KS QC JH TS", "QS JD TH TC", "", "", "", "",
                               "-- -- -- --", "9H 9C 9D 9S"}))
                    .startedPlay());
    ASSERT_TRUE(board.finishByItself());
    EXPECT_TRUE(board.isFinishing());
    EXPECT_FALSE(board.finishByItself()) << "one finish at a time";
    board.finishAllMoves();
    EXPECT_TRUE(board.isGameOver());
    EXPECT_FALSE(board.isFinishing());
    // Four suits from ten to king were left, and each of the 16 cards goes home as a recorded move
    // of its own.
    EXPECT_EQ(board.history().size(), 16u);
    // The win is reported once, after the last card has landed.
    EXPECT_EQ(delegate.gameOvers, std::vector<GameOverType>{GameOverWin});
    for (int s = 0; s < 4; ++s) EXPECT_EQ(board.getCardNumAtStack(s), 13);
}

TEST_F(FinishTest, RefusedWhenTheCardsNeedChoices) {
    ASSERT_TRUE(load(orderedDeal()).startedPlay());
    EXPECT_FALSE(board.finishByItself());
    EXPECT_FALSE(board.isFinishing());
    // A refused finish must leave the player in control, with nothing recorded.
    EXPECT_TRUE(board.inputEnabled());
    EXPECT_TRUE(board.history().empty());
}

}  // namespace
}  // namespace vorlane::testfx
