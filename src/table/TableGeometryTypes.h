#pragma once
// Plain rectangles in design units, origin bottom-left, y up. The table model needs them for
// drop targets without depending on the engine's own geometry types.

namespace vorlane {

struct TableSize {
    float width = 0;
    float height = 0;
};

struct TablePoint {
    float x = 0;
    float y = 0;
};

struct TableRect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    float maxX() const { return x + width; }
    float maxY() const { return y + height; }
    TablePoint center() const { return {x + width / 2, y + height / 2}; }
    bool contains(TablePoint p) const { return p.x >= x && p.x <= maxX() && p.y >= y && p.y <= maxY(); }
    // Rectangles that only share an edge do not overlap: neighbouring cells touch.
    bool overlaps(const TableRect& o) const {
        return x < o.maxX() && o.x < maxX() && y < o.maxY() && o.y < maxY();
    }
    TableRect unionWith(const TableRect& o) const;
    TableRect offsetBy(float dx, float dy) const { return {x + dx, y + dy, width, height}; }

    friend bool operator==(const TableRect&, const TableRect&) = default;
};

inline TableRect TableRect::unionWith(const TableRect& o) const {
    float left = x < o.x ? x : o.x;
    float bottom = y < o.y ? y : o.y;
    float right = maxX() > o.maxX() ? maxX() : o.maxX();
    float top = maxY() > o.maxY() ? maxY() : o.maxY();
    return {left, bottom, right - left, top - bottom};
}

}  // namespace vorlane
