#pragma once
// The value records of the character animator's parameters: the walk flag, the eight step flags, and
// the snapshot that is taken before a controller is swapped and put back afterwards.

#include "game/world/nav/nav_face.h"

namespace engine {
class Animator;
}

struct LocoWalkAnimParams {
    bool walk = false;

    LocoWalkAnimParams() = default;
    explicit LocoWalkAnimParams(bool walkValue) : walk(walkValue) {}
    /// Reads "walk".
    explicit LocoWalkAnimParams(const engine::Animator* animator);
    void RestoreToAnimator(engine::Animator* animator) const;
};

struct LocoStepAnimParams {
    bool destFlat = false;
    bool destStairs = false;
    bool destLadder = false;
    bool currentFlat = false;
    bool currentStairs = false;
    bool currentLadder = false;
    bool idle = false;
    bool upwards = false;

    LocoStepAnimParams() = default;
    /// Exactly one "current" flag from the origin's type and one "dest" flag from the destination's.
    LocoStepAnimParams(NavFace::NavFaceType originNavType, NavFace::NavFaceType destNavType, bool idleValue,
                       bool upwardsValue);
    /// Reads the eight flags.
    explicit LocoStepAnimParams(const engine::Animator* animator);
    /// Writes the eight flags in record order.
    void RestoreToAnimator(engine::Animator* animator) const;
};

struct MecanimParameters {
    float animSpeed = 1.0f;
    bool customToIdle = false;
    LocoStepAnimParams stepAnimParams;
    LocoWalkAnimParams walkAnimParams;

    MecanimParameters() = default;
    /// Reads "animSpeed", "customToIdle", the eight step flags and "walk".
    explicit MecanimParameters(const engine::Animator* animator);
    /// Writes them back in that order.
    void RestoreToAnimator(engine::Animator* animator) const;
};
