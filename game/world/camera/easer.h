#pragma once
// Easer: a timed value between two numbers along an optional curve, read on scaled game time. It
// keeps running past its duration until End(), so readers decide when a snap is over.

#include <optional>

#include "engine/math/animation_curve.h"

class Easer {
  public:
    /// Start time of an easer that is not running.
    static constexpr float kNotRunning = -1.0f;

    /// Maps the time parameter to the blend; none blends linearly.
    std::optional<engine::AnimationCurve> curve;

    void StartFromTo(float from, float to, float time);
    void End() { _startTime = kNotRunning; }
    /// 0 when not running, 1 for a duration of 0 or less, else the elapsed fraction (not clamped).
    float timeParam() const;
    /// start + (end - start) x blend, with the blend held to [0, 1] so the value stays between the ends.
    float value() const;
    bool isRunning() const { return _startTime != kNotRunning; }
    /// The curve at t, or t itself without a curve.
    float Blend(float t) const;

  private:
    float _startTime = kNotRunning;
    float _start = 0.0f;
    float _end = 0.0f;
    float _duration = 0.0f;
};
