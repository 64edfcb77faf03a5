#pragma once
// FinalCycleOutParameters: the settings of a level's closing zoom-out, carried by scene logic to
// ZoomController::FinalCycleOut.

#include "engine/math/animation_curve.h"

struct FinalCycleOutParameters {
    /// The chunk left on screen at the end. It is matched against the wrapped count of outward steps
    /// taken, which the levels' values are tuned for.
    int indexOfEndChunk = 0;
    /// Chunks per second at full speed.
    float maxSpeed = 0.0f;
    /// Speed over normalised time, as a fraction of maxSpeed.
    engine::AnimationCurve speedCurve;
    /// Seconds over which speedCurve runs.
    float speedCurveDuration = 0.0f;
    /// Inner camera size beyond which the remaining chunks are switched off.
    float sizeToRemoveChunks = 0.0f;
};
