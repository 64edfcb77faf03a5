#pragma once
// SausageBlock: a row of blocks that all copy the turn of one driver block, each about its own centre.
// At its start every block is put under a pivot object of its own (at the block's pose, under this
// component), so copying the driver's local rotation onto the block turns it in place, after its
// authored orientation.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class SausageBlock : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> driverBlock;
    /// The parent whose active direct children are the blocks.
    engine::Ref<engine::Transform> blocks;

    /// The blocks: the active transforms directly below `blocks`, in hierarchy order.
    void SetChildren();
    /// Collects the blocks and gives each its pivot.
    void Start() override;
    /// Every block takes the driver's local Euler angles.
    void Update() override;
    /// Editor drawing: a green line of length 1.5 along each block's up direction.
    void OnDrawGizmos();

    const std::vector<engine::Ref<engine::Transform>>& children() const { return _children; }

    /// Puts the block under a new pivot object at its own world pose, under `owner`; world poses kept.
    static engine::Transform* MakePivot(engine::Transform& block, engine::Transform& owner);
    /// Draws the green up lines of the blocks.
    static void DrawBlockUps(const std::vector<engine::Ref<engine::Transform>>& blocks);

    static void RegisterType(engine::TypeBuilder<SausageBlock>& builder);

  private:
    std::vector<engine::Ref<engine::Transform>> _children;
};
