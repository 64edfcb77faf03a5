#pragma once
// TransformTools: re-parents its own transform, and keeps a cache of local poses per new parent so a
// later re-parent can jump back to the pose the object had relative to that parent. Parents are keyed
// by the stable hash of their name, so parents with the same name share one entry. The logic graphs
// call these operations by name.

#include <cstdint>
#include <unordered_map>

#include "engine/core/behaviour.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"

namespace engine {
class Transform;
}

class TransformTools : public engine::Behaviour {
  public:
    /// Remembers the local pose the transform would have under newParent; nothing visible changes.
    /// No parent, or one inside this object, logs an error and caches nothing (as do the re-parents).
    void CacheLocalTransformForReparent(engine::Transform* newParent);
    /// Re-parents under newParent and takes the pose cached for its name. With nothing cached for that
    /// name it logs an error and changes nothing, so the object is never left half re-parented.
    void ReparentUsingCachedLocalTransform(engine::Transform* newParent);
    /// Re-parents keeping the world pose; none moves the object to the scene root.
    void Reparent(engine::Transform* newParent);
    /// In this order, as asked: local position to zero, local rotation to identity, local scale to one.
    void ResetLocalTransform(bool resetPosition, bool resetRotation, bool resetScale);

  private:
    static std::uint32_t KeyOf(const engine::Transform& parent);
    /// False, with an error line, for no parent or one inside this object (the engine would refuse
    /// the move and leave the pose to be applied under the old parent).
    bool CanMoveUnder(const engine::Transform* newParent, const char* operation);

    std::unordered_map<std::uint32_t, engine::Vector3> _localPositionForReparent;
    std::unordered_map<std::uint32_t, engine::Quaternion> _localRotationForReparent;
};
