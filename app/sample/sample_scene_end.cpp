/*
 * Counts updates while no performance run is on and the start sequence, if there is a flow
 * service, has stopped, then asks that service to end the level.
 */
#include "app/sample/sample_scene_end.h"

#include "engine/reflect/type_builder.h"
#include "game/devtools/performance/performance_test_bridge.h"
#include "game/flow/level/game_flow_service.h"
#include "tavik-common/core/Console/d.h"

void SampleSceneEnd::Update() {
    // A performance run visits the scenes itself.
    if (_ended || PerformanceTestBridge::PERFORMANCE_TEST_RUNNING) return;
    const engine::Ref<GameFlowService> flow = GameFlowService::Instance();
    // The scene's play starts once its title card has gone.
    if (flow && flow->startSequence.currentState() != StartSequence::SequenceState::Stopped) return;
    // With playFrames at 60, the first 59 counted updates return here and the 60th goes on.
    if (++_frames < playFrames) return;
    _ended = true;
    if (flow) {
        flow->EndLevel();
        return;
    }
    D::Error("SampleSceneEnd", "No game flow service: the scene cannot end");
}

void SampleSceneEnd::RegisterType(engine::TypeBuilder<SampleSceneEnd>& builder) {
    builder.Field("playFrames", &SampleSceneEnd::playFrames);
}
