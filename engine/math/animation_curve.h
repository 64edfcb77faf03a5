#pragma once
// Keyframed float curve evaluated by cubic Hermite segments, held at its end values outside the keys.

#include <vector>

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    /// Slopes (value per time) arriving at and leaving the key; an infinite slope holds the previous value (a
    /// step).
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    constexpr Keyframe() = default;
    constexpr Keyframe(float time_, float value_) : time(time_), value(value_) {}
    constexpr Keyframe(float time_, float value_, float inTangent_, float outTangent_)
        : time(time_), value(value_), inTangent(inTangent_), outTangent(outTangent_) {}
};

class AnimationCurve {
  public:
    /// Sorted by time; AddKey keeps them so. Callers filling keys directly must keep the order.
    std::vector<Keyframe> keys;

    AnimationCurve() = default;
    explicit AnimationCurve(std::vector<Keyframe> keys_) : keys(std::move(keys_)) {}

    /// 0 with no keys; the first or last value outside the key range.
    float Evaluate(float time) const;
    /// Index of the new key, or -1 when a key already sits at that time.
    int AddKey(float time, float value);
    int AddKey(const Keyframe& key);
    void RemoveKey(int index);
    int length() const { return static_cast<int>(keys.size()); }

    /// A straight line between the two points (a constant when the times coincide).
    static AnimationCurve Linear(float timeStart, float valueStart, float timeEnd, float valueEnd);
    /// Zero tangents at both ends.
    static AnimationCurve EaseInOut(float timeStart, float valueStart, float timeEnd, float valueEnd);
    static AnimationCurve Constant(float timeStart, float timeEnd, float value);
};

}  // namespace engine
