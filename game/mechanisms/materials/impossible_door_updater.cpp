/*
 * Keeps two clipping planes in step with two pivots. Start copies the listed materials, swaps the
 * copies into the renderers, normalises the directions and writes the first planes; LateUpdate
 * then recomputes both planes and writes them to the same copies. The swap relies on the list of
 * copies having the same order and length as the list of materials.
 */
#include "game/mechanisms/materials/impossible_door_updater.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "game/mechanisms/materials/material_instantiator.h"
#include "tavik-common/core/Console/d.h"

namespace {

// The plane holds the points whose dot product with the normal equals w. Normal (0, 1, 0) and a
// pivot at (3, 2, 5) give (0, 1, 0, 2). Without a pivot the offset passed in is used.
engine::Vector4 PlaneThrough(const engine::Vector3& normal, const engine::Transform* pivot, float fallback) {
    const float offset = pivot != nullptr ? engine::Vector3::Dot(pivot->position(), normal) : fallback;
    return {normal.x, normal.y, normal.z, offset};
}

}  // namespace

void ImpossibleDoorUpdater::Start() {
    _instantiatedMaterials.clear();
    _instantiatedMaterials.reserve(materials.size());
    for (const engine::Ref<engine::Material>& material : materials) {
        engine::Material* copy = nullptr;
        if (material) {
            copy = engine::Material::Create(*material);
            copy->name = material->name + kCopySuffix;
        }
        // A missing material still adds a null entry, so index k means the same material in both
        // lists.
        _instantiatedMaterials.emplace_back(copy);
    }

    if (transformToSearch) {
        MaterialInstantiator::ReplaceSharedMaterials(*transformToSearch, [this](engine::Material* slot) {
            if (slot == nullptr) return slot;
            // When a material is listed twice, its first copy is used. A slot whose material is
            // not listed keeps what it had.
            for (std::size_t k = 0; k < materials.size(); ++k)
                if (materials[k] == slot && _instantiatedMaterials[k]) return _instantiatedMaterials[k].Get();
            return slot;
        });
    } else {
        D::Error("ImpossibleDoorUpdater", gameObject()->name,
                 "has no transformToSearch (or it is gone); no renderer gets the plane copies.", this);
    }
    if (!pivotA || !pivotB)
        D::Error("ImpossibleDoorUpdater", gameObject()->name,
                 "lacks pivotA or pivotB; that plane keeps its offset. Set both pivots.", this);

    // LateUpdate uses the directions as they stand, so they are brought to unit length before the
    // first plane is built: (0, 0, 4) becomes (0, 0, 1).
    directionA.Normalize();
    directionB.Normalize();
    // Offset 0 holds until the first late step, and for good on a plane that never has a pivot.
    _plane0 = engine::Vector4(directionA.x, directionA.y, directionA.z, 0.0f);
    _plane1 = engine::Vector4(directionB.x, directionB.y, directionB.z, 0.0f);
    WritePlanes();
}

void ImpossibleDoorUpdater::LateUpdate() {
    // Passing the present w as the fallback freezes a plane at its last offset once its pivot is
    // gone.
    _plane0 = PlaneThrough(directionA, pivotA.Get(), _plane0.w);
    _plane1 = PlaneThrough(directionB, pivotB.Get(), _plane1.w);
    WritePlanes();
}

void ImpossibleDoorUpdater::WritePlanes() {
    for (const engine::Ref<engine::Material>& copy : _instantiatedMaterials) {
        if (!copy) continue;
        copy->SetVector(kPlane0Property, _plane0);
        copy->SetVector(kPlane1Property, _plane1);
    }
}

void ImpossibleDoorUpdater::RegisterType(engine::TypeBuilder<ImpossibleDoorUpdater>& builder) {
    builder.Field("transformToSearch", &ImpossibleDoorUpdater::transformToSearch)
        .Field("materials", &ImpossibleDoorUpdater::materials)
        .Field("directionA", &ImpossibleDoorUpdater::directionA)
        .Field("directionB", &ImpossibleDoorUpdater::directionB)
        .Field("pivotA", &ImpossibleDoorUpdater::pivotA)
        .Field("pivotB", &ImpossibleDoorUpdater::pivotB);
}
