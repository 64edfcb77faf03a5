/*
 * Writes a noise-driven local pose to a transform on each late step while the strength is above 0.
 * LateUpdate asks GetShakeValue for one number per channel; the channels share strength, speed and
 * clock and differ in amplitude and time offset. Nothing accumulates between frames, so the pose
 * follows from the current time and fields alone.
 */
#include "game/world/camera/camera_shake.h"

#include "engine/core/time.h"
#include "engine/math/mathf.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "tavik-common/core/Console/d.h"
#include "tavik-common/orientation-override/orientation_override_manager.h"

namespace {

// Each channel samples the same noise row at its own time offset, so the channels move apart.
constexpr float kYawNoiseOffset = 0.0f;
// The offsets are added to the time before scaling: at time 10 this channel samples what yaw
// samples at time 11, five noise units further on at a timeScale of 5.
constexpr float kPitchNoiseOffset = 1.0f;
constexpr float kRollNoiseOffset = 2.0f;
constexpr float kXOffsetNoiseOffset = 3.0f;
constexpr float kYOffsetNoiseOffset = 4.0f;

}  // namespace

float CameraShake::GetShakeValue(float maxValue, float noiseOffset) const {
    const float speed =
        TavikCommon::OrientationOverrideManager::IsLandscape(true) ? landscapeTimescaleModifier : 1.0f;
    const float noise =
        engine::Mathf::PerlinNoise(speed * (engine::Time::time() + noiseOffset) * timeScale, 0.0f);
    // Subtracting 0.5 centres the swing on zero, so a channel reaches about half its amplitude
    // each way: strength 0.2, maximum 10 and noise 1 give 1 degree.
    return shake * maxValue * (noise - 0.5f);
}

void CameraShake::LateUpdate() {
    // Written as a negation so that a NaN strength also stops here, before it could reach the
    // pose.
    if (!(shake > 0.0f)) return;
    engine::Transform* shaken = cameraMovementTransform.Get();
    if (shaken == nullptr) {
        // The flag limits the error to one report per component instead of one per frame.
        if (!_reportedMissingTransform)
            D::Error("Camera", "CameraShake has no cameraMovementTransform; nothing is shaken", this);
        _reportedMissingTransform = true;
        return;
    }
    if (useRotation)
        shaken->SetLocalRotation(engine::Quaternion::Euler(GetShakeValue(maxYaw, kYawNoiseOffset),
                                                           GetShakeValue(maxPitch, kPitchNoiseOffset),
                                                           GetShakeValue(maxRoll, kRollNoiseOffset)));
    // Local z is read back and written unchanged, so the shake does not alter the transform's
    // depth.
    if (useTranslation)
        shaken->SetLocalPosition({GetShakeValue(maxYOffset, kYOffsetNoiseOffset),
                                  GetShakeValue(maxXOffset, kXOffsetNoiseOffset), shaken->localPosition().z});
}

void CameraShake::RegisterType(engine::TypeBuilder<CameraShake>& builder) {
    builder.Field("shake", &CameraShake::shake)
        .Field("maxYaw", &CameraShake::maxYaw)
        .Field("maxPitch", &CameraShake::maxPitch)
        .Field("maxRoll", &CameraShake::maxRoll)
        .Field("maxXOffset", &CameraShake::maxXOffset)
        .Field("maxYOffset", &CameraShake::maxYOffset)
        .Field("timeScale", &CameraShake::timeScale)
        .Field("landscapeTimescaleModifier", &CameraShake::landscapeTimescaleModifier)
        .Field("cameraMovementTransform", &CameraShake::cameraMovementTransform)
        .Field("useRotation", &CameraShake::useRotation)
        .Field("useTranslation", &CameraShake::useTranslation)
        .Method("GetShakeValue", &CameraShake::GetShakeValue, {"maxValue", "noiseOffset"});
}
