// The desktop mouse beyond the finger: tooltips where the pointer rests.

#include <gtest/gtest.h>

#include <string>

#include "EngineTestSupport.h"

namespace vorlane::engine {
namespace {

// Starts an engine with one empty running page and steps a frame, so the tests begin from a
// settled scene. Pointer positions and boxes share the same design coordinates.
struct PointerFixture {
  Engine engine;
  Ref<Scene> page = Scene::create();
  PointerFixture() {
    engine.pages().run(page);
    engine.step(0.016f);
  }
  Ref<Node> addBox(const std::string& name, Rect rect, const std::string& tooltip = "") {
    // A plain node's position is its bottom-left corner, so the rectangle maps directly: {100,
    // 100, 200, 200} covers 100 to 300 both ways. The page holds the node; the returned reference
    // lets a test hide or remove it.
    auto node = Node::create();
    node->setName(name);
    node->setPosition(rect.x, rect.y);
    node->setContentSize(rect.size());
    node->setTooltip(tooltip);
    page->addChild(node);
    return node;
  }
  void rest(double seconds) { engine.advance(seconds); }
};

TEST(Tooltip, ShowsAfterThePointerRestsAndGoesWhenItMovesTouchesOrTheNodeHides) {
  PointerFixture f;
  Ref<Node> button = f.addBox("undo", {100, 100, 200, 200}, "Undo");
  f.engine.pointerMoved({150, 150});
  f.rest(0.3);
  EXPECT_EQ(f.engine.tooltip(), nullptr) << "not at once";
  // The pointer has now rested 0.8 s in total, so the delay must lie between 0.3 s and 0.8 s.
  f.rest(0.5);
  ASSERT_NE(f.engine.tooltip(), nullptr);
  EXPECT_EQ(f.engine.tooltip()->parent(), f.page.get());
  const Rect tag = f.engine.tooltip()->worldRect();
  EXPECT_GE(tag.x, 0);
  EXPECT_GE(tag.y, 0) << "kept on the screen near its bottom edge";

  // A small tremble keeps it; a real move takes it away until the pointer rests again.
  f.engine.pointerMoved({151, 151});
  EXPECT_NE(f.engine.tooltip(), nullptr);
  // The tag has to go within this call, as no frame runs before the check.
  f.engine.pointerMoved({600, 600});
  EXPECT_EQ(f.engine.tooltip(), nullptr);
  f.rest(1);
  EXPECT_EQ(f.engine.tooltip(), nullptr) << "nothing under the pointer has a tooltip";

  f.engine.pointerMoved({150, 150});
  f.rest(1);
  ASSERT_NE(f.engine.tooltip(), nullptr);
  f.engine.touchBegan({150, 150});
  EXPECT_EQ(f.engine.tooltip(), nullptr) << "a press takes it away";
  f.engine.touchEnded({150, 150});
  f.rest(1);
  EXPECT_EQ(f.engine.tooltip(), nullptr) << "and it stays away until the mouse moves";

  // Ten units from the press is a real move, which starts the waiting anew.
  f.engine.pointerMoved({160, 160});
  f.rest(1);
  ASSERT_NE(f.engine.tooltip(), nullptr);
  button->setVisible(false);
  // Hiding the button sends no pointer event, so it takes a frame for the engine to notice.
  f.rest(0.1);
  EXPECT_EQ(f.engine.tooltip(), nullptr);
  f.engine.pointerLeft();
}

// Places a box in two opposite corners, which together try the four window edges. The long text
// makes a tag that would stick out if it were simply centred on the pointer, and a margin of 8
// must remain.
TEST(Tooltip, AButtonInACornerKeepsItsTagClearOfTheWindowsEdges) {
  struct Case {
    const char* corner;
    Rect box;
    Point pointer;
  };
  PointerFixture f;
  const Size screen = f.engine.visibleSize();
  const Case cases[] = {
      {"top right", {screen.width - 100, screen.height - 100, 100, 100}, {screen.width - 5, screen.height - 5}},
      {"bottom left", {0, 0, 100, 100}, {5, 5}},
  };
  for (const Case& c : cases) {
    Ref<Node> button = f.addBox(c.corner, c.box, "A rather long button name");
    f.engine.pointerMoved(c.pointer);
    f.rest(1);
    ASSERT_NE(f.engine.tooltip(), nullptr) << c.corner;
    const Rect tag = f.engine.tooltip()->worldRect();
    EXPECT_GE(tag.x, 8) << c.corner;
    EXPECT_GE(tag.y, 8) << c.corner;
    EXPECT_LE(tag.maxX(), screen.width - 8) << c.corner;
    EXPECT_LE(tag.maxY(), screen.height - 8) << c.corner;
    // The page is shared by both cases, so the pointer and the box are taken away and time passes
    // before the next corner is tried.
    f.engine.pointerLeft();
    button->removeFromParent();
    f.rest(0.1);
  }
}

TEST(Tooltip, TheSourceNamesNodesWithoutTextOfTheirOwnAndTheFrontmostWins) {
  PointerFixture f;
  f.addBox("back", {0, 0, 1000, 1000}, "Behind");
  f.addBox("hint", {100, 100, 200, 200});
  // The source supplies text for "hint", which was given none. For "back" it returns nothing, and
  // that node's own tooltip serves.
  f.engine.setTooltipSource([](const Node& n) { return n.name() == "hint" ? std::string("Hint (H)") : std::string(); });
  f.engine.pointerMoved({150, 150});
  f.rest(1);
  ASSERT_NE(f.engine.tooltip(), nullptr);
  EXPECT_NE(f.engine.tooltip()->worldRect().width, 0);
  // This point is outside "hint" (100 to 300) but still inside "back" (0 to 1000).
  f.engine.pointerMoved({700, 700});
  f.rest(1);
  ASSERT_NE(f.engine.tooltip(), nullptr) << "the node behind has its own text";
}

}  // namespace
}  // namespace vorlane::engine
