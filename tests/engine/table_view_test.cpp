/*
 * Drives a list of rows through the engine with synthetic touches, drags and wheel turns, then
 * checks which cells exist, where they lie on screen and which delegate calls came. The fixture's
 * Rows object is both data source and delegate, so the table pulls its cells from it and reports
 * touches back to it. Its count can be changed between calls, but the table shows the change only
 * after reloadData. Screen positions have y growing upwards, so going down the list means dragging
 * the finger up.
 */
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
  // Grows only when dequeueCell had nothing to give, so a low number after a long scroll proves
  // that cells are reused.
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
    // Set on reused cells as well as new ones, because a reused cell still carries the name of the
    // row it showed before.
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
    // At position (0, 200) and 1000 high, the view covers y 200 to 1200 on screen; the expected
    // edges below come from these two numbers.
    table = TableView::create(&rows, {1440, 1000});
    table->setDelegate(&rows);
    table->setPosition(0, 200);
    f.page->addChild(table);
    table->reloadData();
  }
  void drag(Point from, Point to) {
    f.engine.touchBegan(from);
    // Ten equal steps, so the view sees a gradual movement and the last step lands exactly on the
    // end point.
    for (int i = 1; i <= 10; ++i) f.engine.touchMoved(from + (to - from) * (i / 10.0f));
    f.engine.touchEnded(to);
  }
  void tap(Point p) {
    f.engine.touchBegan(p);
    f.engine.touchEnded(p);
  }
  // Counts what hangs in the container, so a cell left attached after scrolling out would show up
  // here.
  std::size_t shownCount() const { return table->container().children().size(); }

  // Declared before the engine and the table so that it is destroyed after them: the table is
  // given a plain pointer to it.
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
  // A view 1000 high can touch at most five rows of 285 at once: three whole ones and a part at
  // each end. The limit of six leaves room for one spare.
  EXPECT_LE(rows.made, 6) << "rows are reused, not made anew";
  EXPECT_LE(shownCount(), 5u);
  EXPECT_FALSE(table->cellAtIndex(0));
  // 16000 / 285 is a little over 56, so row 56 is the top row, with 16000 - 56 * 285 = 40 pixels
  // of it scrolled off.
  TableViewCell* shown = table->cellAtIndex(56);
  ASSERT_TRUE(shown);
  EXPECT_EQ(shown->name(), "row56");
  EXPECT_EQ(shown->index(), 56u);
}

TEST_F(TableViewTest, ATapTouchesTheRowUnderTheFingerADragDoesNot) {
  tap({700, 1100});  // row 0 spans 915..1200 on screen
  tap({700, 700});   // row 1: 630..915
  // A row lights up when the finger goes down. On release the highlight is taken back first and
  // the touch reported after it.
  EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight row0", "unhighlight row0", "touched row0",
                                                   "highlight row1", "unhighlight row1", "touched row1"}));
  rows.events.clear();
  // The finger goes down on row 1 and lights it. Once the movement counts as a scroll the
  // highlight is withdrawn, and no touch is reported on release.
  drag({700, 700}, {700, 900});
  EXPECT_EQ(rows.events, (std::vector<std::string>{"highlight row1", "unhighlight row1"}));
  rows.events.clear();
  tap({700, 100});  // below the view
  EXPECT_TRUE(rows.events.empty());
}

TEST_F(TableViewTest, ReloadWithAShortListStartsAtTheTopAndEmptyListsShowNothing) {
  // Scrolls 600 pixels down first, so that an offset kept over the reload would put the two
  // remaining rows in the wrong place.
  drag({700, 300}, {700, 900});
  rows.count = 2;
  table->reloadData();
  EXPECT_EQ(shownCount(), 2u);
  ASSERT_TRUE(table->cellAtIndex(1));
  EXPECT_NEAR(table->cellAtIndex(0)->worldRect().maxY(), 1200, 1e-2);
  // Row 1 starts where row 0 ends: 1200 - 285 = 915. The two rows fill only 570 of the 1000 pixels
  // and still sit at the top.
  EXPECT_NEAR(table->cellAtIndex(1)->worldRect().maxY(), 915, 1e-2);

  rows.count = 0;
  table->reloadData();
  EXPECT_EQ(shownCount(), 0u);
  rows.events.clear();
  // This point was on row 0 before the list became empty, so a cell left behind would report the
  // tap.
  tap({700, 1100});
  EXPECT_TRUE(rows.events.empty());
}

TEST_F(TableViewTest, ScrollToIndexPutsTheRowAtTheTopAndStopsAtTheEnd) {
  table->scrollToIndex(100);
  ASSERT_TRUE(table->cellAtIndex(100));
  EXPECT_NEAR(table->cellAtIndex(100)->worldRect().maxY(), 1200, 1e-2);
  // The last row cannot reach the top edge because no rows follow it to fill the view. The scroll
  // stops when its lower edge meets the view's lower edge at y 200.
  table->scrollToIndex(14999);
  ASSERT_TRUE(table->cellAtIndex(14999));
  EXPECT_NEAR(table->cellAtIndex(14999)->worldRect().minY(), 200, 1e-1) << "last row at the bottom edge";
}

