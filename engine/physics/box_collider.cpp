#include "engine/physics/box_collider.h"

#include <cmath>

#include "engine/core/transform.h"

namespace engine {
namespace {

Vector3 AbsVector(const Vector3& v) {
    return {std::fabs(v.x), std::fabs(v.y), std::fabs(v.z)};
}

}  // namespace

Bounds BoxCollider::bounds() const {
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    const Vector3 extents = AbsVector(size) * 0.5f;
    // Each world extent is the reach of the three local half-axes along that world axis.
    Bounds b;
    b.center = toWorld.MultiplyPoint3x4(center);
    for (int row = 0; row < 3; ++row)
        b.extents[row] = std::fabs(toWorld(row, 0)) * extents.x + std::fabs(toWorld(row, 1)) * extents.y +
                         std::fabs(toWorld(row, 2)) * extents.z;
    return b;
}

bool BoxCollider::IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const {
    // Slab test in local space: the map is affine, so the ray parameter there is the world distance.
    const Matrix4x4 toLocal = transform()->worldToLocalMatrix();
    const Vector3 origin = toLocal.MultiplyPoint3x4(ray.origin) - center;
    const Vector3 direction = toLocal.MultiplyVector(ray.direction);
    const Vector3 extents = AbsVector(size) * 0.5f;

    float enter = -Mathf::Infinity;
    float exit = Mathf::Infinity;
    int enterAxis = -1;
    float enterSign = 0.0f;
    for (int axis = 0; axis < 3; ++axis) {
        const float o = origin[axis];
        const float d = direction[axis];
        const float e = extents[axis];
        if (d == 0.0f) {
            if (o < -e || o > e) return false;
            continue;
        }
        const float tLow = (-e - o) / d;
        const float tHigh = (e - o) / d;
        const float tNear = d > 0.0f ? tLow : tHigh;
        const float tFar = d > 0.0f ? tHigh : tLow;
        if (tNear > enter) {
            enter = tNear;
            enterAxis = axis;
            enterSign = d > 0.0f ? -1.0f : 1.0f;
        }
        exit = Mathf::Min(exit, tFar);
        if (enter > exit) return false;
    }
    // No entry axis: the ray runs inside every slab (a collapsed transform lands here too).
    if (enterAxis < 0 || enter <= 0.0f || enter > maxDistance) return false;

    // A local face normal goes to world space by the inverse transpose: a row of the inverse.
    const Vector3 normal(toLocal(enterAxis, 0), toLocal(enterAxis, 1), toLocal(enterAxis, 2));
    hit.point = ray.GetPoint(enter);
    hit.normal = (normal * enterSign).normalized();
    hit.distance = enter;
    return true;
}

}  // namespace engine
