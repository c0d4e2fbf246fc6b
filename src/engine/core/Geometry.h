#pragma once
// Points, sizes, rectangles and colours in design pixels. The origin is bottom-left and y grows
// upwards; a rectangle's (x, y) is its bottom-left corner.

#include <algorithm>
#include <cstdint>

namespace vorlane::engine {

struct Point {
  float x = 0, y = 0;
  friend Point operator+(Point a, Point b) { return {a.x + b.x, a.y + b.y}; }
  friend Point operator-(Point a, Point b) { return {a.x - b.x, a.y - b.y}; }
  friend Point operator*(Point a, float s) { return {a.x * s, a.y * s}; }
  friend bool operator==(Point a, Point b) = default;
};

struct Size {
  float width = 0, height = 0;
  friend bool operator==(Size a, Size b) = default;
};

struct Rect {
  float x = 0, y = 0, width = 0, height = 0;

  float minX() const { return x; }
  float maxX() const { return x + width; }
  float minY() const { return y; }
  float maxY() const { return y + height; }
  Point origin() const { return {x, y}; }
  Size size() const { return {width, height}; }
  Point centre() const { return {x + width / 2, y + height / 2}; }
  // Edges count as inside, so a tap on the border of a card still hits it.
  bool contains(Point p) const { return p.x >= x && p.x <= x + width && p.y >= y && p.y <= y + height; }
  bool intersects(const Rect& o) const {
    return !(o.x > maxX() || o.maxX() < x || o.y > maxY() || o.maxY() < y);
  }
  friend bool operator==(const Rect& a, const Rect& b) = default;
};

struct Color {
  std::uint8_t r = 255, g = 255, b = 255, a = 255;
  friend bool operator==(Color a, Color b) = default;
};

// A 2D affine map: x' = a x + c y + tx, y' = b x + d y + ty. The scene graph has no rotation,
// but keeping the full form makes composition obviously right.
struct Transform {
  float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;

  Point apply(Point p) const { return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty}; }
  // this ∘ inner: first inner, then this.
  Transform operator*(const Transform& in) const {
    return {a * in.a + c * in.b, b * in.a + d * in.b, a * in.c + c * in.d,
            b * in.c + d * in.d, a * in.tx + c * in.ty + tx, b * in.tx + d * in.ty + ty};
  }
  Transform inverse() const {
    float det = a * d - b * c;
    if (det == 0) return {};
    float ia = d / det, ib = -b / det, ic = -c / det, id = a / det;
    return {ia, ib, ic, id, -(ia * tx + ic * ty), -(ib * tx + id * ty)};
  }
  // Axis-aligned bounds of a rectangle after the map.
  Rect applyToRect(const Rect& r) const {
    Point p[4] = {apply({r.x, r.y}), apply({r.maxX(), r.y}), apply({r.x, r.maxY()}),
                  apply({r.maxX(), r.maxY()})};
    float x0 = p[0].x, x1 = p[0].x, y0 = p[0].y, y1 = p[0].y;
    for (const auto& q : p) {
      x0 = std::min(x0, q.x), x1 = std::max(x1, q.x), y0 = std::min(y0, q.y), y1 = std::max(y1, q.y);
    }
    return {x0, y0, x1 - x0, y1 - y0};
  }
};

}  // namespace vorlane::engine
