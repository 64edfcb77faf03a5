#pragma once
// LazySweeper: a chain of transforms that trails behind its first one. In the late step each item after
// the first hangs at positionDifference + the previous item's positionOffset in the previous item's
// local frame, and turns towards the previous item's local rotation by frame time / lazyFollowFactor of
// the gap (all of it for a factor of 0, which also keeps a frame of time 0 from dividing 0 by 0).
// The chain comes from scene data: UpdateChildren, the editor's rebuild, does nothing at run time.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"
#include "engine/math/vector3.h"

namespace engine {
template <class T>
class TypeBuilder;
}  // namespace engine

/// One link of a LazySweeper's chain.
struct LazySweeperItem {
    engine::Ref<engine::Transform> target;
    /// In this item's local frame: where the next item hangs (with the sweeper's positionDifference).
    engine::Vector3 positionOffset;

    static void RegisterType(engine::TypeBuilder<LazySweeperItem>& builder);
};

class LazySweeper : public engine::Behaviour {
  public:
    /// Editor control; the running game never reads it.
    bool UpdateChildrenButton = false;
    float lazyFollowFactor = 0.1f;
    engine::Vector3 positionDifference;
    LazySweeperItem firstItem;
    /// In chain order; the first item leads and is not moved.
    std::vector<LazySweeperItem> sortedItems;

    void LateUpdate() override;

    /// The editor's rebuild of the chain from the children; at run time the stored chain stands.
    void UpdateChildren() {}

    static void RegisterType(engine::TypeBuilder<LazySweeper>& builder);
};
