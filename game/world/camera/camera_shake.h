#pragma once
// CameraShake: jitters a camera-carrying transform with smooth noise in its late step. Level
// scripting's shake node raises and lowers `shake` over a few seconds; the pose is set outright each
// frame, so the shaken transform rests at local x = y = 0 with identity rotation, and when `shake`
// drops to 0 the last pose stays (the node puts back its own).

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"

class CameraShake : public engine::Behaviour {
  public:
    /// Strength; no effect unless above 0. A scene that keeps the default shakes from its first frame.
    float shake = 0.2f;
    /// Amplitudes of the three angle channels, degrees: about x, y and z in that order.
    float maxYaw = 10.0f;
    float maxPitch = 10.0f;
    float maxRoll = 10.0f;
    /// Amplitudes of the two offset channels, world units. THE maxXOffset CHANNEL MOVES LOCAL y AND
    /// THE maxYOffset CHANNEL LOCAL x.
    float maxXOffset = 1.0f;
    float maxYOffset = 1.0f;
    /// Speed at which the noise is sampled.
    float timeScale = 5.0f;
    /// Extra speed factor in landscape.
    float landscapeTimescaleModifier = 1.5f;
    /// The transform shaken; its local pose is overwritten.
    engine::Ref<engine::Transform> cameraMovementTransform;
    bool useRotation = true;
    bool useTranslation = true;

    /// shake x maxValue x (noise - 0.5), the noise sampled at the channel's own time offset.
    float GetShakeValue(float maxValue, float noiseOffset) const;

    void LateUpdate() override;

    static void RegisterType(engine::TypeBuilder<CameraShake>& builder);

  private:
    bool _reportedMissingTransform = false;
};
