#pragma once
// MandalaFollowerLayout: how one follower of a mandala repeats the pen's input: what drives its angle
// and its distance from the centre, with what ratio and offset, and how many rotated and mirrored
// copies of it the figure holds.

#include <cstdint>

#include "engine/reflect/enum_names.h"

struct MandalaFollowerLayout {
    enum class DistanceSource : std::int32_t { InputPolarDistance = 0, Completion = 1, Constant = 2 };
    enum class AngleSource : std::int32_t { InputPolarAngle = 0, Completion = 1 };

    DistanceSource distanceSource = DistanceSource::InputPolarDistance;
    float distanceRatio = 1.0f;
    /// Added to the distance, in units of the controller's maxFollowDistance.
    float distanceOffset = 0.0f;
    /// Keeps the follower inside a hexagon with a corner on the up axis.
    bool constrainDistanceByHex = false;
    AngleSource angleSource = AngleSource::InputPolarAngle;
    /// Negative for a mirrored follower.
    float angleRatio = 1.0f;
    /// Degrees.
    float angleOffset = 0.0f;
    /// Rotated copies, the follower included.
    std::int32_t degreeOfSymmetry = 1;
    /// Every second copy turns the other way.
    bool alternateDirections = false;
    /// A mirrored copy at each rotation.
    bool createMirror = false;
    /// Handed out when the follower is initialised.
    std::int32_t followerId = -1;

    bool operator==(const MandalaFollowerLayout&) const = default;
};

template <>
struct engine::EnumNames<MandalaFollowerLayout::DistanceSource> {
    static constexpr engine::EnumName values[] = {
        {"InputPolarDistance", 0}, {"Completion", 1}, {"Constant", 2}};
};
template <>
struct engine::EnumNames<MandalaFollowerLayout::AngleSource> {
    static constexpr engine::EnumName values[] = {{"InputPolarAngle", 0}, {"Completion", 1}};
};
