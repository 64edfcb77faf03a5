/*
 * Connects colliders to the shared query registry as they are enabled and disabled, and casts a
 * ray against a single collider without going through that registry.
 */
#include "engine/physics/collider.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/detail/collider_registry.h"

namespace engine {

namespace detail {
EnabledRegistry<Collider>& Colliders() {
    // Built on first use, so it exists whenever a collider needs it, whatever the order of static
    // initialization.
    static EnabledRegistry<Collider> registry;
    return registry;
}
}  // namespace detail

Transform* RaycastHit::transform() const {
    const Collider* c = collider.Get();
    return c != nullptr ? c->transform() : nullptr;
}

GameObject* RaycastHit::gameObject() const {
    const Collider* c = collider.Get();
    return c != nullptr ? c->gameObject() : nullptr;
}

bool Collider::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance) {
    // Written as a negated comparison so that a NaN distance is refused too.
    if (!isActiveAndEnabled() || !(maxDistance > 0.0f)) return false;
    const Ray unit(ray.origin, ray.direction);
    if (unit.direction == Vector3::zero) return false;
    if (!IntersectRay(unit, maxDistance, hit)) return false;
    hit.collider = this;
    return true;
}

void Collider::OnEnable() {
    detail::Colliders().Add(this);
}
void Collider::OnDisable() {
    detail::Colliders().Remove(this);
}

}  // namespace engine
