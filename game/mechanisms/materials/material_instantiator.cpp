/*
 * Swaps one material for a copy of it across a branch of the scene. Awake settles the root and the
 * material, InstantiateMaterial makes the copy, and ReplaceSharedMaterials walks the renderers and
 * asks a callback about each slot. All matching slots get the same copy, so a change to it shows
 * on all of those renderers together. Awake does this once, so a renderer added or activated
 * afterwards keeps the material it has.
 */
#include "game/mechanisms/materials/material_instantiator.h"

#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/renderer.h"
#include "tavik-common/core/Console/d.h"

void MaterialInstantiator::Awake() {
    if (!materialToSearchFor) {
        D::Error("MaterialInstantiator", gameObject()->name,
                 "has no material to search for (or it is gone); no copy is made. Set materialToSearchFor.",
                 this);
        return;
    }
    engine::Transform* root = transform();
    // A root that was never set means this component's own transform, while one that was set and
    // is now gone is an error. Treating both alike would swap materials below the wrong object.
    if (parentTransformToSearch.WasSet()) {
        root = parentTransformToSearch.Get();
        if (root == nullptr) {
            D::Error("MaterialInstantiator", gameObject()->name,
                     "searches below a transform that is gone; no copy is made.", this);
            return;
        }
    }
    _instantiatedMaterial =
        engine::Ref<engine::Material>(InstantiateMaterial(root, materialToSearchFor.Get()));
}

engine::Material* MaterialInstantiator::InstantiateMaterial(engine::Transform* transformToSearch,
                                                            engine::Material* searchMaterial) {
    if (!engine::IsAlive(transformToSearch) || !engine::IsAlive(searchMaterial)) return nullptr;
    // The copy is made before any slot is looked at, so the caller gets one even when no renderer
    // uses the material.
    engine::Material* copy = MakeCopy(*searchMaterial);
    // Slots match by identity: another material with the same name or properties stays. An empty
    // slot stays empty, because searchMaterial is not null here.
    ReplaceSharedMaterials(*transformToSearch, [searchMaterial, copy](engine::Material* slot) {
        return slot == searchMaterial ? copy : slot;
    });
    return copy;
}

engine::Material* MaterialInstantiator::MakeCopy(const engine::Material& source) {
    engine::Material* copy = engine::Material::Create(source);
    copy->name = source.name + kCopySuffix;
    return copy;
}

void MaterialInstantiator::ReplaceSharedMaterials(
    engine::Transform& root, const std::function<engine::Material*(engine::Material*)>& replacement) {
    std::vector<engine::Renderer*> renderers;
    root.gameObject()->GetComponentsInChildren(renderers, false);
    for (engine::Renderer* renderer : renderers) {
        // This list is a local copy, so edits reach the renderer only through SetSharedMaterials.
        // Searching for A in the slots A, B, A gives copy, B, copy, written back in one call.
        std::vector<engine::Material*> slots = renderer->sharedMaterials();
        bool changed = false;
        for (engine::Material*& slot : slots) {
            engine::Material* replaced = replacement(slot);
            // A null answer for a filled slot counts as a change and empties that slot.
            if (replaced == slot) continue;
            slot = replaced;
            changed = true;
        }
        if (changed) renderer->SetSharedMaterials(slots);
    }
}

void MaterialInstantiator::RegisterType(engine::TypeBuilder<MaterialInstantiator>& builder) {
    builder.Field("materialToSearchFor", &MaterialInstantiator::materialToSearchFor)
        .Field("parentTransformToSearch", &MaterialInstantiator::parentTransformToSearch)
        .Property("instantiatedMaterial", &MaterialInstantiator::instantiatedMaterial);
}
