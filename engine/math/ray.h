#pragma once
// A half-line from an origin along a unit direction.

#include "engine/math/vector3.h"

namespace engine {

struct Ray {
    Vector3 origin;
    /// Unit length (normalised by the constructor); zero when built from a (nearly) zero vector.
    Vector3 direction = Vector3::forward;

    constexpr Ray() = default;
    Ray(Vector3 origin_, Vector3 direction_) : origin(origin_), direction(direction_.normalized()) {}

    constexpr Vector3 GetPoint(float distance) const { return origin + direction * distance; }
};

}  // namespace engine
