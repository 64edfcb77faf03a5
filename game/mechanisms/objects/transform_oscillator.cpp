/*
 * Start stores the base that Update adds the sine offset to, so nothing accumulates from frame to
 * frame.
 */
#include "game/mechanisms/objects/transform_oscillator.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"

void TransformOscillator::Start() {
    _startPosition = transform()->localPosition();
}

void TransformOscillator::Update() {
    // The offset is added before the scaling: with a speed of 2, an offset of 0.5 shifts the wave
    // by 1 radian.
    const float wave = engine::Mathf::Sin((engine::Time::time() + offset) * speed);
    transform()->SetLocalPosition(_startPosition + magnitude * wave);
}

void TransformOscillator::RegisterType(engine::TypeBuilder<TransformOscillator>& builder) {
    builder.Field("magnitude", &TransformOscillator::magnitude)
        .Field("speed", &TransformOscillator::speed)
        .Field("offset", &TransformOscillator::offset);
}
