/*
 * Checks for the flow service, starts a coroutine that does the waiting, and finishes without
 * waiting for it.
 */
#include "game/logic/nodes/end_scene_node.h"

#include "game/flow/level/game_flow_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void EndSceneNode::OnExecute() {
    if (!GameFlowService::Instance()) {
        D::Error("Sequencer", info(), ": no GameFlowService in the scene to end the level", this);
        status = Status::Error;
        return;
    }
    StartCoroutine(EndAfterDelay());
    Finish();
}

engine::Routine EndSceneNode::EndAfterDelay() {
    co_yield engine::WaitForSeconds(kEndDelay);
    // The service is looked up again because the scene may have lost it during the wait; in that
    // case nothing happens.
    if (const engine::Ref<GameFlowService> flow = GameFlowService::Instance()) flow->EndLevel();
}

}  // namespace GameLogic
