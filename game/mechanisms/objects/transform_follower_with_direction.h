#pragma once
// TransformFollowerWithDirection: follows a target's world position lazily only while the move points
// along one direction (up by default), and joins it at once otherwise: a marker that drifts up after a
// rising target but drops or slides with it immediately. Its first step jumps to the target.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class TransformFollowerWithDirection : public engine::Behaviour {
  public:
    void Update() override;

    engine::Transform* target() const { return _target.Get(); }
    void SetTarget(engine::Transform* target) { _target = target; }
    float lazyFollowFactor() const { return _lazyFollowFactor; }
    void SetLazyFollowFactor(float factor) { _lazyFollowFactor = factor; }
    const engine::Vector3& lazyDirection() const { return _lazyDirection; }
    void SetLazyDirection(const engine::Vector3& direction) { _lazyDirection = direction; }

    static void RegisterType(engine::TypeBuilder<TransformFollowerWithDirection>& builder);

  private:
    engine::Ref<engine::Transform> _target;
    float _lazyFollowFactor = 0.0f;
    engine::Vector3 _lazyDirection = engine::Vector3::up;
    bool _firstUpdateRun = false;
};
