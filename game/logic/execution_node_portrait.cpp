/*
 * Checks the orientation once, when the node executes; Stop is written after Finish so that it is
 * the last status set here.
 */
#include "game/logic/execution_node_portrait.h"

#include "tavik-common/orientation-override/orientation_override_manager.h"

namespace GameLogic {

void ExecutionNodePortrait::OnExecute() {
    Finish();
    if (!TavikCommon::OrientationOverrideManager::IsPortrait()) status = Status::Stop;
}

engine::Ref<engine::GameObject> ExecutionNodePortrait::GetGameObject() const {
    return engine::Ref<engine::GameObject>(gameObject());
}

}  // namespace GameLogic
