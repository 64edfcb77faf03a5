#include "game/logic/base_trigger.h"

#include "engine/core/scene.h"
#include "engine/core/scene_manager.h"
#include "game/flow/game_flow_service.h"
#include "game/flow/level_map.h"
#include "game/flow/scene_list.h"

namespace GameLogic {

void BaseTrigger::Start() {
    const engine::Scene* activeScene = engine::SceneManager::GetActiveScene();
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    if (activeScene == nullptr || !flow || !flow->levelMap) return;
    const SceneList* level = flow->levelMap->GetSceneListForPath(activeScene->path);
    if (level == nullptr) return;
    _analyticsEventName = AnalyticsEventNameIn(*level);
    _sendAnalytics = !_analyticsEventName.empty();
}

std::string BaseTrigger::AnalyticsEventNameIn(const SceneList&) const {
    // Scene lists carry no analytics event map yet, so no level names a trigger.
    return {};
}

void BaseTrigger::ForceTriggerWithAction(TriggerAction action) {
    switch (action) {
        case TriggerAction::On:
            TriggerOn();
            hasBeenTriggered = true;
            triggered = true;
            break;
        case TriggerAction::Off:
            TriggerOff();
            hasBeenTriggered = false;
            triggered = false;
            break;
    }
}

void BaseTrigger::ForceTriggerWithoutPlayingNodes(TriggerAction action) {
    switch (action) {
        case TriggerAction::On:
            hasBeenTriggered = true;
            triggered = true;
            break;
        case TriggerAction::Off:
            hasBeenTriggered = false;
            triggered = false;
            break;
    }
}

void BaseTrigger::SendAnalytics() {
    if (_areAnalyticsSent) return;
    // The chunk-complete event itself goes out with the analytics facade; until then a trigger is only
    // marked as reported, so it never reports twice.
    _areAnalyticsSent = true;
}

}  // namespace GameLogic