TEST_F(TableViewTest, RowsFollowTheSpringBackAfterAnOverscroll) {
  drag({700, 1100}, {700, 300});  // pull the top of the list down
  // Lets the spring run out. The rows have to be laid out again while the animation moves the
  // container, with no touch to prompt it.
  f.engine.advance(0.3);
  ASSERT_TRUE(table->cellAtIndex(0));
  EXPECT_NEAR(table->cellAtIndex(0)->worldRect().maxY(), 1200, 1e-2);
  EXPECT_TRUE(table->cellAtIndex(3)) << "rows that came back into view exist again";
}

// Rows of two heights, as a settings list has: 350 for every third row, 200 for the others.
struct MixedRows : Rows {
  // The inherited cellSizeForTable still answers 285 for every row, so the heights checked below
  // show that the delegate's size for a single row wins over it.
  Size tableCellSizeForIndex(TableView&, std::size_t index) override { return {1440, index % 3 == 2 ? 350.f : 200.f}; }
};

TEST(TableViewRowHeights, RowsOfTheirOwnHeightStackWithoutGapsAndScroll) {
  testing::EngineFixture f;
  MixedRows rows;
  rows.count = 10;
  auto table = TableView::create(&rows, {1440, 1000});
  table->setDelegate(&rows);
  table->setPosition(0, 200);
  f.page->addChild(table);
  table->reloadData();

  // Rows 0..4 are 200, 200, 350, 200, 200 high: 1150 in all, so row 4 is cut by the bottom edge.
  float top = 1200;
  // The tops come to 1200, 1000, 800, 450 and 250. Row 5 would start at 50, below the view's lower
  // edge at 200, so it must not exist.
  for (std::size_t i = 0; i <= 4; ++i) {
    TableViewCell* cell = table->cellAtIndex(i);
    ASSERT_TRUE(cell) << "row " << i;
    EXPECT_NEAR(cell->worldRect().maxY(), top, 1e-2) << "row " << i;
    EXPECT_NEAR(cell->contentSize().height, i == 2 ? 350 : 200, 1e-3) << "row " << i;
    top -= cell->contentSize().height;
  }
  EXPECT_FALSE(table->cellAtIndex(5));
  // Rows 2, 5 and 8 are the tall ones among the ten, which gives 1400 + 1050 = 2450.
  EXPECT_NEAR(table->innerSize().height, 7 * 200 + 3 * 350, 1e-2);

  // A tap finds the tall row by its own extent: it spans 650..1000 on screen.
  f.engine.touchBegan({700, 660});
  f.engine.touchEnded({700, 660});
  EXPECT_EQ(rows.events.back(), "touched row2");

  table->scrollToIndex(9);
  ASSERT_TRUE(table->cellAtIndex(9));
  EXPECT_NEAR(table->cellAtIndex(9)->worldRect().minY(), 200, 1e-1) << "last row at the bottom edge";
  EXPECT_FALSE(table->cellAtIndex(0));
}

TEST_F(TableViewTest, TheWheelScrollsTheListUnderThePointerAndStopsAtTheEnds) {
  const float top = table->contentOffset().y;
  f.engine.scrollWheel({700, 700}, {0, 570});  // two rows down
  EXPECT_NEAR(table->contentOffset().y, top + 570, 1e-2);
  ASSERT_TRUE(table->cellAtIndex(2));
  EXPECT_NEAR(table->cellAtIndex(2)->worldRect().maxY(), 1200, 1e-2);
  // Far more than the distance scrolled so far: the wheel is clamped at the top and does not pull
  // the list beyond it.
  f.engine.scrollWheel({700, 700}, {0, -10000});
  EXPECT_NEAR(table->contentOffset().y, top, 1e-2) << "no further than the top";
  f.engine.scrollWheel({700, 100}, {0, 570});
  EXPECT_NEAR(table->contentOffset().y, top, 1e-2) << "the pointer is below the list";
  // Starts from the very end, so the next turn has nowhere left to go.
  table->scrollToIndex(14999);
  const float end = table->contentOffset().y;
  f.engine.scrollWheel({700, 700}, {0, 570});
  EXPECT_NEAR(table->contentOffset().y, end, 1e-2) << "no further than the end";
}

TEST_F(TableViewTest, AButtonInARowLetsTheWheelThroughADialogInFrontDoesNot) {
  // A swallowing button inside row 0, as list rows carry.
  auto button = Node::create();
  button->setContentSize({200, 100});
  auto press = TouchListener::create();
  // Swallowing applies to touches. The button has no scroll handler, so a wheel turn over it has
  // to reach the table it sits in.
  press->swallowsTouches = true;
  press->onBegan = [](const Touch&) { return true; };
  button->addTouchListener(press);
  table->cellAtIndex(0)->addChild(button);
  const float top = table->contentOffset().y;
  // Aims at the middle of the button, so the button is the first thing under the pointer.
  f.engine.scrollWheel(button->worldRect().centre(), {0, 100});
  EXPECT_NEAR(table->contentOffset().y, top + 100, 1e-2);

  auto dialog = Node::create();
  dialog->setContentSize({1440, 2560});
  auto modal = TouchListener::create();
  modal->swallowsTouches = true;
  modal->onBegan = [](const Touch&) { return true; };
  dialog->addTouchListener(modal);
  // The dialog is a sibling of the table, in front of it by its order of 10, and covers the whole
  // page. The button above was a descendant of the table.
  f.page->addChild(dialog, 10);
  f.engine.scrollWheel({700, 700}, {0, 100});
  EXPECT_NEAR(table->contentOffset().y, top + 100, 1e-2) << "the dialog keeps the wheel";
}

}  // namespace
}  // namespace vorlane::engine
