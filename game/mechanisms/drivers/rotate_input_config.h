#pragma once
// RotateInputConfig: the tuning every turn handle of a scene shares; the developer overlay edits it live.

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class RotateInputConfig : public engine::Behaviour {
  public:
    static constexpr float kDefaultMaxAngularSpeed = 700.0f;
    static constexpr bool kDefaultReleaseOverDist = true;
    static constexpr float kDefaultReleaseDist = 4.0f;
    static constexpr float kDefaultPushAngle = 4.0f;

    /// Degrees per second at which the turn follows the finger.
    float maxAngularSpeed = kDefaultMaxAngularSpeed;
    bool releaseOverDist = kDefaultReleaseOverDist;
    /// World units between the grabbed point and the finger that let go.
    float releaseDist = kDefaultReleaseDist;
    /// Degrees a touch nudges a resting wheel.
    float pushAngle = kDefaultPushAngle;

    static void RegisterType(engine::TypeBuilder<RotateInputConfig>& builder);
};
