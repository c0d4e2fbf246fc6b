#pragma once
// Card codes and table geometry. The card-code functions are pure; the geometry is built for
// one board size and recomputed when the side of the free cells changes.

#include <array>
#include <string>

#include "table/CardTypes.h"
#include "table/TableGeometryTypes.h"
#include "table/TableLocation.h"

namespace vorlane {

class TableSettings;

inline constexpr int kColumnSlotCount = 20;
// The drop test looks at the slot above the top card, so a column may hold one card less
// than it has slots.
inline constexpr int kMaxColumnCards = kColumnSlotCount - 1;
inline constexpr float kDesignWidth = 1440;

class BoardUtil {
public:
    // Card codes. The parsers answer -1 for any character outside the tables.
    static int transformRankFromEngineChar(char c);
    static int transformSuitFromEngineChar(char c);
    static std::string getRankStrBy(CardRank rank);  // "" for CardRankNone
    static std::string getSuitStrTy(CardSuit suit);

    BoardUtil() = default;
    // `settings` is read for the side of the free cells, now and at every resetBoard(); it may
    // be absent (cells on the right, the default) and must outlive this object.
    BoardUtil(TableSize size, const TableSettings* settings);
    void initWithBoardSize(TableSize size, const TableSettings* settings);
    void resetBoard();

    TableSize boardSize() const { return size_; }
    float unit() const { return unit_; }
    float cardWidth() const { return cardWidth_; }
    float cardHeight() const { return cardHeight_; }
    bool freeCellIsRight() const { return freeCellIsRight_; }

    // Out-of-range indices are clamped into the table, so a caller never reads past it.
    TableRect getFreeCellRect(int k) const;
    TableRect getStackCellRect(int suit) const;
    TableRect getColumnRect(int c, int p) const;
    TableRect getColumnFirstRect(int c) const { return getColumnRect(c, 0); }
    // Everything below the cell row and its gap.
    TableRect getTableArea() const;
    // Free cell, foundation or column slot; (0, 0, 0, 0) for a place off the table.
    TableRect getRectFromLocation(const TableLocation& place) const;

    // The lowest a column's bottom card may reach (table coordinates; the default lets columns
    // run on below the table). A column too long for the room above it closes up its fan.
    void setFanFloor(float y);
    float fanFloor() const { return fanFloor_; }
    // Lays the columns out for these lengths; answers whether any slot moved.
    bool fitColumns(const std::array<int, kColumnCount>& lengths);
    // The distance between the cards of column `c`.
    float columnStep(int c) const;

private:
    void layOutColumn(int c);

    const TableSettings* settings_ = nullptr;
    TableSize size_;
    float unit_ = 0;
    float cardWidth_ = 0;
    float cardHeight_ = 0;
    bool freeCellIsRight_ = true;
    std::array<TableRect, kFreeCellCount> freeCells_{};
    std::array<TableRect, kFoundationCount> stacks_{};
    std::array<std::array<TableRect, kColumnSlotCount>, kColumnCount> columns_{};
    float fanFloor_ = -1e9f;
    std::array<int, kColumnCount> lengths_{};
};

}  // namespace vorlane
