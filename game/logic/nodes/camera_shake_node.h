#pragma once
// CameraShakeNode: shakes the camera through a CameraShake for `duration` seconds of game time, its
// strength following the severity curve, then puts the shaken transform back where it was.

#include <string>

#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/animation_curve.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/logic/task_node.h"

class CameraShake;

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

namespace GameLogic {

class CameraShakeNode : public TaskNode {
  public:
    engine::Ref<CameraShake> shake;
    /// Seconds of game time.
    float duration = 4.0f;
    /// Strength over the normalised time 0..1.
    engine::AnimationCurve severityCurve = engine::AnimationCurve::Linear(0.0f, 1.0f, 1.0f, 1.0f);
    bool shakeRot = true;
    bool shakeTrans = true;
    float maxRotationDeg = 10.0f;
    float maxOffsetTrans = 1.0f;
    float timeScale = 5.0f;

    /// No shake: a "Sequencer" line and Error (without Finish). Otherwise remembers the pose of the
    /// transform the shake moves.
    void OnExecute() override;
    /// Writes the shake's settings; on the frame the elapsed time reaches `duration`, strength 0, the
    /// pose put back, finished.
    void Tick() override;
    /// Finishes only: a replay never shakes.
    void FastForwardExecute() override { Finish(); }
    /// "Camera Shake 4 s".
    std::string info() const override;
    std::string icon() const override { return "\xEF\x80\x97"; }  // U+F017

    void UpdateShake();

    static void RegisterType(engine::TypeBuilder<CameraShakeNode>& builder);

  private:
    /// The transform the shake moves: its cameraMovementTransform, else its own.
    engine::Transform* ShakenTransform() const;

    engine::Vector3 _originalCameraShakePosition;
    engine::Quaternion _originalCameraShakeRotation = engine::Quaternion::identity;
    engine::Ref<engine::Transform> _shaken;
    float _timeAtBegin = 0.0f;
};

}  // namespace GameLogic
