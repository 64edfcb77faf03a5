/*
 * Evaluates a curve through time-sorted keys by finding the two keys around a time and blending
 * their values and slopes with a cubic. AddKey and the factory functions keep the order that the
 * binary searches depend on.
 */
#include "engine/math/animation_curve.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

float AnimationCurve::Evaluate(float time) const {
    if (keys.empty()) return 0.0f;
    if (time <= keys.front().time) return keys.front().value;
    if (time >= keys.back().time) return keys.back().value;
    // Finds the first key later than time. The two returns above rule out both ends, so a finite
    // time has a key on each side.
    auto next = std::upper_bound(keys.begin(), keys.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& k1 = *next;
    const Keyframe& k0 = *(next - 1);
    float dt = k1.time - k0.time;
    if (dt <= 0.0f) return k1.value;
    if (!std::isfinite(k0.outTangent) || !std::isfinite(k1.inTangent)) return k0.value;
    // s runs from 0 to 1 across the segment, so slopes per unit of time are scaled by dt below.
    // Between (0, 0) and (2, 10) with zero tangents, time 0.5 gives s = 0.25, h01 = 0.15625 and
    // the result 1.5625.
    float s = (time - k0.time) / dt;
    float s2 = s * s;
    float s3 = s2 * s;
    float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    float h10 = s3 - 2.0f * s2 + s;
    float h01 = -2.0f * s3 + 3.0f * s2;
    float h11 = s3 - s2;
    return h00 * k0.value + h10 * dt * k0.outTangent + h01 * k1.value + h11 * dt * k1.inTangent;
}

int AnimationCurve::AddKey(float time, float value) {
    return AddKey(Keyframe(time, value));
}

int AnimationCurve::AddKey(const Keyframe& key) {
    auto at = std::lower_bound(keys.begin(), keys.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    // A key at the same time is kept unchanged, so equal times never arise here.
    if (at != keys.end() && at->time == key.time) return -1;
    auto inserted = keys.insert(at, key);
    return static_cast<int>(inserted - keys.begin());
}

void AnimationCurve::RemoveKey(int index) {
    if (index < 0 || index >= length()) {
        Log::Error("AnimationCurve::RemoveKey: index " + std::to_string(index) + " is outside the " +
                   std::to_string(length()) + " keys");
        return;
    }
    keys.erase(keys.begin() + index);
}

AnimationCurve AnimationCurve::Linear(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    // Swapping the ends keeps the keys sorted.
    if (timeEnd < timeStart) return Linear(timeEnd, valueEnd, timeStart, valueStart);
    // With this slope at both ends the cubic becomes a straight line: from (0, 0) to (2, 10) it is
    // 5, and time 0.5 gives 2.5.
    float slope = (valueEnd - valueStart) / (timeEnd - timeStart);
    return AnimationCurve(
        {Keyframe(timeStart, valueStart, 0.0f, slope), Keyframe(timeEnd, valueEnd, slope, 0.0f)});
}

AnimationCurve AnimationCurve::EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd) {
    if (timeStart == timeEnd) return AnimationCurve({Keyframe(timeStart, valueStart)});
    if (timeEnd < timeStart) return EaseInOut(timeEnd, valueEnd, timeStart, valueStart);
    return AnimationCurve({Keyframe(timeStart, valueStart), Keyframe(timeEnd, valueEnd)});
}

AnimationCurve AnimationCurve::Constant(float timeStart, float timeEnd, float value) {
    return Linear(timeStart, value, timeEnd, value);
}

}  // namespace engine
