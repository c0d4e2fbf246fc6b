/*
 * Builds small node trees and checks what the scene graph derives from them: world rectangles, hit
 * tests, drawing order, lookups, displayed opacity, life-cycle events and content sizes. Order,
 * lookup and opacity are tested on bare nodes without an engine. The other tests use the fixture,
 * whose running page makes added nodes enter and whose test pictures have the sizes in their file
 * names.
 */
#include <gtest/gtest.h>

#include "EngineTestSupport.h"
#include "engine/core/Actions.h"
#include "engine/core/Label.h"
#include "engine/core/Sprite.h"

namespace vorlane::engine {
namespace {

using testing::EngineFixture;

// Allows for float rounding in the composed transforms; the text tells which table row failed.
void expectRect(const Rect& actual, const Rect& expected, const char* what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-3) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-3) << what;
  EXPECT_NEAR(actual.width, expected.width, 1e-3) << what;
  EXPECT_NEAR(actual.height, expected.height, 1e-3) << what;
}

TEST(SceneGraph, TransformsComposePositionAnchorScaleAndParents) {
  EngineFixture f;
  struct Case {
    const char* what;
    Point anchor;
    bool ignoreAnchor;
    float scale;
    Rect expected;  // world rect of a 100x50 node at (200, 300) inside a parent at (10, 20)
  } cases[] = {
      {"bottom-left anchor", {0, 0}, false, 1, {210, 320, 100, 50}},
      {"centre anchor", {0.5f, 0.5f}, false, 1, {160, 295, 100, 50}},
      {"centre anchor, scaled about it", {0.5f, 0.5f}, false, 2, {110, 270, 200, 100}},
      {"layer-style: corner at position, scaled about centre", {0.5f, 0.5f}, true, 2, {160, 295, 200, 100}},
  };
  // The parent moves the node's position to (210, 320). Scaled by 2 about a centre anchor, the
  // size is 200 x 100 and the corner lies half of that away, at (110, 270). When the anchor is
  // ignored for position, the unscaled corner sits at (210, 320) and the centre at (260, 345);
  // doubling about that centre puts the corner at (160, 295).
  for (const auto& c : cases) {
    auto parent = Node::create();
    parent->setPosition(10, 20);
    auto node = Node::create();
    node->setContentSize({100, 50});
    node->setAnchorPoint(c.anchor);
    node->setIgnoresAnchorForPosition(c.ignoreAnchor);
    node->setScale(c.scale);
    node->setPosition(200, 300);
    parent->addChild(node);
    f.page->addChild(parent);
    expectRect(node->worldRect(), c.expected, c.what);
    // Round trip through local space.
    Point local = node->toLocal({c.expected.x + 1, c.expected.y + 1});
    Point back = node->toWorld(local);
    EXPECT_NEAR(back.x, c.expected.x + 1, 1e-3) << c.what;
    // The page is shared by the cases, so each one removes its tree again.
    parent->removeFromParent();
  }
}

TEST(SceneGraph, HitTestUsesTheScaledWorldRectangleIncludingEdges) {
  EngineFixture f;
  auto parent = Node::create();
  parent->setScale(0.5f);
  auto sprite = Sprite::create("pic_200x100.png");
  ASSERT_TRUE(sprite);
  sprite->setPosition(400, 400);  // centre anchor: world centre (200, 200), size 100 x 50
  parent->addChild(sprite);
  f.page->addChild(parent);
  // The world rectangle runs from (150, 175) to (250, 225). Both of these corners count as hits,
  // and one unit beyond an edge is a miss.
  struct Probe {
    Point p;
    bool hit;
  } probes[] = {{{200, 200}, true}, {{150, 175}, true}, {{250, 225}, true},
                {{149, 200}, false}, {{200, 226}, false}, {{0, 0}, false}};
  for (const auto& probe : probes)
    EXPECT_EQ(sprite->hitTest(probe.p), probe.hit) << probe.p.x << "," << probe.p.y;
}

