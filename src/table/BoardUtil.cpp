/*
 * Turns a board size into rectangles for the free cells, foundations and column slots, computed
 * ahead and served by clamped lookups. The width fixes the unit and the card size, and these place
 * the cell row and the columns. Each column's slots follow its own step, which shrinks when the
 * stored length would push the last card below the fan floor. A new floor or new lengths redo only
 * columns, while a reset redoes everything. y grows upwards.
 */
#include "table/BoardUtil.h"

#include <algorithm>

#include "table/TableSettings.h"

namespace vorlane {

namespace {

constexpr float kMargin = 15;           // in units
constexpr float kColumnGap = 6;         // in units
constexpr float kCellWidening = 1.5f;   // in units
// The gap between the cell row and the first column card is in design pixels, not units.
constexpr float kCellRowGap = 40;
constexpr float kCardAspect = 244.0f / 174.0f;
constexpr float kColumnStepRatio = 92.0f / 174.0f;

}  // namespace

BoardUtil::BoardUtil(TableSize size, const TableSettings* settings) { initWithBoardSize(size, settings); }

void BoardUtil::initWithBoardSize(TableSize size, const TableSettings* settings) {
    size_ = size;
    settings_ = settings;
    unit_ = size.width / kDesignWidth;
    resetBoard();
}

void BoardUtil::resetBoard() {
    freeCellIsRight_ = settings_ == nullptr || settings_->getIntegerForKey(kSettingFreeCellIsRight, 1) != 0;
    const float u = unit_;
    const float w = size_.width;
    const float h = size_.height;
    // Two margins of 15 and seven column gaps of 6 make up the 72 units, so eight cards fill the
    // width: 1440 gives cards 171 wide. This number has to follow any change to those constants.
    cardWidth_ = (w - 72 * u) / 8;
    cardHeight_ = cardWidth_ * kCardAspect;
    const float f = cardWidth_;
    const float g = cardHeight_;
    const float cellWidth = f + kCellWidening * u;
    const float rowY = h - g;

    std::array<TableRect, 4> left{};
    std::array<TableRect, 4> right{};
    for (int k = 0; k < 4; ++k) {
        left[k] = {kMargin * u + k * cellWidth, rowY, cellWidth, g};
        // Counted back from the right edge, so that the last card itself, not its widened cell,
        // ends at the margin.
        right[k] = {w - kMargin * u - f - (3 - k) * cellWidth, rowY, cellWidth, g};
    }
    freeCells_ = freeCellIsRight_ ? right : left;
    stacks_ = freeCellIsRight_ ? left : right;

    for (int c = 0; c < kColumnCount; ++c) layOutColumn(c);
}

float BoardUtil::columnStep(int c) const {
    const float step = cardWidth_ * kColumnStepRatio;
    const int n = lengths_[std::clamp(c, 0, kColumnCount - 1)];
    if (n < 2) return step;
    const float top = size_.height - cardHeight_ - kCellRowGap;
    // The height the first card can drop before reaching the floor, shared by n - 1 steps. On a
    // 1440 by 1080 board with floor 0 it is about 560: 7 cards keep the full step of 90, 12 close
    // up to about 51.
    const float room = top - cardHeight_ - fanFloor_;
    // Closed up, each card still shows its corner.
    return std::clamp(room / static_cast<float>(n - 1), step * 0.25f, step);
}

void BoardUtil::layOutColumn(int c) {
    const float u = unit_;
    const float f = cardWidth_;
    const float g = cardHeight_;
    const float x = kMargin * u + c * (f + kColumnGap * u);
    const float step = columnStep(c);
    for (int p = 0; p < kColumnSlotCount; ++p) {
        columns_[c][p] = {x, size_.height - g - kCellRowGap - g - p * step, f, g};
    }
}

void BoardUtil::setFanFloor(float y) {
    fanFloor_ = y;
    for (int c = 0; c < kColumnCount; ++c) layOutColumn(c);
}

bool BoardUtil::fitColumns(const std::array<int, kColumnCount>& lengths) {
    bool moved = false;
    for (int c = 0; c < kColumnCount; ++c) {
        const float before = columnStep(c);
        // Stored between the two columnStep() calls because that function reads it. Going from 5
        // to 6 cards at full step changes no slot, so nothing is laid out again.
        lengths_[c] = lengths[c];
        if (columnStep(c) != before) {
            layOutColumn(c);
            moved = true;
        }
    }
    return moved;
}

TableRect BoardUtil::getFreeCellRect(int k) const { return freeCells_[std::clamp(k, 0, kFreeCellCount - 1)]; }

TableRect BoardUtil::getStackCellRect(int suit) const {
    return stacks_[std::clamp(suit, 0, kFoundationCount - 1)];
}

TableRect BoardUtil::getColumnRect(int c, int p) const {
    return columns_[std::clamp(c, 0, kColumnCount - 1)][std::clamp(p, 0, kColumnSlotCount - 1)];
}

TableRect BoardUtil::getTableArea() const {
    return {0, 0, size_.width, size_.height - cardHeight_ - kCellRowGap};
}

TableRect BoardUtil::getRectFromLocation(const TableLocation& place) const {
    if (!place.isOnTable()) return {};
    switch (place.type) {
        case TableLocationFreeCell: return getFreeCellRect(place.index);
        case TableLocationStack: return getStackCellRect(place.index);
        case TableLocationColumn: return getColumnRect(place.index, place.position);
        default: return {};
    }
}

}  // namespace vorlane
