/*
 * Combines the listed sensors into one condition that holds when they all do, with a guard entered
 * before the list is asked and left afterwards.
 */
#include "game/logic/sensors/and_sensor.h"

#include "engine/reflect/type_builder.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void AndSensor::Start() {
    for (const engine::Ref<Sensor>& listed : sensors)
        if (!listed) {
            // One error line covers the whole list, however many entries are missing.
            D::Error("Logic", "AndSensor lists a missing sensor, which never holds", this);
            break;
        }
    _guard.Check(*this, "AndSensor");
}

bool AndSensor::AreConditionsMet() {
    if (!_guard.Enter(*this, "AndSensor")) return false;
    bool all = true;
    for (const engine::Ref<Sensor>& listed : sensors) {
        // Asked whatever the answer so far.
        const bool holds = listed && listed->AreConditionsMet();
        all = all && holds;
    }
    _guard.Leave();
    // An empty list holds unless the guard refused, because the result starts as true.
    return all && !_guard.refused();
}

void AndSensor::RegisterType(engine::TypeBuilder<AndSensor>& builder) {
    builder.Field("sensors", &AndSensor::sensors);
}

}  // namespace GameLogic
