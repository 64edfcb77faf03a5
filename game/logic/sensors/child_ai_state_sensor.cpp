/*
 * Holds while the assigned child character's follow status equals the configured one, reading it
 * afresh at each ask and keeping no state.
 */
#include "game/logic/sensors/child_ai_state_sensor.h"

#include "engine/reflect/type_builder.h"
#include "game/characters/ai_child_character.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void ChildAIStateSensor::Start() {
    if (!childCharacter) D::Error("Logic", "ChildAIStateSensor has no childCharacter: it never holds", this);
}

bool ChildAIStateSensor::AreConditionsMet() {
    // The reference is tested first, so a missing character gives false and is not dereferenced.
    return childCharacter && childCharacter->childFollowStatus() == followStatus;
}

void ChildAIStateSensor::RegisterType(engine::TypeBuilder<ChildAIStateSensor>& builder) {
    builder.Field("childCharacter", &ChildAIStateSensor::childCharacter)
        .Field("followStatus", &ChildAIStateSensor::followStatus);
}

}  // namespace GameLogic