TEST(SceneGraph, DrawingOrderIsZThenLaterAddedOnTop) {
  auto root = Node::create();
  auto a = Node::create(), b = Node::create(), c = Node::create(), d = Node::create();
  a->setName("a"), b->setName("b"), c->setName("c"), d->setName("d");
  root->addChild(a, 5);
  root->addChild(b, -1);
  root->addChild(c, 5);
  root->addChild(d, 0);
  // Joins the names in the order of children(), which is kept sorted by z, with equals in the
  // order they arrived.
  auto names = [&] {
    std::string s;
    for (const auto& n : root->children()) s += n->name();
    return s;
  };
  EXPECT_EQ(names(), "bdac");
  // The z value does not change here, but setting it still moves the node behind c in the list and
  // so draws it on top.
  a->setZOrder(5);  // re-ordering moves it to the top of its equals
  EXPECT_EQ(names(), "bdca");
  d->setZOrder(10);
  EXPECT_EQ(names(), "bcad");

  std::string visited;
  // Children with negative z come before their parent and the rest after it, so the unnamed root,
  // shown as R, lands between b (-1) and c (5).
  visitVisibleInDrawOrder(*root, Transform{}, 1, false,
                          [&](Node& n, const Transform&, float) { visited += n.name().empty() ? "R" : n.name(); });
  EXPECT_EQ(visited, "bRcad") << "negative z before the parent";
}

TEST(SceneGraph, TagsNamesAndRefusedAdds) {
  auto root = Node::create();
  auto child = Node::create();
  root->addChild(child, 0, 543235);
  auto grandchild = Node::create();
  child->addChild(grandchild, 0, "deep");
  EXPECT_EQ(root->childByTag(543235), child.get());
  // childByName looks at direct children, while descendantByName searches the levels below them
  // too.
  EXPECT_EQ(root->childByName("deep"), nullptr);
  EXPECT_EQ(root->descendantByName("deep"), grandchild.get());

  auto other = Node::create();
  other->addChild(child);  // already has a parent
  // A refused add leaves both trees as they were: the child keeps its first parent, and the root
  // does not become a child of its own grandchild.
  EXPECT_EQ(child->parent(), root.get());
  grandchild->addChild(root);  // would make a cycle
  EXPECT_EQ(root->parent(), nullptr);

  root->removeChildByTag(543235);
  EXPECT_EQ(root->childByTag(543235), nullptr);
  // The local reference keeps the child alive after its removal, so it can still be asked for its
  // parent.
  EXPECT_EQ(child->parent(), nullptr);
}

TEST(SceneGraph, OpacityCascadesOnlyWhereAsked) {
  auto root = Node::create();
  auto parent = Node::create();
  auto child = Node::create();
  parent->addChild(child);
  root->addChild(parent);
  parent->setOpacity(128);
  child->setOpacity(128);
  auto displayedOfChild = [&] {
    // Stays at -1 if the walk does not reach the child, which tells "not visited" from an opacity
    // of 0.
    float found = -1;
    visitVisibleInDrawOrder(*root, Transform{}, 1, false, [&](Node& n, const Transform&, float o) {
      if (&n == child.get()) found = o;
    });
    return found;
  };
  // Without cascading, the parent's 128 is ignored and the child shows its own 128 / 255, about
  // 0.50. With cascading the two multiply to about 0.25.
  EXPECT_NEAR(displayedOfChild(), 128 / 255.0f, 1e-4);
  parent->setCascadesOpacity(true);
  EXPECT_NEAR(displayedOfChild(), (128 / 255.0f) * (128 / 255.0f), 1e-4);
  parent->setVisible(false);
  EXPECT_EQ(displayedOfChild(), -1) << "hidden subtrees are not visited";
  // The child was not hidden itself; the answer comes from its parent.
  EXPECT_FALSE(child->isVisibleInTree());
}

