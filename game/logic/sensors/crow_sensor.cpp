/*
 * Fixes a perch at the sensor's own position in Awake, then measures the crow against it in each
 * Update and stores the answer for AreConditionsMet.
 */
#include "game/logic/sensors/crow_sensor.h"

#include "engine/reflect/type_builder.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void CrowSensor::Awake() {
    targetPosition = transform()->position();
}

void CrowSensor::Start() {
    if (!crow) D::Error("Logic", "CrowSensor has no crow: it never holds", this);
}

void CrowSensor::Update() {
    _targetIsInBounds = CrowInBounds();
}

bool CrowSensor::CrowInBounds() const {
    // The crow is tested first, so a missing one gives false before its position is read.
    return crow && engine::Vector3::Distance(crow->position(), targetPosition) <= kPerchRadius;
}

void CrowSensor::RegisterType(engine::TypeBuilder<CrowSensor>& builder) {
    builder.Field("crow", &CrowSensor::crow)
        .Field("targetPosition", &CrowSensor::targetPosition)
        .Field("_targetIsInBounds", &CrowSensor::_targetIsInBounds);
}

}  // namespace GameLogic
