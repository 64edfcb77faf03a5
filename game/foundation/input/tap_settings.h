#pragma once
// TapSettings: what counts as a tap. The touch reader owns one set, so a scene may override it.

#include <cstdint>

struct TapSettings {
    /// Seconds a touch may last and still be a tap.
    float maxDuration = 0.3f;
    /// World units per second the finger may move at, tested once a quarter of maxDuration has passed.
    float maxVelocity = 4.0f;
    /// World units the finger may stray from where it began.
    float maxDistance = 1.0f;
    /// Taps needed before the tap fires.
    std::int32_t numTaps = 1;
};
