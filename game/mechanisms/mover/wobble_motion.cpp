/*
 * Moves a displacement toward a target as a damped spring, one fixed time step per call. Begin
 * must run before Advance, because it supplies the limits, which start at zero and would clamp any
 * displacement to 0.
 */
#include "game/mechanisms/mover/wobble_motion.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"

using engine::Mathf;

void WobbleMotion::Begin(float target, float currentDisplacement, float minLimit, float maxLimit) {
    targetDisplacement = target;
    _currentDisplacement = currentDisplacement;
    _minDisplacement = minLimit;
    _maxDisplacement = maxLimit;
    _previousVelocity = initVelocity;
}

float WobbleMotion::Advance() {
    const float h = engine::Time::fixedDeltaTime();
    // The new rate, not the old one, moves the displacement below. From 2.4 toward 2 at rate 3
    // with a 0.02 s step and default tuning: 3 + 0.02 * (-40 - 21) = 1.78, so the slider first
    // rises to 2.4356.
    const float v =
        _previousVelocity + h * ((targetDisplacement - _currentDisplacement) * followSpringConstant -
                                 damping * Mathf::Sqrt(followSpringConstant) * _previousVelocity);
    _previousVelocity = v;
    _currentDisplacement += h * v;
    if (_currentDisplacement < _minDisplacement || _currentDisplacement > _maxDisplacement) {
        // The rate is turned round in full, without loss; damping alone takes the energy out.
        _previousVelocity = -v;
        _currentDisplacement = Mathf::Clamp(_currentDisplacement, _minDisplacement, _maxDisplacement);
    }
    return _currentDisplacement;
}

bool WobbleMotion::Stationary() const {
    // Both tests are needed: the slider passes the target at speed, and it stands still for a
    // moment at each turning point away from it.
    return Mathf::Abs(_previousVelocity) < epsilon &&
           Mathf::Abs(targetDisplacement - _currentDisplacement) < epsilon;
}

float WobbleMotion::CalculateDamping() const {
    return damping * Mathf::Sqrt(followSpringConstant);
}

void WobbleMotion::RegisterType(engine::TypeBuilder<WobbleMotion>& builder) {
    builder.Field("followSpringConstant", &WobbleMotion::followSpringConstant)
        .Field("damping", &WobbleMotion::damping)
        .Field("initVelocity", &WobbleMotion::initVelocity)
        .Field("epsilon", &WobbleMotion::epsilon);
}
