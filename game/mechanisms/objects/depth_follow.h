#pragma once
// DepthFollow: holds an object at a fixed depth offset from a target towards the viewer, along
// (-0.6, 0.6, -0.6), and optionally on the target's rotation. The direction is used as it is, not
// normalised, so the object stands about 1.039 x depthOffset from the target. With
// takeoffsetFromStartOffset the offset is the distance at start.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class DepthFollow : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> followTarget;
    bool takeoffsetFromStartOffset = true;
    float depthOffset = 0.0f;
    bool followRotation = true;
    /// Editor control; the running game never reads it.
    bool manualUpdateButton = false;

    void Start() override;
    void Update() override;

    /// The per-frame placement, also the editor button's action.
    void ManualUpdate();

    static void RegisterType(engine::TypeBuilder<DepthFollow>& builder);

  private:
    static constexpr engine::Vector3 _offsetDirection{-0.6f, 0.6f, -0.6f};
};
