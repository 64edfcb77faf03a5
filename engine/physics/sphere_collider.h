#pragma once
// SphereCollider: a sphere whose centre follows the full transform and whose radius grows with the
// largest absolute component of the lossy scale, so it stays round under any scale.

#include "engine/physics/collider.h"

namespace engine {

class SphereCollider : public Collider {
  public:
    /// Local space.
    Vector3 center = Vector3::zero;
    /// Local units; a negative radius counts as its absolute value.
    float radius = 0.5f;

    Vector3 worldCenter() const;
    float worldRadius() const;

    Bounds bounds() const override;
    bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const override;
};

}  // namespace engine
