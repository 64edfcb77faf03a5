#pragma once
// TweenParameters: what a tween node authors for one tween: the target, the curve, the duration and the
// sounds to play with it.

#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"

struct TweenParameters {
    /// Scene data; a tween without one logs an error and does nothing.
    engine::Ref<engine::Transform> target;
    /// Normalised time to progress; values outside 0..1 are clamped.
    engine::AnimationCurve curve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
    /// Seconds; 0 puts the target at the end at once.
    float duration = 1.0f;
    /// Empty names post nothing.
    std::string audioStartEvent;
    std::string audioStopEvent;
    /// The game parameter fed with the tween's progress each frame.
    std::string audioPositionParameter;
};
