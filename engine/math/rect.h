/*
 * Stores only a corner and a size; the maximum edges and the centre are computed from them on each
 * call. SetPosition and SetCenter move the rectangle without resizing it, while the edge setters
 * resize it. A negative width or height is stored as given, and the tests use the resulting edges
 * unsorted.
 */
#pragma once
// Axis-aligned 2-D rectangle from its corner (x, y) and size.

#include "engine/math/vector2.h"

namespace engine {

struct Rect {
    float x = 0.0f;
    float y = 0.0f;
    float width = 0.0f;
    float height = 0.0f;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_)
        : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size)
        : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static const Rect zero;

    // MinMaxRect(1, 2, 4, 6) stores width 3 and height 4; swapped edges give a negative size.
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 position() const { return {x, y}; }
    // Reads the current size, so call SetSize first when changing both: SetSize keeps the corner
    // and thereby shifts the centre.
    void SetCenter(Vector2 c) {
        x = c.x - width / 2.0f;
        y = c.y - height / 2.0f;
    }
    void SetPosition(Vector2 p) {
        x = p.x;
        y = p.y;
    }
    void SetSize(Vector2 s) {
        width = s.x;
        height = s.y;
    }
    /// Moves the minimum edges and keeps the maximum ones.
    void SetXMin(float v) {
        // The width has to be rewritten before x, because xMax() reads x. With x 2 and width 5,
        // SetXMin(4) gives width 3, so the right edge stays at 7.
        width = xMax() - v;
        x = v;
    }
    void SetYMin(float v) {
        height = yMax() - v;
        y = v;
    }
    void SetXMax(float v) { width = v - x; }
    void SetYMax(float v) { height = v - y; }

    /// Minimum edges inside, maximum edges outside.
    constexpr bool Contains(Vector2 p) const {
        // A zero or negative size contains no point.
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    /// Strict: rectangles that only touch do not overlap.
    constexpr bool Overlaps(const Rect& o) const {
        // A zero-size rectangle strictly inside another still overlaps it.
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Exact comparison, unlike the approximate one of Vector2.
    friend constexpr bool operator==(const Rect& a, const Rect& b) {
        return a.x == b.x && a.y == b.y && a.width == b.width && a.height == b.height;
    }
    friend constexpr bool operator!=(const Rect& a, const Rect& b) { return !(a == b); }
};

inline constexpr Rect Rect::zero{0.0f, 0.0f, 0.0f, 0.0f};

}  // namespace engine
