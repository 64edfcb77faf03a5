/*
 * Ends the level once, a set delay after the trigger fires. TriggerOn only records the deadline;
 * Update, polled each frame, makes the call to the flow service that Start looked up.
 */
#include "game/logic/end_level_trigger.h"

#include "engine/core/time.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/level/game_flow_service.h"
#include "tavik-common/core/General/scene_search.h"

namespace GameLogic {

void EndLevelTrigger::Start() {
    BaseTrigger::Start();
    _gameFlowService = engine::Ref<GameFlowService>(TavikCommon::FindFirstInLoadedScenes<GameFlowService>());
}

void EndLevelTrigger::Update() {
    BaseTrigger::Update();
    if (_wantEndLevel && !_hasBeenTriggered && _gameFlowService && engine::Time::time() > _timeForEndLevel) {
        _gameFlowService->EndLevel();
        // Without this latch EndLevel would be called again on every later frame.
        _hasBeenTriggered = true;
    }
}

void EndLevelTrigger::TriggerOn() {
    _wantEndLevel = true;
    // Firing again before the deadline pushes it back, since the delay counts from the latest
    // firing.
    _timeForEndLevel = engine::Time::time() + delayBeforeEnd;
}

void EndLevelTrigger::RegisterType(engine::TypeBuilder<EndLevelTrigger>& builder) {
    builder.Field("delayBeforeEnd", &EndLevelTrigger::delayBeforeEnd);
}

}  // namespace GameLogic
