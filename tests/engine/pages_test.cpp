/*
 * Drives the engine's page stack with recording scenes that append their life-cycle events to one
 * shared log, so a test can compare the exact order of events across pages. Time moves through
 * seconds(), which advances the engine's clock; a change without a transition is complete when the
 * call returns. Tests clear the log after their setup, so the expected lists hold just what the
 * step under test caused.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace vorlane::engine {
namespace {

using Log = std::vector<std::string>;
using testing::RecordingScene;

class PagesTest : public ::testing::Test {
 protected:
  Ref<Scene> page(const std::string& name) { return makeRef<RecordingScene>(name, log); }
  void seconds(double s) { engine.advance(s); }

  Log log;  // outlives the engine, whose shutdown still logs the pages' exits
  Engine engine;
};

TEST_F(PagesTest, PushWithATransitionSendsEventsAtItsStartAndEnd) {
  auto a = page("A"), b = page("B");
  engine.pages().run(a);
  EXPECT_EQ(log, (Log{"A.enter", "A.entered"}));
  log.clear();

  engine.pages().push(b, PageTransition::slideInFromRight(0.4f));
  EXPECT_EQ(log, (Log{"A.leaving", "B.enter"}));
  EXPECT_TRUE(engine.pages().inTransition());
  EXPECT_EQ(engine.pages().pagesToDraw().size(), 2u);
  // Half of the 0.4 s slide: both pages are displaced and no further event may have come. The
  // second half then ends it, and the old page exits before the new one is told it has entered.
  seconds(0.2);
  EXPECT_GT(b->position().x, 0);
  EXPECT_LT(a->position().x, 0) << "a slide moves the old page out";
  EXPECT_EQ(log.size(), 2u);
  seconds(0.2);
  EXPECT_EQ(log, (Log{"A.leaving", "B.enter", "A.exit", "B.entered"}));
  EXPECT_EQ(b->position(), (Point{0, 0}));
  EXPECT_EQ(engine.runningPage(), b.get());
  EXPECT_FALSE(a->isRunning());
}

TEST_F(PagesTest, PopCleansUpTheLeavingPageAndReentersTheOneBelow) {
  auto a = page("A"), b = page("B");
  engine.pages().run(a);
  engine.pages().push(b);
  log.clear();
  engine.pages().pop(PageTransition::slideInFromLeft(0.4f));
  seconds(0.4);
  // Cleanup goes to B because it leaves the stack for good; a page covered by a push gets an exit
  // but keeps its place and is not cleaned up.
  EXPECT_EQ(log, (Log{"B.leaving", "A.enter", "B.exit", "B.cleanup", "A.entered"}));
  EXPECT_EQ(engine.pages().depth(), 1);

  log.clear();
  engine.pages().pop();
  EXPECT_EQ(log, (Log{"A.leaving", "A.exit", "A.cleanup"}));
  EXPECT_TRUE(engine.quitRequested()) << "popping the last page ends the program";
}

TEST_F(PagesTest, PopLevelsUsesOneTransitionAndCleansUpThePagesBetween) {
  auto a = page("A"), b = page("B"), c = page("C");
  engine.pages().run(a);
  engine.pages().push(b);
  engine.pages().push(c);
  // pageBelow counts down from the top (1 is B, 2 is A), while levelOf counts up from the bottom,
  // starting at 1.
  EXPECT_EQ(engine.pages().pageBelow(2), a.get());
  EXPECT_EQ(engine.pages().levelOf(b.get()), 2);
  EXPECT_FALSE(engine.pages().popLevels(3)) << "no page three levels down";
  EXPECT_EQ(engine.pages().depth(), 3);

  log.clear();
  EXPECT_TRUE(engine.pages().popLevels(2, PageTransition::fade(0.7f)));
  // B was covered by C and has already exited, so cleanup is its sole event, and it comes before
  // the visible change from C to A begins.
  EXPECT_EQ(log, (Log{"B.cleanup", "C.leaving", "A.enter"}));
  seconds(0.3);
  // The overlay peaks at 0.35 s, the middle of the fade. At 0.3 s it stands near 0.3 / 0.35 =
  // 0.86; at 0.4 s the middle has passed and A is drawn instead of C.
  EXPECT_GT(engine.pages().fadeOverlay(), 0.5f);
  EXPECT_EQ(engine.pages().pagesToDraw(), (std::vector<Scene*>{c.get()})) << "first half shows the old page";
  seconds(0.1);
  EXPECT_EQ(engine.pages().pagesToDraw(), (std::vector<Scene*>{a.get()}));
  seconds(0.3);
  EXPECT_EQ(log.back(), "A.entered");
  EXPECT_EQ(engine.pages().depth(), 1);
  EXPECT_EQ(engine.pages().fadeOverlay(), 0);
}

TEST_F(PagesTest, PopToLevelAndReplace) {
  auto a = page("A"), b = page("B"), c = page("C"), d = page("D");
  engine.pages().run(a);
  engine.pages().push(b);
  engine.pages().push(c);
  // C already stands on level 3, so there is nothing to pop and the call reports false.
  EXPECT_FALSE(engine.pages().popToLevel(3));
  EXPECT_TRUE(engine.pages().popToLevel(1));
  EXPECT_EQ(engine.runningPage(), a.get());

  log.clear();
  engine.pages().replace(d);
  // Replacing the last page goes through an empty top without asking to quit, unlike pop, and the
  // old page is fully gone before the new one enters.
  EXPECT_EQ(log, (Log{"A.leaving", "A.exit", "A.cleanup", "D.enter", "D.entered"}));
  EXPECT_EQ(engine.pages().depth(), 1);
  EXPECT_FALSE(engine.quitRequested());
}

TEST_F(PagesTest, AChangeDuringATransitionFinishesItFirst) {
  auto a = page("A"), b = page("B"), c = page("C");
  engine.pages().run(a);
  engine.pages().push(b, PageTransition::moveInFromRight(0.4f));
  seconds(0.1);
  EXPECT_EQ(a->position(), (Point{0, 0})) << "a move-in leaves the old page where it is";
  log.clear();
  engine.pages().push(c);
  // The first two events close the unfinished push of B. Without them B would leave before it had
  // entered, and A would miss its exit.
  EXPECT_EQ(log, (Log{"A.exit", "B.entered", "B.leaving", "B.exit", "C.enter", "C.entered"}));
  EXPECT_EQ(engine.pages().depth(), 3);
}

TEST_F(PagesTest, NodesAddedToAnEnteredPageGetBothEnterEvents) {
  auto a = page("A");
  engine.pages().run(a);
  auto child = makeRef<RecordingScene>("child", log);
  log.clear();
  a->addChild(child);
  EXPECT_EQ(log, (Log{"child.enter", "child.entered"}));

  auto b = page("B");
  engine.pages().push(b, PageTransition::fade(0.5f));
  auto early = makeRef<RecordingScene>("early", log);
  log.clear();
  b->addChild(early);
  EXPECT_EQ(log, (Log{"early.enter"})) << "its page is still arriving";
  seconds(0.5);
  // Searched for rather than compared, since the end of the fade also logs events of A and B.
  EXPECT_NE(std::find(log.begin(), log.end(), "early.entered"), log.end());
}

}  // namespace
}  // namespace vorlane::engine
