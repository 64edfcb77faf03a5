#pragma once
// MoverMotionInfo: where one mover stands: the initial pose it is measured from, its current
// displacement and angle, their recent rate histories, and its lock flag.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "game/mechanisms/mover/momentum.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine
class MoverLimits;

class MoverMotionInfo {
  public:
    /// Degrees about the limits' rotation axis; never wrapped.
    float CurrentAngle = 0.0f;
    /// Local units along the limits' translate axis.
    float CurrentDisplacement = 0.0f;

    /// Local position at displacement 0.
    const engine::Vector3& InitLocalPos() const { return _initLocalPos; }
    /// Local rotation at angle 0.
    const engine::Quaternion& InitLocalRot() const { return _initLocalRotation; }

    /// Both values 0; the initial pose becomes the transform's current local pose.
    void Reset(const engine::Transform& transform);
    void UpdateMomentum(float time);
    /// Rebuild the initial pose from where the object stands now, keeping the current values.
    void UpdateInitLocalPosition(const engine::Transform& transform, const MoverLimits& limits);
    void UpdateInitLocalRotation(const engine::Transform& transform, const MoverLimits& limits);
    void UpdateOrigin(const engine::Transform& transform, const MoverLimits& limits);

    void ClearMomentum();
    /// Units per second over the last 0.2 s (adds a sample at the current game time).
    float GetTranslationMomentum() { return _translationMomentum.GetMomentum(); }
    /// Degrees per second over the last 0.2 s (adds a sample at the current game time).
    float GetRotationalMomentum() { return _rotationMomentum.GetMomentum(); }
    const Momentum& translationMomentum() const { return _translationMomentum; }
    const Momentum& rotationMomentum() const { return _rotationMomentum; }

    void Lock() { _motionLocked = true; }
    void UnLock() { _motionLocked = false; }
    /// The lock flag alone.
    bool Locked() const { return _motionLocked; }

    static void RegisterType(engine::TypeBuilder<MoverMotionInfo>& builder);

  private:
    engine::Vector3 _initLocalPos;
    engine::Quaternion _initLocalRotation = engine::Quaternion::identity;
    Momentum _translationMomentum;
    Momentum _rotationMomentum;
    bool _motionLocked = false;
};
