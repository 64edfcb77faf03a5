#pragma once
// SampleBox: gives the mesh filter on its object a box, so the sample level can show the things that
// have no block geometry of their own: the walker's body, the wall the walker cannot pass, the lift's
// drag handle. Each side has its own four vertices with the side's normal, so the box is lit face by
// face like a block.

#include "engine/core/behaviour.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"

namespace engine {
class Mesh;
}

class SampleBox : public engine::Behaviour {
  public:
    /// Sides in local units.
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
    /// The box's centre in local space.
    engine::Vector3 center{0.0f, 0.0f, 0.0f};

    void Awake() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<SampleBox>& builder);

  private:
    engine::Ref<engine::Mesh> _mesh;
};
