/*
 * Derives an eased value from the clock on each read, so a running easer needs no per-frame
 * update.
 */
#include "game/world/camera/easer.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"

void Easer::StartFromTo(float from, float to, float time) {
    _startTime = engine::Time::time();
    _start = from;
    _end = to;
    _duration = time;
}

float Easer::timeParam() const {
    if (!isRunning()) return 0.0f;
    if (_duration <= 0.0f) return 1.0f;
    return (engine::Time::time() - _startTime) / _duration;
}

float Easer::Blend(float t) const {
    return curve ? curve->Evaluate(t) : t;
}

float Easer::value() const {
    // The clamp follows the curve: from 2 to 6, a blend of 1.2 gives 6, not 6.8.
    return _start + (_end - _start) * engine::Mathf::Clamp01(Blend(timeParam()));
}
