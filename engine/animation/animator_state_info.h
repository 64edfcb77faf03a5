#pragma once
// AnimatorStateInfo: what an animator reports of one state of one layer (current or next).

#include <string_view>

namespace engine {

struct AnimatorStateInfo {
    /// StateHash of the state's name; 0 when there is no such state (no controller, no blend).
    int shortNameHash = 0;
    /// Unclamped: grows past 1 for looping and one-shot states alike.
    float normalizedTime = 0.0f;
    /// Seconds the state takes at its speed × multiplier (the clip's length when that is 0); a state
    /// without a clip counts as one second.
    float length = 0.0f;
    float speed = 1.0f;
    float speedMultiplier = 1.0f;
    bool loop = false;

    bool IsName(std::string_view name) const;
};

}  // namespace engine
