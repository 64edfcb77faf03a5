#pragma once
// ShaderWobbleTransform: names the materials of a wobble effect for scene data; it has no behaviour of
// its own (the shaders animate the wobble).

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

class ShaderWobbleTransform : public engine::Behaviour {
  public:
    std::vector<engine::Ref<engine::Material>> materials;

    static void RegisterType(engine::TypeBuilder<ShaderWobbleTransform>& builder);
};
