/*
 * Collects the shared materials of the renderers the scene search returns into one list without
 * repeats, then replaces the material list of this object's own mesh renderer with it.
 */
#include "game/mechanisms/objects/add_all_materials.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/material.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/renderer.h"
#include "tavik-common/core/Console/d.h"

void AddAllMaterials::FindAllMaterials() {
    engine::MeshRenderer* own = GetComponent<engine::MeshRenderer>();
    // Checked before the search, so a missing mesh renderer costs one error line and changes
    // nothing.
    if (own == nullptr) {
        D::Error("AddAllMaterials", gameObject()->name, "has no MeshRenderer to hold the materials.", this);
        return;
    }
    std::vector<engine::Renderer*> renderers;
    engine::FindObjectsOfType(renderers);
    // Empty slots and repeats are skipped: renderers holding [A, B] and [B, null, C] give [A, B,
    // C].
    std::vector<engine::Material*> found;
    for (const engine::Renderer* renderer : renderers)
        for (engine::Material* material : renderer->sharedMaterials())
            if (material != nullptr && std::find(found.begin(), found.end(), material) == found.end())
                found.push_back(material);
    own->SetSharedMaterials(found);
}

void AddAllMaterials::RegisterType(engine::TypeBuilder<AddAllMaterials>& builder) {
    builder.Field("blah", &AddAllMaterials::blah)
        .Method("FindAllMaterials", &AddAllMaterials::FindAllMaterials);
}
