#pragma once
// SpecularPoint: a retired component that older scenes may still carry. It does nothing but report,
// every frame it is in a scene, that it should be removed.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Material;
template <class T>
class TypeBuilder;
}  // namespace engine

class SpecularPoint : public engine::Behaviour {
  public:
    static constexpr const char* kDeprecatedMessage = "SpecularPoint component has been deprecated";

    /// Kept for scene data; nothing reads it.
    std::vector<engine::Ref<engine::Material>> materials;

    void Update() override;

    static void RegisterType(engine::TypeBuilder<SpecularPoint>& builder);
};
