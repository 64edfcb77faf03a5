/*
 * Blends a camera's projection matrix from a starting matrix towards an orthographic or
 * perspective one. Start finds the camera and builds both end matrices, so it must run before
 * either of the two drivers: Update, which takes the blend from the geared mover's angle, and the
 * LerpMatrix routine, which takes it from elapsed time. Both share startMatrix, which the routine
 * captures afresh when it begins. With a gearedMover set, Update keeps writing the matrix while a
 * routine runs.
 */
#include "game/world/camera/camera_matrix_transition.h"

#include <cmath>
#include <utility>

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "game/foundation/util/math_util.h"
#include "game/world/camera/camera_replay.h"
#include "game/world/camera/camera_service.h"
#include "tavik-common/core/Console/d.h"

namespace {

constexpr const char* kCategory = "Camera";

/// Turns of the geared mechanism, as a fraction of a full blend, per degree: five turns blend fully.
constexpr float kBlendPerTurn = 0.2f;
constexpr float kDegreesPerTurn = 360.0f;

}  // namespace

// 900 degrees are 2.5 turns and give 0.5; from 1800 degrees on the result stays 1, and negative
// angles give 0.
float CameraMatrixTransition::BlendForAngle(float degrees) {
    return engine::Mathf::Clamp01(degrees / kDegreesPerTurn * kBlendPerTurn);
}

void CameraMatrixTransition::Start() {
    // IsValid is asked first, so Instance is not used when there is no service.
    engine::Camera* camera =
        CameraService::IsValid() ? CameraService::Instance()->GetCurrentCamera() : nullptr;
    cam = camera;
    if (camera == nullptr) {
        D::Error(kCategory,
                 "CameraMatrixTransition found no current camera of a CameraService; it blends nothing",
                 this);
        return;
    }
    startMatrix = camera->projectionMatrix();
    aspectRatio = camera->aspect();
    orthoSize = camera->orthographicSize;
    // The half width is the aspect times the half height: a size of 5 at an aspect of 2 spans -10
    // to 10 by -5 to 5. Later changes of aspect do not reach the matrices built here.
    orthoMatrix = engine::Matrix4x4::Ortho(-aspectRatio * orthoSize, aspectRatio * orthoSize, -orthoSize,
                                           orthoSize, perspectiveNear, perspectiveFar);
    perspMatrix =
        engine::Matrix4x4::Perspective(perspectiveFOV, aspectRatio, perspectiveNear, perspectiveFar);
}

void CameraMatrixTransition::Update() {
    const Mover* mover = gearedMover.Get();
    engine::Camera* camera = cam.Get();
    if (mover == nullptr || camera == nullptr) return;
    const float x = BlendForAngle(mover->motionInfo.CurrentAngle);
    testValue = x;
    camera->SetProjectionMatrix(MathUtil::MatrixLerp(startMatrix, orthoMatrix, x));
}

engine::Routine CameraMatrixTransition::LerpMatrix(bool toPerspective, float time,
                                                   engine::AnimationCurve animationCurve) {
    // The routine gets a Ref instead of this, so that it can notice the component's destruction
    // between steps.
    return RunLerp(engine::Ref<CameraMatrixTransition>(this), toPerspective, time, std::move(animationCurve));
}

engine::Routine CameraMatrixTransition::RunLerp(engine::Ref<CameraMatrixTransition> self, bool toPerspective,
                                                float time, engine::AnimationCurve curve) {
    CameraMatrixTransition* blend = self.Get();
    if (blend == nullptr) co_return;
    engine::Camera* camera = blend->cam.Get();
    if (camera == nullptr) {
        D::Error(kCategory, "CameraMatrixTransition has no camera; LerpMatrix does nothing", blend);
        co_return;
    }
    if (!std::isfinite(time) || time < 0.0f) {
        // A blend that never reaches its end would hold the routine (and its caller) for good.
        D::Error(kCategory, "CameraMatrixTransition LerpMatrix time", time,
                 "is not a duration; the blend completes at once", blend);
        time = 0.0f;
    }
    // Starting from the matrix in use now avoids a jump when a blend begins partway through
    // another.
    blend->startMatrix = camera->projectionMatrix();
    // This is a fraction of the duration, not seconds: with a time of 1 and frames of 0.25 it
    // reaches 1 in four steps.
    float elapsed = 0.0f;
    while (true) {
        // Under replay the blend lands on its end at once, as everything scene logic starts must.
        const bool replaying = CameraReplay::Replaying();
        // Zero time is handled here because the other branch divides by it.
        if (time <= 0.0f || replaying)
            elapsed = 1.0f;
        else
            elapsed += engine::Time::deltaTime() / time;
        // The last step can pass 1, and a curve can overshoot, so its value is clamped. A curve
        // that does not end at 1 leaves the camera short of the target matrix.
        const float c = engine::Mathf::Clamp01(curve.Evaluate(elapsed));
        const engine::Matrix4x4& target = toPerspective ? blend->perspMatrix : blend->orthoMatrix;
        camera->SetProjectionMatrix(MathUtil::MatrixLerp(blend->startMatrix, target, c));
        // Returning before the yield finishes a replayed blend within its first step.
        if (replaying) co_return;
        co_yield nullptr;
        // The component or its camera may be destroyed during the yield, so both pointers are
        // fetched again before use.
        blend = self.Get();
        camera = blend != nullptr ? blend->cam.Get() : nullptr;
        // The end is tested after the yield, so the caller resumes one step after the final matrix
        // was set.
        if (camera == nullptr || elapsed >= 1.0f) co_return;
    }
}

// Loaded values of orthoSize and aspectRatio last only until Start finds a camera and copies its
// own; cam is replaced there in either case.
void CameraMatrixTransition::RegisterType(engine::TypeBuilder<CameraMatrixTransition>& builder) {
    // The three matrices are built at start and when a blend begins, so scene data never carries them.
    builder.Field("perspectiveFOV", &CameraMatrixTransition::perspectiveFOV)
        .Field("perspectiveNear", &CameraMatrixTransition::perspectiveNear)
        .Field("perspectiveFar", &CameraMatrixTransition::perspectiveFar)
        .Field("orthoSize", &CameraMatrixTransition::orthoSize)
        .Field("gearedMover", &CameraMatrixTransition::gearedMover)
        .Field("testValue", &CameraMatrixTransition::testValue)
        .Field("aspectRatio", &CameraMatrixTransition::aspectRatio)
        .Field("cam", &CameraMatrixTransition::cam)
        .Method("LerpMatrix", &CameraMatrixTransition::LerpMatrix,
                {"toPerspective", "time", "animationCurve"});
}
