/*
 * Start stores the local position as the base and Update recomputes the local position from it and
 * the clock, so no drift builds up.
 */
#include "game/mechanisms/objects/transform_offset_cycle.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"

void TransformOffsetCycle::Start() {
    _startPosition = transform()->localPosition();
}

void TransformOffsetCycle::Update() {
    if (frequency == 0.0f) return;
    // With a frequency of 2 at time 0.5 the phase is 0.25, and the curve is read at |(0.25 - 0.5)
    // x 2| = 0.5.
    const float phase = engine::Mathf::Fmod(engine::Time::time(), frequency) / frequency;
    const float along = curve.Evaluate(engine::Mathf::Abs((phase - 0.5f) * 2.0f));
    transform()->SetLocalPosition(_startPosition + magnitude * along);
}

void TransformOffsetCycle::RegisterType(engine::TypeBuilder<TransformOffsetCycle>& builder) {
    builder.Field("magnitude", &TransformOffsetCycle::magnitude)
        .Field("frequency", &TransformOffsetCycle::frequency)
        .Field("curve", &TransformOffsetCycle::curve);
}
