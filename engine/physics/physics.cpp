#include "engine/physics/physics.h"

#include <algorithm>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/physics/detail/collider_registry.h"

namespace engine {
namespace {

bool LayerInMask(int layer, int layerMask) {
    if (layer < 0 || layer >= Layers::kCount) return false;
    return ((static_cast<unsigned>(layerMask) >> layer) & 1u) != 0;
}

// Calls onHit(hit) for every collider the ray enters, in registration order. A ray without a
// direction is refused with an error line and hits nothing.
template <class F>
void ForEachHit(const Ray& ray, float maxDistance, int layerMask, F&& onHit) {
    if (!(maxDistance > 0.0f)) return;  // also refuses NaN, which would otherwise pass every bound
    const Ray unit(ray.origin, ray.direction);
    if (unit.direction == Vector3::zero) {
        Log::Error("Physics: ray cast with a zero direction hits nothing; pass a direction");
        return;
    }
    detail::Colliders().ForEach([&](Collider& collider) {
        if (!collider.isActiveAndEnabled() || !LayerInMask(collider.gameObject()->layer, layerMask)) return;
        RaycastHit hit;
        if (!collider.IntersectRay(unit, maxDistance, hit)) return;
        hit.collider = &collider;
        onHit(hit);
    });
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, int layerMask) {
    bool found = false;
    ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& candidate) {
        if (found && candidate.distance >= hit.distance) return;
        hit = candidate;
        found = true;
    });
    return found;
}

int Physics::RaycastNonAlloc(const Ray& ray, std::span<RaycastHit> results, float maxDistance,
                             int layerMask) {
    std::size_t count = 0;
    ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& candidate) {
        if (count < results.size()) {
            results[count++] = candidate;
            return;
        }
        if (results.empty()) return;
        // Full: the farthest kept hit (the later one on a tie) gives way to a nearer one. Shifting the
        // rest down keeps the kept hits in registration order.
        std::size_t farthest = 0;
        for (std::size_t i = 1; i < count; ++i)
            if (results[i].distance >= results[farthest].distance) farthest = i;
        if (candidate.distance >= results[farthest].distance) return;
        std::move(results.begin() + static_cast<std::ptrdiff_t>(farthest) + 1,
                  results.begin() + static_cast<std::ptrdiff_t>(count),
                  results.begin() + static_cast<std::ptrdiff_t>(farthest));
        results[count - 1] = candidate;
    });
    return static_cast<int>(count);
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, int layerMask) {
    std::vector<RaycastHit> hits;
    ForEachHit(ray, maxDistance, layerMask, [&](const RaycastHit& hit) { hits.push_back(hit); });
    return hits;
}

}  // namespace engine
