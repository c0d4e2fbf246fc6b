/*
 * Drives actions and scheduled calls with fixed steps of 1/60 s and checks what has happened after
 * an exact number of frames. Apart from the pure curve check, the tests put work on a node or
 * sprite of the running page, step the engine through the fixture and read back position, opacity,
 * counters or the shown picture cell. Durations are whole numbers of frames, so a check can sit
 * one frame before the expected moment and another right on it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/Sprite.h"
#include "engine/core/SpriteFrameCache.h"

namespace vorlane::engine {
namespace {

constexpr float kFrame = 1.0f / 60;

class ActionsTest : public ::testing::Test {
 protected:
  // The member f is built before this runs and its page is already running, so the node's actions
  // advance from the next step on.
  void SetUp() override {
    node = Node::create();
    f.page->addChild(node);
  }
  void frames(int n) {
    for (int i = 0; i < n; ++i) f.engine.step(kFrame);
  }
  testing::EngineFixture f;
  Ref<Node> node;
};

// The end point has fractions that floats cannot hold exactly, yet it is compared with ==. The
// last step must therefore land on the target itself, not on a sum of small moves.
TEST_F(ActionsTest, EasedMoveReachesItsEndExactlyAtItsDuration) {
  struct Case {
    const char* what;
    // The lambdas capture nothing and spell out their return type where needed, so they all
    // convert to this one function pointer type.
    Ref<Action> (*make)(Ref<Action>);
  } cases[] = {
      {"plain", [](Ref<Action> a) { return a; }},
      {"ease in-out 2.5", [](Ref<Action> a) -> Ref<Action> { return EaseInOut::create(a, 2.5f); }},
      {"ease out 1.5", [](Ref<Action> a) -> Ref<Action> { return EaseOut::create(a, 1.5f); }},
      {"ease in 2.5", [](Ref<Action> a) -> Ref<Action> { return EaseIn::create(a, 2.5f); }},
  };
  const Point target{736.5f, 1760.2f};
  for (const auto& c : cases) {
    // Puts the node back at the start, since the case before left it on the target and the check
    // after 11 frames would fail.
    node->setPosition(15.3f, 400);
    node->runAction(c.make(MoveTo::create(0.2f, target)));  // 12 frames
    frames(11);
    EXPECT_NE(node->position(), target) << c.what << ": not before its time";
    EXPECT_EQ(node->runningActionCount(), 1u) << c.what;
    frames(1);
    EXPECT_EQ(node->position(), target) << c.what << ": exactly on the end point";
    EXPECT_EQ(node->runningActionCount(), 0u) << c.what;
  }
}

// The ends are compared exactly because a move can stop on its target only if progress 1 stays 1.
// The inner points fix the shape: ease-in lags behind linear, ease-out runs ahead, and in-out lags
// at a quarter and meets linear halfway.
TEST_F(ActionsTest, EaseCurvesKeepTheirEndsAndShape) {
  for (EaseKind kind : {EaseKind::In, EaseKind::Out, EaseKind::InOut}) {
    EXPECT_EQ(Ease::curve(kind, 0, 2.5f), 0);
    EXPECT_EQ(Ease::curve(kind, 1, 2.5f), 1);
  }
  EXPECT_LT(Ease::curve(EaseKind::In, 0.5f, 2.5f), 0.5f);
  EXPECT_GT(Ease::curve(EaseKind::Out, 0.5f, 2.5f), 0.5f);
  EXPECT_NEAR(Ease::curve(EaseKind::InOut, 0.5f, 2.5f), 0.5f, 1e-6);
  EXPECT_LT(Ease::curve(EaseKind::InOut, 0.25f, 2.5f), 0.25f);
}

// The delay of 0.3 s takes 18 frames and the move 6 more, so the calls fall in frames 1, 18 and
// 24. The first call uses up no time: the delay still gets all of frame 1.
TEST_F(ActionsTest, SequenceRunsItsPartsInOrderWithCallBacksOnTime) {
  std::vector<std::string> calls;
  // The text pointer is captured by value because the parameter is gone by the time the action
  // runs.
  auto at = [&](const char* what) { return CallBack::create([&, what] { calls.push_back(what + std::string("@") + std::to_string(f.engine.frameCount())); }); };
  node->runAction(Sequence::create({at("start"), Delay::create(0.3f), at("delayed"),
                                    MoveBy::create(0.1f, {60, 0}), at("moved"), at("same frame")}));
  frames(23);
  // Frame numbers count the frames already finished: the call in frame k shows k - 1.
  EXPECT_EQ(calls, (std::vector<std::string>{"start@0", "delayed@17"}));
  // Frame 24 ends the move and runs both calls behind it; parts without duration must not wait for
  // a frame each.
  frames(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"start@0", "delayed@17", "moved@23", "same frame@23"}));
  EXPECT_EQ(node->position(), (Point{60, 0}));
}

TEST_F(ActionsTest, ShakeSequenceComesBackExactly) {
  // Five moves of 0.05 s, the way a refused tap shakes a card.
  node->setPosition(100, 200);
  std::vector<Ref<Action>> parts;
  // The targets are absolute, so the last one, 100, brings the card home whatever the swings
  // before it did. Each move takes 3 frames, 15 in all.
  for (float x : {112.f, 88.f, 112.f, 88.f, 100.f}) parts.push_back(MoveTo::create(0.05f, {x, 200}));
  bool done = false;
  parts.push_back(CallBack::create([&] { done = true; }));
  node->runAction(Sequence::create(parts));
  frames(15);
  EXPECT_TRUE(done);
  EXPECT_EQ(node->position(), (Point{100, 200}));
}

TEST_F(ActionsTest, FadesAndTagsStopOnlyTheTaggedAction) {
  node->setOpacity(255);
  auto fade = FadeOut::create(0.3f);
  fade->setTag(24411);
  node->runAction(fade);
  node->runAction(MoveTo::create(1, {10, 10}));
  // Half of the fade's 18 frames, so the opacity must lie strictly between its ends.
  frames(9);
  EXPECT_GT(node->opacity(), 0);
  EXPECT_LT(node->opacity(), 255);
  EXPECT_EQ(node->actionByTag(24411), fade.get());
  node->stopActionByTag(24411);
  EXPECT_EQ(node->actionByTag(24411), nullptr);
  // The move lasts 60 frames and has no such tag, so it is the one action left.
  EXPECT_EQ(node->runningActionCount(), 1u);
  std::uint8_t frozen = node->opacity();
  frames(5);
  EXPECT_EQ(node->opacity(), frozen);

  node->runAction(FadeIn::create(0.1f));
  frames(6);
  EXPECT_EQ(node->opacity(), 255);
}

TEST_F(ActionsTest, RepeatAndRepeatForeverCountRuns) {
  int runs = 0;
  // The runs end in frames 6, 12 and 18: two are counted after 17 frames, the third one frame
  // later. The 30 frames after that would show a fourth.
  node->runAction(Repeat::create(Sequence::create({Delay::create(0.1f), CallBack::create([&] { ++runs; })}), 3));
  frames(17);
  EXPECT_EQ(runs, 2);
  frames(1);
  EXPECT_EQ(runs, 3);
  frames(30);
  EXPECT_EQ(runs, 3);
  EXPECT_EQ(node->runningActionCount(), 0u);

  int ticks = 0;
  auto forever = RepeatForever::create(Sequence::create({Delay::create(0.1f), CallBack::create([&] { ++ticks; })}));
  node->runAction(forever);
  // The tenth tick is due exactly in frame 60. Losing a little time at each restart would push it
  // out and leave 9.
  frames(60);
  EXPECT_EQ(ticks, 10) << "no drift over a second";
  node->stopAction(forever.get());
  frames(30);
  EXPECT_EQ(ticks, 10);
}

// The sequence is still in the middle of its step when its own call stops or removes it, so the
// step has to notice this before it goes on to the next part.
TEST_F(ActionsTest, ACallBackMayStopEverythingOnItsNodeOrRemoveIt) {
  bool after = false;
  node->runAction(Sequence::create({CallBack::create([&] { node->stopAllActions(); }),
                                    CallBack::create([&] { after = true; })}));
  frames(2);
  EXPECT_FALSE(after);

  node->runAction(Sequence::create({CallBack::create([&] {
                                      // The page lets go first and the fixture second, since the
                                      // call needs a living node. After that the test holds no
                                      // reference to it.
                                      node->removeFromParent();
                                      node = nullptr;
                                    }),
                                    CallBack::create([&] { after = true; })}));
  frames(2);  // must not touch the freed node
  EXPECT_FALSE(after);
}

TEST_F(ActionsTest, ActionsAndCallsPauseWhileTheNodeIsOffThePage) {
  int calls = 0;
  node->schedule("count", [&](float) { ++calls; }, 0.1f);
  node->runAction(MoveTo::create(0.5f, {50, 0}));
  frames(6);
  EXPECT_EQ(calls, 1);
  // Cleanup::No keeps the action and the schedule, and the fixture's reference keeps the node
  // alive. Of the move's 30 frames 6 are used up here, and the 24 after the return complete it;
  // the calls go from 1 to 5 in the same way.
  node->removeFromParent(Cleanup::No);
  frames(60);
  EXPECT_EQ(calls, 1);
  f.page->addChild(node);
  frames(24);
  EXPECT_EQ(node->position(), (Point{50, 0}));
  EXPECT_EQ(calls, 5);
}

TEST_F(ActionsTest, ScheduledCallsFireOnTimeAndCanCancelThemselves) {
  std::vector<float> elapsed;
  node->scheduleOnce("double tap", [&](float dt) { elapsed.push_back(dt); }, 0.25f);
  frames(14);
  EXPECT_TRUE(elapsed.empty());
  frames(1);
  ASSERT_EQ(elapsed.size(), 1u);
  // The call receives the whole time waited, not the length of the last frame.
  EXPECT_NEAR(elapsed[0], 0.25f, 1e-4);
  EXPECT_FALSE(node->isScheduled("double tap"));

  int n = 0;
  // At 12 frames per call, 120 frames have room for ten, so only the cancelling inside the call
  // keeps the count at 3.
  node->schedule("three", [&](float) {
    if (++n == 3) node->unschedule("three");
  }, 0.2f);
  frames(120);
  EXPECT_EQ(n, 3);

  int limited = 0;
  // Interval 0 means once per frame, after a delay of 30 frames. The limit of 2 counts all calls,
  // the first included, so frame 31 brings the last one.
  node->schedule("twice", [&](float) { ++limited; }, 0, 0.5f, 2);
  frames(30);
  EXPECT_EQ(limited, 1) << "first call after the delay";
  frames(5);
  EXPECT_EQ(limited, 2);
}

TEST_F(ActionsTest, FrameAnimationShowsEachFrameInTurnAndCanRestore) {
  auto sprite = Sprite::create("pic_120x10.png");
  ASSERT_TRUE(sprite);
  f.page->addChild(sprite);
  std::vector<std::string> names;
  for (int i = 1; i <= 12; ++i) names.push_back("spin" + std::to_string(i));
  // Cuts the 120x10 picture into 12 cells of 10x10; cell i starts at x = 10 * i, counted from 0.
  ASSERT_EQ(SpriteFrameCache::shared().addGrid("pic_120x10.png", 12, 1, names), "");
  std::vector<SpriteFrame> frameList;
  for (const auto& n : names) frameList.push_back(SpriteFrameCache::shared().frame(n));
  sprite->setFrame(frameList[0]);
  sprite->runAction(FrameAnimation::create(frameList, 0.1f, true));
  // Seven frames, not six, keep the check clear of the switch at 0.1 s.
  frames(7);
  EXPECT_EQ(sprite->frame().rect.x, 10) << "second frame after 0.1 s";
  // The animation ends after 72 frames and 87 have passed. Without the restore the sprite would
  // still show the last cell, at x = 110.
  frames(80);
  EXPECT_EQ(sprite->frame().rect.x, 0) << "first frame restored at the end";
  EXPECT_EQ(sprite->contentSize(), (Size{10, 10}));
}

}  // namespace
}  // namespace vorlane::engine
