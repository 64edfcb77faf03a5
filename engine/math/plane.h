#pragma once
// Plane n . p + distance = 0 with a unit normal.

#include "engine/math/ray.h"
#include "engine/math/vector3.h"

namespace engine {

struct Plane {
    Vector3 normal = Vector3::up;
    float distance = 0.0f;

    constexpr Plane() = default;
    /// Through the point; the normal is normalised.
    Plane(Vector3 normal_, Vector3 point);
    /// The normal is normalised; distance is taken as given.
    Plane(Vector3 normal_, float distance_);
    /// Through three points, normal by the left-hand winding cross(b - a, c - a).
    Plane(Vector3 a, Vector3 b, Vector3 c);

    constexpr float GetDistanceToPoint(Vector3 p) const { return Vector3::Dot(normal, p) + distance; }
    /// True on the side the normal points to.
    constexpr bool GetSide(Vector3 p) const { return GetDistanceToPoint(p) > 0.0f; }
    constexpr bool SameSide(Vector3 a, Vector3 b) const {
        float da = GetDistanceToPoint(a);
        float db = GetDistanceToPoint(b);
        return (da > 0.0f && db > 0.0f) || (da <= 0.0f && db <= 0.0f);
    }
    constexpr Vector3 ClosestPointOnPlane(Vector3 p) const { return p - normal * GetDistanceToPoint(p); }
    constexpr Plane flipped() const { return Plane(-normal, -distance, Unnormalised{}); }
    void Flip() {
        normal = -normal;
        distance = -distance;
    }

    /// enter = (-(o . n) - distance) / (n . dir). No hit when n . dir is approximately 0 (enter = 0)
    /// or when enter <= 0 (enter still set, so callers can see which side).
    bool Raycast(const Ray& ray, float& enter) const;

  private:
    struct Unnormalised {};
    constexpr Plane(Vector3 n, float d, Unnormalised) : normal(n), distance(d) {}
};

}  // namespace engine
