#pragma once
// MaterialInstantiator: gives the active renderers below one transform a private copy of one material,
// so a scene script can animate the copy (a glow, a fade) without touching the shared asset. The copy
// lives with the scene: renderers keep using it after this component is gone.

#include <functional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"

namespace engine {
class Material;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class MaterialInstantiator : public engine::Behaviour {
  public:
    static constexpr const char* kCopySuffix = "_MaterialInstantiator";

    engine::Ref<engine::Material> materialToSearchFor;
    /// Root of the renderers searched; none: this component's own transform.
    engine::Ref<engine::Transform> parentTransformToSearch;

    /// The copy made at set-up; null when there was no material or root to work with.
    engine::Material* instantiatedMaterial() const { return _instantiatedMaterial.Get(); }

    void Awake() override;

    /// A copy of the material named after it with kCopySuffix, put in place of it in every slot of the
    /// active renderers on or below the transform. Null (changing nothing) for a missing transform or
    /// material.
    static engine::Material* InstantiateMaterial(engine::Transform* transformToSearch,
                                                 engine::Material* searchMaterial);
    /// A copy of every property of the material, named after it with kCopySuffix.
    static engine::Material* MakeCopy(const engine::Material& source);
    /// For every active renderer on or below the root: each slot is offered to `replacement`, which
    /// returns the material to put there (or the one given, to keep it). A renderer's list is written
    /// back only when a slot changed.
    static void ReplaceSharedMaterials(
        engine::Transform& root, const std::function<engine::Material*(engine::Material*)>& replacement);

    static void RegisterType(engine::TypeBuilder<MaterialInstantiator>& builder);

  private:
    engine::Ref<engine::Material> _instantiatedMaterial;
};
