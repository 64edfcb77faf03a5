#pragma once
// MandalaInputPoint: one recorded point of a mandala's line, as the mandala file stores it (members in
// this order).

#include <string>

#include "engine/math/vector3.h"

struct MandalaInputPoint {
    /// The pen position in the controller's local space.
    engine::Vector3 inputPosition{0.0f, 0.0f, 0.0f};
    /// inputPosition over the controller's maxFollowDistance.
    engine::Vector3 normalisedPosition{0.0f, 0.0f, 0.0f};
    /// Length of the line from its first point to this one.
    float lineLength = 0.0f;
    /// Degrees from up towards +X.
    float polarAngle = 0.0f;
    /// Length of normalisedPosition: 1 at maxFollowDistance.
    float polarDistance = 0.0f;

    /// "(1.00, 2.50, 0.00) : length = 3", for logs.
    std::string ToString() const;

    bool operator==(const MandalaInputPoint&) const = default;
};
