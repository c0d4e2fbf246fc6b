/*
 * Feeds touches, keys and typed text straight into the engine and checks which listeners hear them
 * and in what order. Most touch tests place probes on a page; each probe writes its phases into a
 * log shared by the test, and the whole log is usually compared, so an extra or missing call shows
 * up as well. The engine is stepped nowhere here: input is delivered within the call that reports
 * it. The last test checks the conversion from pixels to design points.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"

namespace vorlane::engine {
namespace {

// A node that claims touches inside its rectangle and logs every phase it receives.
struct TouchProbe {
  Ref<Node> node;
  Ref<TouchListener> listener;
};

// The rectangle's corner becomes the node's position and its size the content size, both in the
// parent's space. The handlers keep a reference to the log, so it must outlive every touch sent.
TouchProbe addProbe(Node& parent, const std::string& name, Rect rect, bool swallows, std::vector<std::string>& log,
                    int z = 0) {
  auto node = Node::create();
  node->setName(name);
  node->setPosition(rect.x, rect.y);
  node->setContentSize(rect.size());
  auto l = TouchListener::create();
  l->swallowsTouches = swallows;
  // A plain pointer, because the node holds the listener and the listener holds this handler; a
  // counted reference would close the circle and the node would never be freed.
  Node* raw = node.get();
  // The result decides about the rest of the touch: after false the node gets no further phase of
  // it. The refusal is logged too, to show that the node was asked.
  l->onBegan = [raw, name, &log](const Touch& t) {
    bool inside = raw->hitTest(t.location);
    log.push_back(name + (inside ? ".began" : ".declined"));
    return inside;
  };
  l->onMoved = [name, &log](const Touch&) { log.push_back(name + ".moved"); };
  l->onEnded = [name, &log](const Touch& t) {
    // The x value shows which event ended the touch, as in "front.ended@170".
    log.push_back(name + ".ended@" + std::to_string(static_cast<int>(t.location.x)));
  };
  l->onCancelled = [name, &log](const Touch&) { log.push_back(name + ".cancelled"); };
  node->addTouchListener(l);
  parent.addChild(node, z);
  return {node, l};
}

using Log = std::vector<std::string>;

TEST(Input, FrontMostNodeGetsTheTouchFirstAndSwallowingStopsIt) {
  testing::EngineFixture f;
  Log log;
  auto back = addProbe(*f.page, "back", {0, 0, 1000, 1000}, true, log, 0);
  auto front = addProbe(*f.page, "front", {100, 100, 200, 200}, true, log, 1);

  f.engine.touchBegan({150, 150});
  f.engine.touchMoved({160, 150});
  f.engine.touchEnded({170, 150});
  // The point lies in both rectangles, so the silence of "back" comes from the swallowing alone.
  EXPECT_EQ(log, (Log{"front.began", "front.moved", "front.ended@170"}));

  log.clear();
  f.engine.touchBegan({500, 500});
  f.engine.touchEnded({500, 500});
  EXPECT_EQ(log, (Log{"front.declined", "back.began", "back.ended@500"}));

  log.clear();
  // The flag is changed after the listener was added and still counts, so it has to be read when a
  // touch arrives. Both nodes now claim the touch, and its end goes to both, front first.
  front.listener->swallowsTouches = false;
  f.engine.touchBegan({150, 150});
  f.engine.touchEnded({150, 150});
  EXPECT_EQ(log, (Log{"front.began", "back.began", "front.ended@150", "back.ended@150"}));
}

// The nested node has z 0 and the sibling z 1, but the holder's 5 against the sibling's 1 decides.
// Comparing the nodes' own values would give the wrong order.
TEST(Input, ChildrenDrawnLaterAreInFrontWhateverTheirDepth) {
  testing::EngineFixture f;
  Log log;
  auto holder = Node::create();
  f.page->addChild(holder, 5);
  addProbe(*f.page, "sibling", {0, 0, 100, 100}, true, log, 1);
  addProbe(*holder, "nested", {0, 0, 100, 100}, true, log, 0);
  f.engine.touchBegan({50, 50});
  f.engine.touchEnded({50, 50});
  EXPECT_EQ(log.front(), "nested.began") << "its parent has the higher z-order";
}

TEST(Input, HiddenNodesAndNodesOffTheRunningPageGetNothing) {
  testing::EngineFixture f;
  Log log;
  auto hiddenParent = Node::create();
  // Only the parent is hidden; the probe below it is itself visible, so the check has to look at
  // the ancestors too. Its z of 2 would otherwise put it in front of "shown".
  hiddenParent->setVisible(false);
  f.page->addChild(hiddenParent, 2);
  addProbe(*hiddenParent, "hidden", {0, 0, 100, 100}, true, log);
  auto loose = Node::create();  // on no page at all
  auto looseProbe = addProbe(*loose, "loose", {0, 0, 100, 100}, true, log);
  auto probe = addProbe(*f.page, "shown", {0, 0, 100, 100}, true, log);

  f.engine.touchBegan({50, 50});
  f.engine.touchEnded({50, 50});
  EXPECT_EQ(log, (Log{"shown.began", "shown.ended@50"}));

  // Hidden after claiming: the end does not arrive.
  log.clear();
  f.engine.touchBegan({50, 50});
  probe.node->setVisible(false);
  f.engine.touchEnded({50, 50});
  // No cancel is logged either: a hidden node simply hears no more of the touch.
  EXPECT_EQ(log, (Log{"shown.began"}));

  // A page pushed on top takes over: the covered page's listeners stop.
  log.clear();
  // Visible again, so that only the covering page can be the reason for the silence below.
  probe.node->setVisible(true);
  auto top = Scene::create();
  f.engine.pages().push(top);
  f.engine.touchBegan({50, 50});
  f.engine.touchEnded({50, 50});
  EXPECT_TRUE(log.empty());
}

TEST(Input, ANewTouchCancelsAnUnfinishedOneAndTransitionsTakeNoTouches) {
  testing::EngineFixture f;
  Log log;
  addProbe(*f.page, "p", {0, 0, 100, 100}, true, log);
  f.engine.touchBegan({10, 10});
  // Begins a second touch with the first still open. The old one must be cancelled before the new
  // one is offered, so that a listener never has two at once.
  f.engine.touchBegan({20, 20});
  f.engine.touchEnded({20, 20});
  EXPECT_EQ(log, (Log{"p.began", "p.cancelled", "p.began", "p.ended@20"}));

  log.clear();
  // No frame is stepped after this, so the slide of 0.4 s is still under way when the touch comes.
  f.engine.pages().push(Scene::create(), PageTransition::slideInFromRight(0.4f));
  f.engine.touchBegan({10, 10});
  f.engine.touchEnded({10, 10});
  EXPECT_TRUE(log.empty());
}

TEST(Input, RemovingTheClaimingNodeDuringItsHandlerIsSafe) {
  testing::EngineFixture f;
  Log log;
  auto probe = addProbe(*f.page, "p", {0, 0, 100, 100}, true, log);
  Node* raw = probe.node.get();
  // The probe and the node share one listener, so this replaces the handler already in use. The
  // new one logs nothing, which is why no "moved" appears below.
  probe.listener->onMoved = [raw](const Touch&) { raw->removeFromParent(); };
  // With both references dropped, the removal in the handler lets go of the node and of the
  // listener whose function is just running. The engine has to keep them alive until it returns.
  probe.node = nullptr;
  probe.listener = nullptr;
  f.engine.touchBegan({10, 10});
  f.engine.touchMoved({11, 10});
  f.engine.touchEnded({12, 10});
  EXPECT_EQ(log, (Log{"p.began"}));
}

TEST(Input, BackKeyReachesKeyListenersOfTheRunningPage) {
  testing::EngineFixture f;
  std::vector<int> released, pressed;
  auto keys = KeyListener::create();
  keys->onKeyReleased = [&](int code) { released.push_back(code); };
  keys->onKeyPressed = [&](int code) { pressed.push_back(code); };
  auto holder = Node::create();
  holder->addKeyListener(keys);
  f.page->addChild(holder);

  f.engine.keyPressed(keys::kBack);
  f.engine.keyReleased(keys::kBack);
  // The literal 6 pins the value of kBack, so changing the constant fails here.
  EXPECT_EQ(pressed, (std::vector<int>{6}));
  EXPECT_EQ(released, (std::vector<int>{6}));

  holder->setVisible(false);
  f.engine.keyReleased(keys::kBack);
  EXPECT_EQ(released.size(), 1u);

  std::string typed;
  int deleted = 0;
  // These handlers are set long after the listener was added and must still be found. Pieces of
  // text arrive as typed, and a backspace is a call of its own that leaves "123" untouched.
  keys->onText = [&](const std::string& t) { typed += t; };
  keys->onTextBackspace = [&] { ++deleted; };
  holder->setVisible(true);
  f.engine.textTyped("12");
  f.engine.textTyped("3");
  f.engine.textBackspace();
  EXPECT_EQ(typed, "123");
  EXPECT_EQ(deleted, 1);
}

TEST(Input, DesignPointsFollowTheFixedHeight) {
  Engine engine;
  engine.setFrameSize(1080, 1920);
  // The height is always 2560 points, so the scale is 2560 / 1920 = 4/3 and the width 1080 * 4/3 =
  // 1440.
  EXPECT_EQ(engine.visibleSize(), (Size{1440, 2560}));
  Point p = engine.designPointFromPixels(540, 0);
  EXPECT_NEAR(p.x, 720, 1e-3);
  // Pixel row 0 is the top edge, while design points count upwards from the bottom.
  EXPECT_NEAR(p.y, 2560, 1e-3);
  engine.setFrameSize(1200, 1600);  // wider than 9:16
  // 2560 / 1600 = 1.6, and 1200 * 1.6 = 1920: a wider screen shows more at the sides.
  EXPECT_NEAR(engine.visibleSize().width, 1920, 1e-3);
  EXPECT_EQ(engine.visibleSize().height, 2560);
}

}  // namespace
}  // namespace vorlane::engine
