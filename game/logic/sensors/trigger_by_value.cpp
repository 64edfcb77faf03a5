/*
 * Compares the current value of one driver with LimitValue. Start and AreConditionsMet both go
 * through Read, which leaves the reading in value. Each check reads again, so its answer follows
 * the driver even between steps.
 */
#include "game/logic/sensors/trigger_by_value.h"

#include "engine/reflect/type_builder.h"
#include "game/mechanisms/drivers/deprecated_dragger_driver.h"
#include "game/mechanisms/drivers/deprecated_rotator_driver.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void TriggerByValue::Start() {
    if (dragger && rotator) {
        D::Error("There's both a dragger AND a rotator assigned to the script, you should have just one.");
        return;
    }
    // The result can be dropped: without a driver value stays as it was, and the check finds that
    // out for itself.
    Read(value);
}

bool TriggerByValue::AreConditionsMet() {
    if (!Read(value)) return false;
    // A NaN reading fails the first three comparisons and satisfies NotEqualTo.
    switch (typeOfTrigger) {
        case TypeOfTrigger::LessThan:
            return value < LimitValue;
        case TypeOfTrigger::MoreThan:
            return value > LimitValue;
        case TypeOfTrigger::EqualTo:
            return value == LimitValue;
        case TypeOfTrigger::NotEqualTo:
            return value != LimitValue;
    }
    // Reached only when typeOfTrigger holds a number outside the four enumerators.
    return false;
}

bool TriggerByValue::Read(float& reading) const {
    if (dragger) {
        reading = dragger->currentDisplacement();
        return true;
    }
    if (rotator) {
        reading = rotator->currentAngle();
        return true;
    }
    return false;
}

void TriggerByValue::RegisterType(engine::TypeBuilder<TriggerByValue>& builder) {
    builder.Field("dragger", &TriggerByValue::dragger)
        .Field("rotator", &TriggerByValue::rotator)
        .Field("typeOfTrigger", &TriggerByValue::typeOfTrigger)
        .Field("LimitValue", &TriggerByValue::LimitValue)
        .Field("value", &TriggerByValue::value);
}

}  // namespace GameLogic
