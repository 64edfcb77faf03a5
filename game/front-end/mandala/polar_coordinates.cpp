#include "game/front-end/mandala/polar_coordinates.h"

#include <algorithm>
#include <cmath>

#include "engine/math/quaternion.h"

engine::Vector3 PolarCoordinates::PolarToPos(float polarDistance, float polarAngle) {
    return engine::Quaternion::AngleAxis(polarAngle, engine::Vector3(0.0f, 0.0f, -1.0f)) *
           engine::Vector3::up * polarDistance;
}

PolarCoordinates PolarCoordinates::LimitPolarInput(PolarCoordinates polar, float maxFollowDistance) {
    polar.distance = std::clamp(polar.distance, 0.0f, std::max(0.0f, maxFollowDistance));
    return polar;
}

PolarCoordinates PolarCoordinates::PosToPolar(engine::Vector3 position) {
    return {position.magnitude(), GetAngleFromPos(position)};
}

float PolarCoordinates::GetAngleFromPos(engine::Vector3 direction) {
    // The cut-off is taken on the product of the squared lengths (up's is 1), in double so that it
    // means what it says: anything shorter than about 3e-8 has no direction to speak of.
    const double squared = static_cast<double>(direction.x) * direction.x +
                           static_cast<double>(direction.y) * direction.y +
                           static_cast<double>(direction.z) * direction.z;
    if (squared < 1e-15) return 0.0f;
    const double cosine = std::clamp(static_cast<double>(direction.y) / std::sqrt(squared), -1.0, 1.0);
    const float angle = static_cast<float>(std::acos(cosine)) * 57.29578f;
    return direction.x < 0.0f ? -angle : angle;
}
