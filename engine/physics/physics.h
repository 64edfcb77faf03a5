#pragma once
// Physics: ray casts against the enabled box and sphere colliders, as their transforms stand at the
// moment of the call (colliders added or moved this frame included).
//
// A hit is the ray's entry into a collider at a distance in (0, maxDistance]: a collider that contains
// the origin is not hit. A collider is tested when bit (its object's layer) of layerMask is set.

#include <span>
#include <vector>

#include "engine/math/mathf.h"
#include "engine/math/ray.h"
#include "engine/physics/layers.h"
#include "engine/physics/raycast_hit.h"

namespace engine {

class Physics {
  public:
    static constexpr int kAllLayers = -1;
    static constexpr int kDefaultRaycastLayers = ~(1 << Layers::IgnoreRaycast);

    /// The nearest hit (ties: the collider enabled first).
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = Mathf::Infinity,
                        int layerMask = kDefaultRaycastLayers);
    /// Every hit into the caller's array; returns how many were written. Hits come in registration
    /// order, NOT SORTED by distance; when there are more than fit, the nearest ones are kept.
    static int RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results,
                               float maxDistance = Mathf::Infinity, int layerMask = kDefaultRaycastLayers);
    /// Every hit, in registration order.
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = Mathf::Infinity,
                                              int layerMask = kDefaultRaycastLayers);
};

}  // namespace engine
