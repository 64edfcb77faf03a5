/*
 * Works out which trigger the node names, from the direct reference or the older object reference.
 * While the older one is set it takes precedence, both in the move to the new field and in the
 * display text.
 */
#include "game/logic/trigger_node.h"

#include "engine/reflect/type_builder.h"
#include "game/logic/trigger.h"

namespace GameLogic {

void TriggerNode::UpdateLegacyObjectReference() {
    engine::GameObject* object = targetObject.Get();
    if (object == nullptr) return;
    trigger = object->GetComponent<Trigger>();
    // Once this is cleared, a further call returns early and cannot overwrite a trigger given
    // through SetTrigger.
    targetObject = engine::Ref<engine::GameObject>();
}

void TriggerNode::SetTrigger(Trigger* value) {
    trigger = value;
}

std::string TriggerNode::info() const {
    // A display query: it answers as the migration would, without changing the node.
    const Trigger* named = trigger.Get();
    // An object without a Trigger makes this null even when the trigger field is set, so the
    // fallback text is shown.
    if (const engine::GameObject* object = targetObject.Get()) named = object->GetComponent<Trigger>();
    return named != nullptr ? named->gameObject()->name : std::string("TriggerNode");
}

void TriggerNode::RegisterType(engine::TypeBuilder<TriggerNode>& builder) {
    builder.Field("triggerAction", &TriggerNode::triggerAction)
        .Field("trigger", &TriggerNode::trigger)
        .Field("targetObject", &TriggerNode::targetObject)
        .Field("_customNodeColor", &TriggerNode::_customNodeColor);
}

}  // namespace GameLogic
