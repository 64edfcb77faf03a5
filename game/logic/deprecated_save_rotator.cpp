/*
 * Carries a wheel's angle from OnSave to OnLoad in a registered field. Both depend on the driver
 * that Awake looks up on the same object, and without it they log an error and return before
 * touching the angle.
 */
#include "game/logic/deprecated_save_rotator.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void DEPRECATED_SaveRotator::Awake() {
    _rotatorDriver = GetComponent<DEPRECATED_RotatorDriver>();
}

DEPRECATED_RotatorDriver* DEPRECATED_SaveRotator::rotatorDriver() const {
    return _rotatorDriver.Get();
}

void DEPRECATED_SaveRotator::OnSave() {
    if (!_rotatorDriver) {
        D::Error("Save", "DEPRECATED_SaveRotator on", gameObject()->name,
                 "has no DEPRECATED_RotatorDriver to save", this);
        return;
    }
    _savedAngle = _rotatorDriver->currentAngle();
}

void DEPRECATED_SaveRotator::OnLoad() {
    if (!_rotatorDriver) {
        D::Error("Save", "DEPRECATED_SaveRotator on", gameObject()->name,
                 "has no DEPRECATED_RotatorDriver to load into", this);
        return;
    }
    // The angle is the last one saved or filled in through the registered field; with neither, the
    // wheel is forced to 0.
    _rotatorDriver->ForceCurrentAngle(_savedAngle);
}

void DEPRECATED_SaveRotator::RegisterType(engine::TypeBuilder<DEPRECATED_SaveRotator>& builder) {
    // Only the angle is registered; the driver is found anew by Awake.
    builder.Field("_savedAngle", &DEPRECATED_SaveRotator::_savedAngle);
}

}  // namespace GameLogic
