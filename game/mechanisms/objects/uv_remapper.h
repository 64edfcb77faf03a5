#pragma once
// UVRemapper: an editor helper kept with some scenes; it has its fields and no behaviour in this build.

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Mesh;
class Sprite;
template <class T>
class TypeBuilder;
}  // namespace engine

class UVRemapper : public engine::Behaviour {
  public:
    engine::Ref<engine::Mesh> sourceMesh;
    engine::Ref<engine::Sprite> sprite;

    static void RegisterType(engine::TypeBuilder<UVRemapper>& builder);
};
