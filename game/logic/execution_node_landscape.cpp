/*
 * Lets a logic chain go on only in landscape: the node finishes, then overwrites its status with
 * Stop in any other orientation.
 */
#include "game/logic/execution_node_landscape.h"

#include "tavik-common/orientation-override/orientation_override_manager.h"

namespace GameLogic {

void ExecutionNodeLandscape::OnExecute() {
    Finish();
    if (!TavikCommon::OrientationOverrideManager::IsLandscape()) status = Status::Stop;
}

engine::Ref<engine::GameObject> ExecutionNodeLandscape::GetGameObject() const {
    return engine::Ref<engine::GameObject>(gameObject());
}

}  // namespace GameLogic
