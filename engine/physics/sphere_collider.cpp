/*
 * Treats the shape as a true sphere in world space, whatever the transform's scale, and solves the
 * ray against it there. Bounds and ray test share the same centre and radius helpers, so they
 * agree.
 */
#include "engine/physics/sphere_collider.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {

Vector3 SphereCollider::worldCenter() const {
    return transform()->TransformPoint(center);
}

float SphereCollider::worldRadius() const {
    const Vector3 s = transform()->lossyScale();
    // The largest absolute axis scale applies to the whole sphere: radius 0.5 at scale (1, -3, 2)
    // gives 1.5.
    return std::fabs(radius) * Mathf::Max(Mathf::Max(std::fabs(s.x), std::fabs(s.y)), std::fabs(s.z));
}

Bounds SphereCollider::bounds() const {
    const float r = worldRadius();
    return Bounds(worldCenter(), Vector3(r, r, r) * 2.0f);
}

bool SphereCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    const float r = worldRadius();
    // Also protects the division by r in the normal.
    if (!(r > 0.0f)) return false;
    const Vector3 c = worldCenter();
    const Vector3 toOrigin = ray.origin - c;
    const float c2 = toOrigin.sqrMagnitude() - r * r;
    if (c2 <= 0.0f) return false;  // the origin is inside (or on) the sphere
    // With a unit direction the distance t solves t*t + 2*b*t + c2 = 0, and the smaller root is
    // the entry. Starting 5 units before the centre with r = 1: b = -5, c2 = 24, discriminant 1,
    // distance 4.
    const float b = Vector3::Dot(toOrigin, ray.direction);
    const float discriminant = b * b - c2;
    if (discriminant < 0.0f) return false;
    const float distance = -b - std::sqrt(discriminant);
    if (distance <= 0.0f || distance > maxDistance) return false;
    hit.point = ray.GetPoint(distance);
    hit.normal = (hit.point - c) / r;
    hit.distance = distance;
    return true;
}

}  // namespace engine
