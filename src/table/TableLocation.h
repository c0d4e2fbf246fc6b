#pragma once
// A place on the table. Equality deliberately ignores `position`: two places in the same
// column are the same place, which is what the tap cycling and the history compare.

#include <cstdint>

namespace vorlane {

enum TableLocationType : std::int32_t {
    TableLocationNone = 0,
    TableLocationFreeCell = 1,
    TableLocationStack = 2,  // a foundation, indexed by suit
    TableLocationColumn = 3,
};

inline constexpr int kFreeCellCount = 4;
inline constexpr int kFoundationCount = 4;
inline constexpr int kColumnCount = 8;

struct TableLocation {
    TableLocationType type = TableLocationNone;
    std::int32_t index = 0;
    // Column: the slot counted from the bottom card at 0. Free cells and foundations built by
    // the rules carry 1; a fresh empty record carries 0.
    std::int32_t position = 0;

    static TableLocation create() { return {}; }
    static TableLocation create(TableLocationType type, std::int32_t index, std::int32_t position) {
        return {type, index, position};
    }
    static TableLocation freeCell(int k) { return {TableLocationFreeCell, k, 1}; }
    static TableLocation foundation(int suit) { return {TableLocationStack, suit, 1}; }
    static TableLocation column(int c, int position) { return {TableLocationColumn, c, position}; }

    bool init(TableLocationType t, std::int32_t i, std::int32_t p) {
        type = t;
        index = i;
        position = p;
        return true;
    }
    bool isEqual(const TableLocation* other) const {
        return other != nullptr && other->type == type && other->index == index;
    }
    bool isEqual(const TableLocation& other) const { return isEqual(&other); }
    TableLocation cloneOne() const { return *this; }
    void reInitWithOther(const TableLocation* other) {
        if (other != nullptr) *this = *other;
    }

    bool isNone() const { return type == TableLocationNone; }
    bool isFreeCell() const { return type == TableLocationFreeCell; }
    bool isStack() const { return type == TableLocationStack; }
    bool isColumn() const { return type == TableLocationColumn; }
    // Whether the type is known and the index names an existing pile of that type.
    bool isOnTable() const;

    // Exact comparison of all three values, for tests and containers; the game compares with
    // isEqual.
    friend bool operator==(const TableLocation&, const TableLocation&) = default;
};

inline bool TableLocation::isOnTable() const {
    switch (type) {
        case TableLocationFreeCell: return index >= 0 && index < kFreeCellCount;
        case TableLocationStack: return index >= 0 && index < kFoundationCount;
        case TableLocationColumn: return index >= 0 && index < kColumnCount;
        default: return false;
    }
}

}  // namespace vorlane
