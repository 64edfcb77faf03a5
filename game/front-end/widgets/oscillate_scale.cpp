/*
 * Works out each frame's scale from the scale and time stored at start, not from the previous
 * frame, so errors do not build up and scale changes made elsewhere are overwritten.
 */
#include "game/front-end/widgets/oscillate_scale.h"

#include <cmath>

#include "engine/core/time.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

void OscillateScale::Start() {
    _startScale = transform()->localScale();
    _startTime = engine::Time::time();
}

void OscillateScale::Update() {
    const float s = std::sin((engine::Time::time() - _startTime) * _oscillateSpeed);
    // At range 0.2 and speed 1, a start scale of 1 swings between 0.8 and 1.2 about every 6.28 s.
    const float offset = _oscillateRange * s;
    transform()->SetLocalScale(_startScale + engine::Vector3(offset, offset, offset));
}

void OscillateScale::RegisterType(engine::TypeBuilder<OscillateScale>& builder) {
    builder.Field("_oscillateRange", &OscillateScale::_oscillateRange)
        .Field("_oscillateSpeed", &OscillateScale::_oscillateSpeed);
}
