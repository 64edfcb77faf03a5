/*
 * Builds planes with a unit normal and intersects rays with them.
 */
#include "engine/math/plane.h"

namespace engine {

// distance reads the already normalised member, so normal must stay declared before it.
Plane::Plane(Vector3 normal_, Vector3 point)
    : normal(normal_.normalized()), distance(-Vector3::Dot(normal, point)) {}

Plane::Plane(Vector3 normal_, float distance_) : normal(normal_.normalized()), distance(distance_) {}

Plane::Plane(Vector3 a, Vector3 b, Vector3 c)
    : normal(Vector3::Cross(b - a, c - a).normalized()), distance(-Vector3::Dot(normal, a)) {}

bool Plane::Raycast(const Ray& ray, float& enter) const {
    float d = Vector3::Dot(ray.direction, normal);
    if (Mathf::Approximately(d, 0.0f)) {
        enter = 0.0f;
        return false;
    }
    // From (0, 5, 0) straight down onto the default plane: d = -1, enter = -5 / -1 = 5.
    enter = (-Vector3::Dot(ray.origin, normal) - distance) / d;
    return enter > 0.0f;
}

}  // namespace engine
