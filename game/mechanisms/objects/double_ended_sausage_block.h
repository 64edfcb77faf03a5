#pragma once
// DoubleEndedSausageBlock: a row of blocks whose turns spread between two driver blocks. Block i of n
// takes the world rotation i / n of the way from the start driver's to the end driver's, so the first
// block turns with the start driver and the last stops short of the end driver (at (n - 1) / n), as
// the stored levels were built with. Each block turns about its own pivot, made at its start.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/core/transform.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class DoubleEndedSausageBlock : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> startDriver;
    engine::Ref<engine::Transform> endDriver;
    std::vector<engine::Ref<engine::Transform>> blocks;

    /// Gives each block its pivot, in order.
    void Start() override;
    void Update() override;
    /// Editor drawing: a green line of length 1.5 along each block's up direction.
    void OnDrawGizmos() const;

    const std::vector<engine::Ref<engine::Transform>>& children() const { return _children; }

    static void RegisterType(engine::TypeBuilder<DoubleEndedSausageBlock>& builder);

  private:
    std::vector<engine::Ref<engine::Transform>> _children;
};
