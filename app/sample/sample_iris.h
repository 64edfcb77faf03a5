#pragma once
// SampleIris: the sample's stand-in for the prelude buttons' iris shader. Our renderer draws no mask,
// so each frame this object's scale follows the "_MaskValue" of the button's iris material: a disc of
// the level's colour that grows from nothing (shut) to its full size (0.92, fully open).

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/reflect/type_builder.h"

namespace engine {
class MeshRenderer;
}

class SampleIris : public engine::Behaviour {
  public:
    static constexpr float kFullyOpen = 0.92f;

    /// The button's renderer whose material carries the iris radius.
    engine::Ref<engine::MeshRenderer> maskMeshRenderer;

    void LateUpdate() override;

    static void RegisterType(engine::TypeBuilder<SampleIris>& builder);
};
