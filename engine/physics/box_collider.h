#pragma once
// BoxCollider: a box in its object's local space, carried by the full transform (rotated, scaled and,
// under a rotated parent with non-uniform scale, sheared like the object's mesh).

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider : public Collider {
  public:
    /// Local space.
    Vector3 center = Vector3::zero;
    /// Local space; a negative side counts as its absolute value.
    Vector3 size = Vector3::one;

    Bounds bounds() const override;
    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
