#pragma once
// ImpossibleDoorUpdater: cuts a door-like opening out of geometry with two clipping planes. At start it
// gives the active renderers below transformToSearch private copies of its materials ("<name>_Instantiated"),
// slot by slot; every late step it sets the copies' "_Plane0" and "_Plane1" to the planes through the
// two pivots along the two directions (unit normal, offset = dot(normal, pivot)).
//
// The directions are normalised in place at start; a direction of length 1e-5 or less becomes zero,
// whose plane stays the zero vector with offset 0. The copies are made once: changing `materials`
// later has no effect.

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/object.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {
class Material;
class Transform;
template <class T>
class TypeBuilder;
}  // namespace engine

class ImpossibleDoorUpdater : public engine::Behaviour {
  public:
    static constexpr const char* kCopySuffix = "_Instantiated";
    static constexpr const char* kPlane0Property = "_Plane0";
    static constexpr const char* kPlane1Property = "_Plane1";

    engine::Ref<engine::Transform> transformToSearch;
    std::vector<engine::Ref<engine::Material>> materials;
    engine::Vector3 directionA;
    engine::Vector3 directionB;
    engine::Ref<engine::Transform> pivotA;
    engine::Ref<engine::Transform> pivotB;

    /// The copies, at the index of the material each was made from (null where that was missing).
    const std::vector<engine::Ref<engine::Material>>& instantiatedMaterials() const {
        return _instantiatedMaterials;
    }
    const engine::Vector4& plane0() const { return _plane0; }
    const engine::Vector4& plane1() const { return _plane1; }

    void Start() override;
    void LateUpdate() override;

    static void RegisterType(engine::TypeBuilder<ImpossibleDoorUpdater>& builder);

  private:
    void WritePlanes();

    std::vector<engine::Ref<engine::Material>> _instantiatedMaterials;
    engine::Vector4 _plane0;
    engine::Vector4 _plane1;
};
