#pragma once
// UILinePointContainer: a layout aid that spreads the points under a container evenly from the bottom
// (anchor y 0) to the top (1) of their parent, keeping each point's own anchor x.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class UILinePointContainer : public engine::Behaviour {
  public:
    engine::Ref<engine::Transform> pointsContaner;
    /// The inspector's button; not read by code.
    bool distributePointsButtonVertically = false;

    /// A single point goes to the bottom.
    void DistributeButtonsVertically();

    static void RegisterType(engine::TypeBuilder<UILinePointContainer>& builder);
};
