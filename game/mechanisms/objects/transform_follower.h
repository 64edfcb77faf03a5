#pragma once
// TransformFollower: keeps an object on a target's rotation and position, in world or local terms.
// Its first step copies at once; after that each frame closes frame time / lazyFollowFactor of the
// remaining gap (all of it when the factor is 0, or once the frame is as long as the factor).

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class TransformFollower : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> target;
    bool copyRotation = true;
    bool copyPosition = true;
    /// Follows the target's local pose with its own local pose.
    bool localSpace = false;
    /// Seconds-like lag; 0 sticks to the target.
    float lazyFollowFactor = 0.0f;

    void Update() override;

    /// Copies the flagged parts of the target's pose at once.
    void SetTransformInstant();

    /// The share of the remaining gap one frame of `frameTime` closes: 1 for a factor of 0.
    static float FollowFraction(float frameTime, float lazyFollowFactor);

    static void RegisterType(engine::TypeBuilder<TransformFollower>& builder);

  private:
    bool _firstUpdateRun = false;
};
