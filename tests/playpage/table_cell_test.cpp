// The list rows in their three layouts on the offscreen target: where the parts stand, long
// texts cut short on their line, and highlighting touching nothing but the background.

#include <gtest/gtest.h>

#include <string>

#include "../widgets/WidgetTestSupport.h"
#include "content/TableCell.h"

namespace vorlane {
namespace {

using namespace engine;

// Builds single rows with TableCell::createCell, without a table or a page around them, and reads
// boxes, texts and visibility from their parts. No test calls the screen directly; it is held so
// that the offscreen target exists while rows are built and measured. Most checks compare the
// boxes of neighbouring parts, so they state gaps and order instead of fixed coordinates.
class TableCellTest : public ::testing::Test {
 protected:
  testing::OffscreenFixture screen{720, 1280};
};

TEST_F(TableCellTest, EachLayoutBuildsItsOwnParts) {
  struct Case {
    TableCellType kind;
    bool detail, number, icon, value, marks;
  };
  // The title belongs to every layout and so has no column here; the flags name the parts that
  // differ, and a part a layout lacks has to be null.
  const Case cases[] = {
      {TableCellSavedGame, true, true, false, false, true},
      {TableCellMenu, false, false, false, false, false},
      {TableCellRanking, false, true, true, true, false},
  };
  for (const Case& c : cases) {
    auto cell = TableCell::createCell(1440, 285, c.kind);
    ASSERT_NE(cell, nullptr) << c.kind;
    EXPECT_EQ(cell->contentSize(), (Size{1440, 285}));
    ASSERT_NE(cell->titleLabel, nullptr) << c.kind;
    EXPECT_EQ(cell->detailLabel != nullptr, c.detail) << c.kind;
    EXPECT_EQ(cell->numberLabel != nullptr, c.number) << c.kind;
    EXPECT_EQ(cell->iconSprite != nullptr, c.icon) << c.kind;
    EXPECT_EQ(cell->valueLabel != nullptr, c.value) << c.kind;
    EXPECT_EQ(cell->unmarkedMark != nullptr && cell->markedMark != nullptr, c.marks) << c.kind;
    if (c.marks) {
      // A new row starts with both marks hidden, although they already exist.
      EXPECT_FALSE(cell->unmarkedMark->isVisible() || cell->markedMark->isVisible());
    }
    // Everything stays inside the row, clear of the separator's inset.
    for (const auto& child : cell->children()) {
      const Rect r = child->boundingBox();
      // Half a unit is allowed for rounding; the left and right edges are compared, not the
      // height.
      EXPECT_GE(r.x, -0.5f) << c.kind << " " << child->kind();
      EXPECT_LE(r.maxX(), 1440.5f) << c.kind << " " << child->kind();
    }
  }
  // A width of zero or a kind without a layout gives null and not an empty row.
  EXPECT_EQ(TableCell::createCell(0, 285, TableCellMenu), nullptr);
  EXPECT_EQ(TableCell::createCell(1440, 285, static_cast<TableCellType>(5)), nullptr);
}

TEST_F(TableCellTest, ASavedGamesNumberNameAndMarksDoNotOverlap) {
  auto cell = TableCell::createCell(1440, 285, TableCellSavedGame);
  ASSERT_NE(cell, nullptr);
  const Rect number = cell->numberLabel->boundingBox(), title = cell->titleLabel->boundingBox(),
             detail = cell->detailLabel->boundingBox(), mark = cell->markedMark->boundingBox();
  EXPECT_LE(number.maxX(), title.x);
  EXPECT_FLOAT_EQ(title.x, detail.x);
  // At least 60 units stay free between the box of the name and the mark.
  EXPECT_LE(title.maxX() + 60, mark.x + 0.5f);
  // y grows upwards, so the name's lower edge is compared with the time's upper edge. The two
  // boxes may overlap by up to 15 units, plus half a unit for rounding.
  EXPECT_GE(title.y, detail.maxY() - 15.5f) << "the name stands above the time";
}

TEST_F(TableCellTest, ARankingNameStandsClearOfTheHeadIconAndTheValue) {
  auto cell = TableCell::createCell(1440, 200, TableCellRanking);
  ASSERT_NE(cell, nullptr);
  const Rect number = cell->numberLabel->boundingBox(), icon = cell->iconSprite->boundingBox(),
             title = cell->titleLabel->boundingBox(), value = cell->valueLabel->boundingBox();
  EXPECT_LE(number.maxX(), icon.x);
  // A name cut short fills its box to the edge: the box itself keeps the gaps.
  EXPECT_GE(title.x, icon.maxX() + 20) << "the name touches the head icon";
  EXPECT_LE(title.maxX() + 20, value.x) << "the name touches the value";
}

TEST_F(TableCellTest, ALongTextIsCutShortToItsBox) {
  auto cell = TableCell::createCell(1440, 285, TableCellSavedGame);
  ASSERT_NE(cell, nullptr);
  const float width = cell->titleLabel->boxSize().width;
  setTextFitting(*cell->titleLabel, "short", width);
  EXPECT_EQ(cell->titleLabel->text(), "short");
  const std::string longName(120, 'W');
  setTextFitting(*cell->titleLabel, longName, width);
  const std::string shown = cell->titleLabel->text();
  EXPECT_LT(shown.size(), longName.size());
  // The ellipsis takes three bytes in UTF-8, so the last three bytes are compared.
  EXPECT_EQ(shown.substr(shown.size() - 3), "\u2026");
  EXPECT_LE(cell->titleLabel->textSize().width, width);
  // Cut between characters, never inside one.
  const std::string wide = "\u724c\u5c40";
  std::string many;
  for (int i = 0; i < 60; ++i) many += wide;
  setTextFitting(*cell->titleLabel, many, width);
  const std::string cut = cell->titleLabel->text();
  // Without the ellipsis the rest has to be a multiple of three: ten characters give 33 - 3 = 30
  // bytes, while a cut inside a character would leave a remainder of 1 or 2.
  EXPECT_EQ((cut.size() - 3) % 3, 0u) << "whole three-byte characters";
}

TEST_F(TableCellTest, HighlightingChangesOnlyTheBackground) {
  auto cell = TableCell::createCell(1440, 285, TableCellSavedGame);
  ASSERT_NE(cell, nullptr);
  cell->titleLabel->setText("game");
  cell->setHighlight();
  EXPECT_EQ(cell->background->color(), TableCell::kHighlight);
  EXPECT_EQ(cell->titleLabel->text(), "game");
  // Highlighting must not look like marking a game for deletion.
  EXPECT_FALSE(cell->markedMark->isVisible());
  cell->resetHighlight();
  EXPECT_EQ(cell->background->color(), TableCell::kWhite);
}

}  // namespace
}  // namespace vorlane
