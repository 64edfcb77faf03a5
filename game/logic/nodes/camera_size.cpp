/*
 * Interpolates the game camera's orthographic size: the start captures the current size and resets
 * the clock, then the first tick of each frame adds the delta time and writes a new size. A run
 * that needs no frames sets targetSize and finishes inside the start, so the division in Tick is
 * left to runs with a positive duration.
 */
#include "game/logic/nodes/camera_size.h"

#include "engine/camera/camera.h"
#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/reflect/type_builder.h"
#include "game/flow/boot/game_start.h"
#include "game/foundation/util/camera_util.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

void CameraSize::OnExecute() {
    // Looked up again only when the held reference is empty.
    if (!_camera) _camera = engine::Ref<engine::Camera>(CameraUtil::GetCamera());
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        D::Error("Sequencer", info(), ": no game camera to resize", this);
        status = Status::Error;
        return;
    }
    _runTime = 0.0f;
    _fromSize = camera->orthographicSize;
    _frame.Reset();
    // A negative duration would otherwise end at once on the starting size.
    if (duration <= 0.0f || GameStart::FASTFORWARD) {
        camera->orthographicSize = targetSize;
        Finish();
    }
}

void CameraSize::Tick() {
    if (status != Status::Running || !_frame.Take()) return;
    engine::Camera* camera = _camera.Get();
    if (camera == nullptr) {
        D::Error("Sequencer", info(), ": the camera was destroyed while resizing", this);
        status = Status::Error;
        return;
    }
    _runTime += engine::Time::deltaTime();
    // The clamp keeps an overshooting curve from carrying the size past either end. Going from 5
    // to 10, t = 0.25 gives 6.25.
    const float t = engine::Mathf::Clamp01(animationCurve.Evaluate(_runTime / duration));
    camera->orthographicSize = _fromSize + (targetSize - _fromSize) * t;
    if (_runTime >= duration) Finish();
}

void CameraSize::RegisterType(engine::TypeBuilder<CameraSize>& builder) {
    builder.Field("targetSize", &CameraSize::targetSize)
        .Field("duration", &CameraSize::duration)
        .Field("animationCurve", &CameraSize::animationCurve);
}

}  // namespace GameLogic
