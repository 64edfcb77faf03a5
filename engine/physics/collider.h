#pragma once
// Collider: a shape that ray casts can hit, posed by its object's full transform. Only enabled colliders
// on active objects are hit; they are registered for queries while enabled, in the order they were
// enabled, which is the order Physics reports hits in.

#include "engine/core/behaviour.h"
#include "engine/math/bounds.h"
#include "engine/math/ray.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Collider : public Behaviour {
  public:
    /// Kept for the game's data; ray casts hit triggers like any other collider.
    bool isTrigger = false;

    /// Always null: there are no 3-D bodies.
    Component* attachedRigidbody() const { return nullptr; }

    /// World-space box around the shape as it stands now.
    virtual Bounds bounds() const = 0;

    /// This collider alone: the ray's entry at a distance in (0, maxDistance]. No hit when the collider
    /// is disabled or inactive, or when it contains the origin.
    bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance);

    /// The shape alone, whatever the enabled state; the direction must be unit length. Fills point,
    /// normal and distance, not the collider.
    virtual bool IntersectRay(const Ray& ray, float maxDistance, RaycastHit& hit) const = 0;

    void OnEnable() override;
    void OnDisable() override;
};

}  // namespace engine
