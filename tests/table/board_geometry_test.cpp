/*
 * Checks the arithmetic that places cells, foundations and columns, with no board model involved.
 * Expected positions are worked out by hand for a table 1440 wide, where one unit is one point,
 * and other widths scale from there. y grows upwards and a rectangle's y is its lower edge, so
 * cards further down a column have smaller values. The last tests cover the fan, which closes up
 * only after a floor has been set and fitColumns() has been given the column lengths.
 */
#include <gtest/gtest.h>

#include "table/BoardUtil.h"
#include "table/TableSettings.h"

namespace vorlane {
namespace {

constexpr float kTolerance = 0.01f;

TEST(BoardGeometry, DesignWidthBoardWithCellsOnTheRight) {
    const BoardUtil util(TableSize{1440, 2000}, nullptr);
    // Card height follows from the width at a fixed ratio of 244 to 174, about 239.79 here.
    const float g = 171.0f * 244 / 174;
    EXPECT_FLOAT_EQ(util.unit(), 1);
    EXPECT_FLOAT_EQ(util.cardWidth(), 171);
    EXPECT_NEAR(util.cardHeight(), g, kTolerance);

    const TableRect freeCell0 = util.getFreeCellRect(0);
    // Counted from the right edge: 1440 - 15 - 171 puts cell 3 at 1254, and three steps of 172.5
    // to the left give 736.5.
    EXPECT_NEAR(freeCell0.x, 736.5f, kTolerance);
    EXPECT_NEAR(freeCell0.y, 2000 - g, kTolerance);
    EXPECT_NEAR(freeCell0.width, 172.5f, kTolerance);
    EXPECT_NEAR(util.getStackCellRect(0).x, 15, kTolerance);
    EXPECT_NEAR(util.getStackCellRect(3).x, 15 + 3 * 172.5f, kTolerance);
    EXPECT_NEAR(util.getFreeCellRect(3).x, 1440 - 15 - 171, kTolerance);

    const TableRect column7 = util.getColumnFirstRect(7);
    EXPECT_NEAR(column7.x, 1254, kTolerance);
    EXPECT_NEAR(column7.maxX(), 1425, kTolerance);
    EXPECT_NEAR(column7.y, 2000 - g - 40 - g, kTolerance);
    // Cards in a column are 171 * 92 / 174 apart, about 90.41, so the card at position 5 lies some
    // 452 below the first.
    EXPECT_NEAR(util.getColumnRect(2, 5).y, column7.y - 5 * 171.0f * 92 / 174, kTolerance);
    EXPECT_NEAR(util.getTableArea().height, 2000 - g - 40, kTolerance);
}

TEST(BoardGeometry, CellSideSettingSwapsTheBlocksAndKeepsIndices) {
    MemoryTableSettings settings;
    BoardUtil util(TableSize{1440, 2000}, &settings);
    const TableRect rightCell2 = util.getFreeCellRect(2);
    const TableRect leftStack2 = util.getStackCellRect(2);
    settings.setIntegerForKey(kSettingFreeCellIsRight, 0);
    // The changed setting takes effect only through resetBoard(), which is why both rectangles are
    // taken before it.
    util.resetBoard();
    EXPECT_FALSE(util.freeCellIsRight());
    EXPECT_EQ(util.getFreeCellRect(2), leftStack2);
    EXPECT_EQ(util.getStackCellRect(2), rightCell2);
}

TEST(BoardGeometry, ScalesWithWidthAndClampsIndices) {
    const BoardUtil util(TableSize{720, 1000}, nullptr);
    EXPECT_FLOAT_EQ(util.unit(), 0.5f);
    EXPECT_FLOAT_EQ(util.cardWidth(), 85.5f);
    // Numbers out of range give the nearest valid place: cells 0 to 3, columns 0 to 7, positions
    // up to 19. A location that names no place gives an empty rectangle instead.
    EXPECT_EQ(util.getFreeCellRect(9), util.getFreeCellRect(3));
    EXPECT_EQ(util.getFreeCellRect(-1), util.getFreeCellRect(0));
    EXPECT_EQ(util.getColumnRect(8, 25), util.getColumnRect(7, 19));
    EXPECT_EQ(util.getRectFromLocation(TableLocation::create()), TableRect{});
    EXPECT_EQ(util.getRectFromLocation(TableLocation::column(3, 4)), util.getColumnRect(3, 4));
    EXPECT_EQ(util.getRectFromLocation(TableLocation::foundation(1)), util.getStackCellRect(1));
}

}  // namespace
TEST(BoardGeometry, AColumnTooLongForTheRoomAboveTheFloorClosesUpItsFan) {
    BoardUtil util(TableSize{1440, 2155}, nullptr);
    const float fullStep = util.columnStep(0);
    const float floor = 250;
    util.setFanFloor(floor);
    const struct {
        int length;
        // The first card's lower edge is at about 1635.4, which leaves 1385.4 above the floor.
        // Sixteen cards need 15 steps, about 1356, and still fit. Seventeen need about 1447, so
        // their step has to shrink to 86.6 or less.
        bool closedUp;
    } cases[] = {{1, false}, {7, false}, {13, false}, {17, true}, {19, true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.length);
        std::array<int, kColumnCount> lengths{};
        lengths[3] = c.length;
        util.fitColumns(lengths);
        const TableRect bottom = util.getColumnRect(3, c.length - 1);
        EXPECT_GE(bottom.y, floor - 0.01f) << "no card below the floor";
        EXPECT_EQ(util.columnStep(3) < fullStep, c.closedUp);
        EXPECT_FLOAT_EQ(util.columnStep(2), fullStep) << "the other columns keep their fans";
        EXPECT_FLOAT_EQ(util.getColumnRect(3, 0).y, util.getColumnRect(2, 0).y) << "the top card stays";
    }
    // Shorter again, the fan opens.
    std::array<int, kColumnCount> lengths{};
    lengths[3] = 5;
    // The result tells whether any column's spacing changed. It is true when the fan reopens and
    // false when the same lengths are given again.
    EXPECT_TRUE(util.fitColumns(lengths));
    EXPECT_FLOAT_EQ(util.columnStep(3), fullStep);
    EXPECT_FALSE(util.fitColumns(lengths)) << "nothing moved";
}

TEST(BoardGeometry, WithoutAFloorColumnsKeepTheirFullFan) {
    BoardUtil util(TableSize{1440, 2155}, nullptr);
    const float fullStep = util.columnStep(0);
    std::array<int, kColumnCount> lengths{};
    // Nineteen cards would close up above the floor used in the previous test. With none set, even
    // eight such columns stay fully open.
    lengths.fill(19);
    EXPECT_FALSE(util.fitColumns(lengths));
    EXPECT_FLOAT_EQ(util.columnStep(5), fullStep);
}

}  // namespace vorlane
