#pragma once

#include <iosfwd>

#include "engine/math/Vector3.h"

namespace engine {

// Axis-aligned box: center and extents (half the size). Bounds{center, size} takes the full size.
struct Bounds {
    Vector3 center;
    Vector3 extents;

    constexpr Bounds() = default;
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(Vector3 size) { extents = size * 0.5f; }
    void SetMinMax(Vector3 min, Vector3 max) {
        extents = (max - min) * 0.5f;
        center = min + extents;
    }

    // Grows to include the point.
    void Encapsulate(Vector3 point) { SetMinMax(Vector3::Min(min(), point), Vector3::Max(max(), point)); }
    // Grows to include the other box.
    void Encapsulate(const Bounds& other) {
        Encapsulate(other.center - other.extents);
        Encapsulate(other.center + other.extents);
    }
    // Grows the size by `amount` along each axis (extents by half of it).
    void Expand(float amount) { extents += Vector3{amount, amount, amount} * 0.5f; }
    void Expand(Vector3 amount) { extents += amount * 0.5f; }

    // Inclusive of the faces.
    constexpr bool Contains(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
    }
    // Inclusive: boxes that share a face intersect.
    constexpr bool Intersects(const Bounds& o) const {
        Vector3 lo = min(), hi = max(), olo = o.min(), ohi = o.max();
        return lo.x <= ohi.x && hi.x >= olo.x && lo.y <= ohi.y && hi.y >= olo.y && lo.z <= ohi.z && hi.z >= olo.z;
    }
    // The point of the box nearest to p (p itself when inside).
    constexpr Vector3 ClosestPoint(Vector3 p) const {
        Vector3 lo = min(), hi = max();
        return {Mathf::Clamp(p.x, lo.x, hi.x), Mathf::Clamp(p.y, lo.y, hi.y), Mathf::Clamp(p.z, lo.z, hi.z)};
    }
    constexpr float SqrDistance(Vector3 p) const { return (ClosestPoint(p) - p).sqrMagnitude(); }
};

// Approximate, as Vector3 == on center and extents.
constexpr bool operator==(const Bounds& a, const Bounds& b) { return a.center == b.center && a.extents == b.extents; }

std::ostream& operator<<(std::ostream& os, const Bounds& b);

}  // namespace engine
