/*
 * Drives a CameraShake from a level-graph node: the start records the pose of the transform that
 * is about to be moved, and each running tick writes strength, limits and speed into the shake.
 * The node never moves the transform itself while shaking; at the end it zeroes the strength and
 * puts the recorded pose back. Tick depends on a successful start, because the begin time, the
 * shaken transform and its pose are all captured there.
 */
#include "game/logic/nodes/camera_shake_node.h"

#include "engine/core/game_object.h"
#include "engine/reflect/type_builder.h"
#include "game/logic/nodes/node_text.h"
#include "game/world/camera/camera_shake.h"
#include "tavik-common/core/Console/d.h"

namespace GameLogic {

engine::Transform* CameraShakeNode::ShakenTransform() const {
    CameraShake* camShake = shake.Get();
    if (camShake == nullptr) return nullptr;
    // The shake overwrites cameraMovementTransform's pose, which may not be its own transform: that is
    // the pose to put back.
    if (engine::Transform* moved = camShake->cameraMovementTransform.Get()) return moved;
    return camShake->transform();
}

void CameraShakeNode::OnExecute() {
    if (!shake) {
        D::Error("Sequencer",
                 "CameraShakeNode doesn't have a valid CameraShake transform; getting the default one", this);
        status = Status::Error;
        return;
    }
    _timeAtBegin = time();
    engine::Transform* shaken = ShakenTransform();
    // Kept so that the end of the run restores the transform whose pose was read, even if
    // cameraMovementTransform points elsewhere by then.
    _shaken = engine::Ref<engine::Transform>(shaken);
    _originalCameraShakePosition = shaken->localPosition();
    _originalCameraShakeRotation = shaken->localRotation();
}

void CameraShakeNode::UpdateShake() {
    CameraShake* camShake = shake.Get();
    if (camShake == nullptr) return;
    const float elapsed = time() - _timeAtBegin;
    // A duration of 0 or less samples the curve at 1 instead of dividing. With duration 4 and 1
    // second elapsed the sample is taken at 0.25; the last frame may sample slightly past 1.
    camShake->shake = severityCurve.Evaluate(duration > 0.0f ? elapsed / duration : 1.0f);
    camShake->maxYaw = maxRotationDeg;
    camShake->maxPitch = maxRotationDeg;
    camShake->maxRoll = maxRotationDeg;
    camShake->maxXOffset = maxOffsetTrans;
    camShake->maxYOffset = maxOffsetTrans;
    camShake->useRotation = shakeRot;
    camShake->useTranslation = shakeTrans;
    camShake->timeScale = timeScale;
}

void CameraShakeNode::Tick() {
    if (status != Status::Running) return;
    CameraShake* camShake = shake.Get();
    if (camShake == nullptr) {
        D::Error("Sequencer", info(), ": the CameraShake was destroyed while shaking", this);
        status = Status::Error;
        return;
    }
    UpdateShake();
    if (time() - _timeAtBegin >= duration) {
        // Has to follow UpdateShake, which has just written the curve's strength; in the opposite
        // order the shake would be left running at that strength.
        camShake->shake = 0.0f;
        if (engine::Transform* shaken = _shaken.Get())
            shaken->SetLocalPositionAndRotation(_originalCameraShakePosition, _originalCameraShakeRotation);
        Finish();
    }
}

std::string CameraShakeNode::info() const {
    return "Camera Shake " + NodeText::General(duration) + " s";
}

void CameraShakeNode::RegisterType(engine::TypeBuilder<CameraShakeNode>& builder) {
    builder.Field("shake", &CameraShakeNode::shake)
        .Field("duration", &CameraShakeNode::duration)
        .Field("severityCurve", &CameraShakeNode::severityCurve)
        .Field("shakeRot", &CameraShakeNode::shakeRot)
        .Field("shakeTrans", &CameraShakeNode::shakeTrans)
        .Field("maxRotationDeg", &CameraShakeNode::maxRotationDeg)
        .Field("maxOffsetTrans", &CameraShakeNode::maxOffsetTrans)
        .Field("timeScale", &CameraShakeNode::timeScale)
        .Method("UpdateShake", &CameraShakeNode::UpdateShake);
}

}  // namespace GameLogic
