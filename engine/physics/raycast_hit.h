#pragma once
// RaycastHit: where a ray entered a collider.

#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {

class Collider;
class GameObject;
class Transform;

struct RaycastHit {
    Vector3 point;
    /// Unit surface normal at the point, facing the ray's origin.
    Vector3 normal;
    /// World units from the ray's origin; always above 0.
    float distance = 0.0f;
    /// Null in an unused hit, or once the collider is destroyed.
    Ref<Collider> collider;

    Transform* transform() const;
    GameObject* gameObject() const;
};

}  // namespace engine
