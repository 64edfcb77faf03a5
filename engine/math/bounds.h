#pragma once
// Axis-aligned box as centre and extents (half the size).

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

struct Bounds {
    Vector3 center;
    /// Half the size on each axis.
    Vector3 extents;

    constexpr Bounds() = default;
    /// NOTE: takes the full size, not the extents.
    constexpr Bounds(Vector3 center_, Vector3 size) : center(center_), extents(size * 0.5f) {}

    constexpr Vector3 size() const { return extents * 2.0f; }
    constexpr Vector3 min() const { return center - extents; }
    constexpr Vector3 max() const { return center + extents; }
    void SetSize(Vector3 s) { extents = s * 0.5f; }
    void SetMin(Vector3 v) { SetMinMax(v, max()); }
    void SetMax(Vector3 v) { SetMinMax(min(), v); }
    void SetMinMax(Vector3 min, Vector3 max);

    /// The surface counts as inside.
    bool Contains(Vector3 p) const;
    void Encapsulate(Vector3 p);
    void Encapsulate(const Bounds& b);
    /// Grows the size (not the extents) by amount on every axis.
    void Expand(float amount);
    void Expand(Vector3 amount);
    /// Touching boxes intersect.
    bool Intersects(const Bounds& b) const;
    /// The point itself when inside.
    Vector3 ClosestPoint(Vector3 p) const;
    float SqrDistance(Vector3 p) const;
    bool IntersectRay(const Ray& ray) const;
    /// Distance along the ray to the entry point; 0 when the origin is inside.
    bool IntersectRay(const Ray& ray, float& distance) const;

    friend constexpr bool operator==(const Bounds& a, const Bounds& b) {
        return a.center == b.center && a.extents == b.extents;
    }
    friend constexpr bool operator!=(const Bounds& a, const Bounds& b) { return !(a == b); }
};

}  // namespace engine
