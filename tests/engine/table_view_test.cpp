#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineTestSupport.h"
#include "engine/core/TableView.h"

namespace vorlane::engine {
namespace {

// Rows of 285 design pixels; counts the cells it had to make.
struct Rows : TableViewDataSource, TableViewDelegate {
  std::size_t count = 15000;
  int made = 0;
  std::vector<std::string> events;

  Size cellSizeForTable(TableView&) override { return {1440, 285}; }
  std::size_t numberOfCellsInTableView(TableView&) override { return count; }
  Ref<TableViewCell> tableCellAtIndex(TableView& table, std::size_t index) override {
    Ref<TableViewCell> cell = table.dequeueCell();
    if (!cell) {
      cell = TableViewCell::create();
      ++made;
    }
    cell->setName("row" + std::to_string(index));
    return cell;
  }
  void tableCellTouched(TableView&, TableViewCell& cell) override { events.push_back("touched " + cell.name()); }
  void tableCellHighlight(TableView&, TableViewCell& cell) override { events.push_back("highlight " + cell.name()); }
  void tableCellUnhighlight(TableView&, TableViewCell& cell) override { events.push_back("unhighlight " + cell.name()); }
};

class TableViewTest : public ::testing::Test {
 protected:
  void SetUp() override {
    table = TableView::create(&rows, {1440, 1000});
    table->setDelegate(&rows);
    table->setPosition(0, 200);
    f.page->addChild(table);
    table->reloadData();
  }
  void drag(Point from, Point to) {
    f.engine.touchBegan(from);
    for (int i = 1; i <= 10; ++i) f.engine.touchMoved(from + (to - from) * (i / 10.0f));
    f.engine.touchEnded(to);
  }
  void tap(Point p) {
    f.engine.touchBegan(p);
    f.engine.touchEnded(p);
  }
  std::size_t shownCount() const { return table->container().children().size(); }

  Rows rows;
  testing::EngineFixture f;
  Ref<TableView> table;
};

TEST_F(TableViewTest, OnlyTheRowsOnScreenExistAndScrolledRowsAreReused) {
  ASSERT_TRUE(table->cellAtIndex(0));
  EXPECT_TRUE(table->cellAtIndex(3));
  EXPECT_FALSE(table->cellAtIndex(4)) << "1000 / 285: rows 0 to 3 are on screen";
  EXPECT_EQ(shownCount(), 4u);
  // Row 0's top edge is at the view's top edge.
  EXPECT_NEAR(table->cellAtIndex(0)->worldRect().maxY(), 1200, 1e-2);

  for (int i = 0; i < 20; ++i) drag({700, 300}, {700, 1100});  // 16000 pixels down the list
  EXPECT_LE(rows.made, 6) << "rows are reused, not made anew";
  EXPECT_LE(shownCount(), 5u);
  EXPECT_FALSE(table->cellAtIndex(0));
  TableViewCell* shown = table->cellAtIndex(56);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->name(), "row56");
  EXPECT_EQ(shown->index(), 56u);
}

TEST_F(TableViewTest, ATapTouchesTheRowUnderTheFingerADragDoesNot) {
  tap({700, 1100});  // row 0 spans 915..1200 on screen
  tap({700, 700});   // row 1: 630..915
  EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight row0", "unhighlight row0", "touched row0",
                                                   "highlight row1", "unhighlight row1", "touched row1"}));
  rows.events.clear();
  drag({700, 700}, {700, 900});
  EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight row1", "unhighlight row1"}));
  rows.events.clear();
  tap({700, 100});  // below the view
  EXPECT_TRUE(rows.events.empty());
}

TEST_F(TableViewTest, ReloadWithAShortListStartsAtTheTopAndEmptyListsShowNothing) {
  drag({700, 300}, {700, 900});
  rows.count = 2;
  table->reloadData();
  EXPECT_EQ(shownCount(), 2u);
  ASSERT_TRUE(table->cellAtIndex(1));
  EXPECT_NEAR(table->cellAtIndex(0)->worldRect().maxY(), 1200, 1e-2);
  EXPECT_NEAR(table->cellAtIndex(1)->worldRect().maxY(), 915, 1e-2);

  rows.count = 0;
  table->reloadData();
  EXPECT_EQ(shownCount(), 0u);
  rows.events.clear();
  tap({700, 1100});
  EXPECT_TRUE(rows.events.empty());
}

TEST_F(TableViewTest, ScrollToIndexPutsTheRowAtTheTopAndStopsAtTheEnd) {
  table->scrollToIndex(100);
  ASSERT_TRUE(table->cellAtIndex(100));
  EXPECT_NEAR(table->cellAtIndex(100)->worldRect().maxY(), 1200, 1e-2);
  table->scrollToIndex(14999);
  ASSERT_TRUE(table->cellAtIndex(14999));
  EXPECT_NEAR(table->cellAtIndex(14999)->worldRect().minY(), 200, 1e-1) << "last row at the bottom edge";
}

TEST_F(TableViewTest, RowsFollowTheSpringBackAfterAnOverscroll) {
  drag({700, 1100}, {700, 300});  // pull the top of the list down
  f.engine.advance(0.3);
  ASSERT_TRUE(table->cellAtIndex(0));
  EXPECT_NEAR(table->cellAtIndex(0)->worldRect().maxY(), 1200, 1e-2);
  EXPECT_TRUE(table->cellAtIndex(3)) << "rows that came back into view exist again";
}

TEST_F(TableViewTest, TheMouseWheelScrollsTheListUnderItButNotThroughAMask) {
  const Point inside{700, 700}, outside{700, 1500};
  const float top = table->contentOffset().y;
  // Away from the player at the top of the list: nothing above, nothing used.
  f.engine.mouseWheel(inside, 1);
  EXPECT_FLOAT_EQ(table->contentOffset().y, top);
  f.engine.mouseWheel(inside, -2);
  EXPECT_FLOAT_EQ(table->contentOffset().y, top + 2 * ScrollView::kWheelStep);
  f.engine.mouseWheel(outside, -1);
  EXPECT_FLOAT_EQ(table->contentOffset().y, top + 2 * ScrollView::kWheelStep) << "not over the list";

  // A swallowing button inside a row lets the wheel through to its list.
  auto button = Node::create();
  button->setContentSize({1440, 285});
  auto press = TouchListener::create();
  press->swallowsTouches = true;
  press->onBegan = [](const Touch&) { return true; };
  button->addTouchListener(press);
  ASSERT_NE(table->cellAtIndex(3), nullptr);
  table->cellAtIndex(3)->addChild(button);
  f.engine.mouseWheel(button->worldRect().centre(), 1);
  EXPECT_FLOAT_EQ(table->contentOffset().y, top + ScrollView::kWheelStep);

  // A full-screen mask in front (an open dialog) keeps it from the list.
  auto mask = Node::create();
  mask->setContentSize({1440, 2560});
  auto swallow = TouchListener::create();
  swallow->swallowsTouches = true;
  swallow->onBegan = [](const Touch&) { return true; };
  mask->addTouchListener(swallow);
  f.page->addChild(mask, 10);
  f.engine.mouseWheel(inside, -1);
  EXPECT_FLOAT_EQ(table->contentOffset().y, top + ScrollView::kWheelStep);
}

}  // namespace
}  // namespace vorlane::engine
