#pragma once
// PolarCoordinates: a pen position in the mandala's drawing plane as a distance from the centre and an
// angle in degrees, measured from up (0, 1, 0) towards +X. The angle is never wrapped, so a pen that
// circles the centre keeps counting past 360.

#include "engine/math/vector3.h"

struct PolarCoordinates {
    float distance = 0.0f;
    float angle = 0.0f;

    PolarCoordinates() = default;
    PolarCoordinates(float distanceValue, float angleValue) : distance(distanceValue), angle(angleValue) {}

    engine::Vector3 ToPosition() const { return PolarToPos(distance, angle); }

    /// (d sin a, d cos a, 0): up turned by the angle about (0, 0, -1), times the distance.
    static engine::Vector3 PolarToPos(float polarDistance, float polarAngle);
    /// The distance clamped to 0..maxFollowDistance; the angle as it is.
    static PolarCoordinates LimitPolarInput(PolarCoordinates polar, float maxFollowDistance);
    static PolarCoordinates PosToPolar(engine::Vector3 position);
    /// Degrees between up and the direction, negative on the -X side (-180..180); 0 for a direction
    /// too short to have one.
    static float GetAngleFromPos(engine::Vector3 direction);

    friend PolarCoordinates operator+(PolarCoordinates a, PolarCoordinates b) {
        return {a.distance + b.distance, a.angle + b.angle};
    }
    friend PolarCoordinates operator-(PolarCoordinates a, PolarCoordinates b) {
        return {a.distance - b.distance, a.angle - b.angle};
    }
    bool operator==(const PolarCoordinates&) const = default;
};
