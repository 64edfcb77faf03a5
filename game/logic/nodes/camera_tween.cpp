/*
 * Turns a target that carries a camera into a blend routine from TweenService and hands that
 * routine to _runner, which takes over the node from there.
 */
#include "game/logic/nodes/camera_tween.h"

#include "engine/camera/camera.h"
#include "engine/reflect/type_builder.h"
#include "game/foundation/tween/tween_service.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void CameraTween::OnExecute() {
    engine::GameObject* goal = target.Get();
    if (goal == nullptr || goal->GetComponent<engine::Camera>() == nullptr) {
        D::Error("Sequencer", info(), ": the target carries no camera to blend towards; set target", this);
        status = Status::Error;
        return;
    }
    // Stays empty without a tween service; the runner gets it either way, so that failure is dealt
    // with there and not here.
    engine::Routine routine;
    if (TweenService::IsValid()) routine = TweenService::Instance()->TweenCamera(goal, duration);
    _runner.Start(*this, std::move(routine));
}

void CameraTween::RegisterType(engine::TypeBuilder<CameraTween>& builder) {
    builder.Field("target", &CameraTween::target).Field("duration", &CameraTween::duration);
}

}  // namespace GameLogic
