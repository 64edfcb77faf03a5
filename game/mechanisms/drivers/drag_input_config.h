#pragma once
// DragInputConfig: the tuning every slide handle of a scene shares; the developer overlay edits it live.

#include "engine/core/behaviour.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

class DragInputConfig : public engine::Behaviour {
  public:
    static constexpr float kDefaultMaxSpeed = 35.0f;
    static constexpr bool kDefaultReleaseOverDistance = true;
    static constexpr float kDefaultOffAxisReleaseDist = 1.5f;
    static constexpr float kDefaultOnAxisReleaseDist = 3.0f;

    /// Units per second at which the slide follows the finger.
    float maxSpeed = kDefaultMaxSpeed;
    bool releaseOverDistance = kDefaultReleaseOverDistance;
    /// World units the finger may stray across the slide axis (offAxis) or along it (onAxis).
    float offAxisReleaseDist = kDefaultOffAxisReleaseDist;
    float onAxisReleaseDist = kDefaultOnAxisReleaseDist;

    void SetSpeed(float speed) { maxSpeed = speed; }

    static void RegisterType(engine::TypeBuilder<DragInputConfig>& builder);
};