TEST(SceneGraph, LifeCycleOfAddedAndRemovedNodes) {
  EngineFixture f;
  std::vector<std::string> log;
  auto node = makeRef<testing::RecordingScene>("n", log);  // any node kind records the same
  f.page->addChild(node);
  EXPECT_EQ(log, (std::vector<std::string>{"n.enter", "n.entered"}));
  EXPECT_TRUE(node->isRunning());

  // No frame is stepped in this test, so neither the timer nor the action can finish on its own;
  // whatever disappears was taken by the removal.
  node->scheduleOnce("later", [](float) {}, 1);
  node->runAction(MoveTo::create(1, {1, 1}));
  log.clear();
  node->removeFromParent(Cleanup::No);
  // No cleanup event here: the node may be added again later and then carry on with its timers and
  // actions.
  EXPECT_EQ(log, (std::vector<std::string>{"n.leaving", "n.exit"}));
  EXPECT_TRUE(node->isScheduled("later")) << "kept without cleanup";
  EXPECT_EQ(node->runningActionCount(), 1u);

  f.page->addChild(node);
  log.clear();
  node->removeFromParent(Cleanup::Yes);
  // Cleanup comes last, after the exit, and drops the timer and the action that survived the first
  // removal.
  EXPECT_EQ(log, (std::vector<std::string>{"n.leaving", "n.exit", "n.cleanup"}));
  EXPECT_FALSE(node->isScheduled("later"));
  EXPECT_EQ(node->runningActionCount(), 0u);
}

TEST(SceneGraph, NodesRemovedDuringAFrameAreSkippedAndAddedOnesStartNextFrame) {
  EngineFixture f;
  auto first = Node::create(), second = Node::create();
  f.page->addChild(first);
  f.page->addChild(second);
  int secondCalls = 0, lateCalls = 0;
  Ref<Node> late = Node::create();
  // Scheduled before the node has a parent; an interval of 0 means a call in each frame once it is
  // running.
  late->schedule("tick", [&](float) { ++lateCalls; }, 0);
  first->schedule("tick", [&](float) {
    second->removeFromParent();
    // This callback runs again in the second frame, when the late node already has its parent.
    if (!late->parent()) f.page->addChild(late);
  }, 0);
  second->schedule("tick", [&](float) { ++secondCalls; }, 0);
  // The first node's callback runs before the second's turn and removes it, so the second must be
  // skipped although it was running when the frame began.
  f.engine.step(1.0f / 60);
  EXPECT_EQ(secondCalls, 0);
  EXPECT_EQ(lateCalls, 0) << "joined during the frame: runs from the next one";
  f.engine.step(1.0f / 60);
  EXPECT_EQ(lateCalls, 1);
}

TEST(SceneGraph, SpriteFromMissingImageIsNone) {
  EngineFixture f;
  EXPECT_FALSE(Sprite::create("missing.png"));
  auto sprite = Sprite::create("pic_30x40.png");
  ASSERT_TRUE(sprite);
  EXPECT_EQ(sprite->contentSize(), (Size{30, 40}));
  EXPECT_FALSE(sprite->setImage("missing.png"));
  EXPECT_EQ(sprite->contentSize(), (Size{30, 40})) << "a failed change keeps the old picture";
}

TEST(SceneGraph, LabelContentFollowsTextUnlessABoxIsSet) {
  EngineFixture f;  // the estimating measurer: 0.6 em a character, 1.2 em a line
  // Four characters of 0.6 * 10 give a width of 24.
  auto label = Label::create("abcd", 10);
  EXPECT_NEAR(label->contentSize().width, 24, 1e-3);
  label->setText("abcdefgh");
  EXPECT_NEAR(label->contentSize().width, 48, 1e-3);
  // A height of 0 leaves the height to the text. The 48 units of text need two lines at a width of
  // 30, and two lines of 12 make 24. With both sides set, the box alone decides the size.
  label->setBoxSize({30, 0});
  EXPECT_NEAR(label->contentSize().width, 30, 1e-3);
  EXPECT_NEAR(label->contentSize().height, 24, 1e-3) << "wrapped at the box width into two lines";
  label->setBoxSize({200, 100});
  EXPECT_EQ(label->contentSize(), (Size{200, 100}));
  EXPECT_EQ(label->text(), "abcdefgh");
}

}  // namespace
}  // namespace vorlane::engine
