#pragma once
// SampleBlockMesh: the sample level's stand-in for an authored mesh: a box of the given size, centred
// on its object, given to the mesh filter on the same object at set-up. Its vertices carry one colour
// (white by default), so what the renderer shows is its material's colour.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/reflect/type_builder.h"

namespace engine {
class Mesh;
}  // namespace engine

class SampleBlockMesh : public engine::Behaviour {
  public:
    engine::Vector3 size{1.0f, 1.0f, 1.0f};
    engine::Color vertexColour = engine::Color::white;

    void Awake() override;
    void OnDestroy() override;

    static void RegisterType(engine::TypeBuilder<SampleBlockMesh>& builder);

  private:
    engine::Ref<engine::Mesh> _mesh;
};
