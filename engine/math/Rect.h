#pragma once

#include <iosfwd>

#include "engine/math/Vector2.h"

namespace engine {

// Axis-aligned 2D rectangle from (x, y) with width and height. Brace-constructible:
// Rect{x, y, width, height} or Rect{position, size}.
struct Rect {
    float x = 0;
    float y = 0;
    float width = 0;
    float height = 0;

    constexpr Rect() = default;
    constexpr Rect(float x_, float y_, float width_, float height_) : x(x_), y(y_), width(width_), height(height_) {}
    constexpr Rect(Vector2 position, Vector2 size) : x(position.x), y(position.y), width(size.x), height(size.y) {}

    static constexpr Rect zero() { return {}; }
    static constexpr Rect MinMaxRect(float xmin, float ymin, float xmax, float ymax) {
        return {xmin, ymin, xmax - xmin, ymax - ymin};
    }

    constexpr float xMin() const { return x; }
    constexpr float yMin() const { return y; }
    constexpr float xMax() const { return x + width; }
    constexpr float yMax() const { return y + height; }
    constexpr Vector2 position() const { return {x, y}; }
    constexpr Vector2 size() const { return {width, height}; }
    constexpr Vector2 center() const { return {x + width / 2.0f, y + height / 2.0f}; }
    constexpr Vector2 min() const { return {xMin(), yMin()}; }
    constexpr Vector2 max() const { return {xMax(), yMax()}; }

    // Half-open: inside when xMin <= p.x < xMax and yMin <= p.y < yMax.
    constexpr bool Contains(Vector2 p) const {
        return p.x >= xMin() && p.x < xMax() && p.y >= yMin() && p.y < yMax();
    }
    // True when the interiors overlap (touching edges do not count).
    constexpr bool Overlaps(Rect o) const {
        return o.xMax() > xMin() && o.xMin() < xMax() && o.yMax() > yMin() && o.yMin() < yMax();
    }

    // Exact comparison.
    friend constexpr bool operator==(Rect, Rect) = default;
};

std::ostream& operator<<(std::ostream& os, Rect r);

}  // namespace engine
