/*
 * Stores a box as centre and extents but answers containment, overlap and ray queries on its
 * corners, which are recomputed from that pair at each use. Growing the box to cover a point or
 * another box goes through SetMinMax, which turns corners back into centre and extents; Expand
 * changes the extents alone, so the centre stays put. SqrDistance builds on the ClosestPoint
 * clamp.
 */
#include "engine/math/bounds.h"

#include <cmath>
#include <utility>

namespace engine {

void Bounds::SetMinMax(Vector3 min, Vector3 max) {
    extents = (max - min) * 0.5f;
    center = min + extents;
}

bool Bounds::Contains(Vector3 p) const {
    Vector3 lo = min();
    Vector3 hi = max();
    return p.x >= lo.x && p.x <= hi.x && p.y >= lo.y && p.y <= hi.y && p.z >= lo.z && p.z <= hi.z;
}

void Bounds::Encapsulate(Vector3 p) {
    SetMinMax(Vector3::Min(min(), p), Vector3::Max(max(), p));
}

void Bounds::Encapsulate(const Bounds& b) {
    SetMinMax(Vector3::Min(min(), b.min()), Vector3::Max(max(), b.max()));
}

void Bounds::Expand(float amount) {
    extents += Vector3(amount, amount, amount) * 0.5f;
}

void Bounds::Expand(Vector3 amount) {
    extents += amount * 0.5f;
}

bool Bounds::Intersects(const Bounds& b) const {
    Vector3 lo = min(), hi = max(), blo = b.min(), bhi = b.max();
    return lo.x <= bhi.x && hi.x >= blo.x && lo.y <= bhi.y && hi.y >= blo.y && lo.z <= bhi.z && hi.z >= blo.z;
}

Vector3 Bounds::ClosestPoint(Vector3 p) const {
    return Vector3::Min(Vector3::Max(p, min()), max());
}

float Bounds::SqrDistance(Vector3 p) const {
    return (ClosestPoint(p) - p).sqrMagnitude();
}

bool Bounds::IntersectRay(const Ray& ray) const {
    float distance = 0.0f;
    return IntersectRay(ray, distance);
}

bool Bounds::IntersectRay(const Ray& ray, float& distance) const {
    // Slab test: intersect the ray's parameter interval with each axis' entry and exit.
    float tMin = 0.0f;
    float tMax = Mathf::Infinity;
    Vector3 lo = min(), hi = max();
    for (int axis = 0; axis < 3; ++axis) {
        float o = ray.origin[axis];
        float d = ray.direction[axis];
        // A ray parallel to this slab never crosses its faces, so the origin alone decides;
        // dividing by zero would give infinities or NaN.
        if (d == 0.0f) {
            if (o < lo[axis] || o > hi[axis]) return false;
            continue;
        }
        float t1 = (lo[axis] - o) / d;
        float t2 = (hi[axis] - o) / d;
        // A negative direction meets the high face first.
        if (t1 > t2) std::swap(t1, t2);
        tMin = Mathf::Max(tMin, t1);
        tMax = Mathf::Min(tMax, t2);
        if (tMin > tMax) return false;
    }
    // Measured in multiples of the direction's length, and left untouched on a miss.
    distance = tMin;
    return true;
}

}  // namespace engine
