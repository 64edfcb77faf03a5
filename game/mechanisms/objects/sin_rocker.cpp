/*
 * Captures the local Euler angles in Start, and Update rebuilds the angles from that base, so no
 * error builds up over frames.
 */
#include "game/mechanisms/objects/sin_rocker.h"

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"

void SinRocker::Start() {
    _startRotation = transform()->localEulerAngles();
}

void SinRocker::Update() {
    const float wave = engine::Mathf::Sin((engine::Time::time() + offset) * frequency);
    // With the defaults, z swings from 15 degrees below its start value to 15 above.
    transform()->SetLocalEulerAngles(_startRotation + axis.normalized() * magnitude * wave);
}

void SinRocker::RegisterType(engine::TypeBuilder<SinRocker>& builder) {
    builder.Field("axis", &SinRocker::axis)
        .Field("frequency", &SinRocker::frequency)
        .Field("magnitude", &SinRocker::magnitude)
        .Field("offset", &SinRocker::offset);
}
