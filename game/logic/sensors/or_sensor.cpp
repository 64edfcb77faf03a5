/*
 * Combines the answers of the listed sensors, asking them under a guard that stops a loop back to
 * itself.
 */
#include "game/logic/sensors/or_sensor.h"

#include "engine/reflect/type_builder.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void OrSensor::Start() {
    for (const engine::Ref<Sensor>& listed : sensors)
        if (!listed) {
            D::Error("Logic", "OrSensor lists a missing sensor, which never holds", this);
            // One error line is enough, however many entries are missing.
            break;
        }
    _guard.Check(*this, "OrSensor");
}

bool OrSensor::AreConditionsMet() {
    if (!_guard.Enter(*this, "OrSensor")) return false;
    bool any = false;
    for (const engine::Ref<Sensor>& listed : sensors) {
        // Asked whatever the answer so far.
        const bool holds = listed && listed->AreConditionsMet();
        any = any || holds;
    }
    _guard.Leave();
    // Once a loop was refused, another listed sensor that holds must not make this one hold.
    return any && !_guard.refused();
}

void OrSensor::RegisterType(engine::TypeBuilder<OrSensor>& builder) {
    builder.Field("sensors", &OrSensor::sensors);
}

}  // namespace GameLogic
