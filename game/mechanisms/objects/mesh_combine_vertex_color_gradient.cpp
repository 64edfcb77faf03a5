/*
 * Bakes child meshes into one mesh in a fixed order: gather the instances, switch their objects
 * off, combine, measure the height range, colour the vertices, and hand the result to the object's
 * own filter. The heights come from the combined vertices, so one gradient spans the whole group
 * instead of restarting for each part.
 */
#include "game/mechanisms/objects/mesh_combine_vertex_color_gradient.h"

#include <algorithm>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/math/matrix4x4.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"
#include "tavik-common/core/Console/d.h"

void MeshCombineVertexColorGradient::Generate() {
    engine::MeshFilter* own = GetComponent<engine::MeshFilter>();
    // Checked before anything is switched off, so a missing filter leaves the children as they
    // were.
    if (own == nullptr) {
        D::Error("MeshCombineVertexColorGradient", gameObject()->name,
                 "has no MeshFilter to hold the combined mesh.", this);
        return;
    }
    std::vector<engine::CombineInstance> instances;
    std::vector<engine::GameObject*> combined;
    for (engine::MeshFilter* filter : gameObject()->GetComponentsInChildren<engine::MeshFilter>(true)) {
        // The search also returns the object's own filter. Skipping it keeps an earlier combined
        // mesh out of the new one and keeps this object from being switched off with the others.
        if (filter->gameObject() == gameObject()) continue;
        engine::Mesh* mesh = filter->sharedMesh();
        // A filter without a mesh has nothing to give; its object is left as it is.
        if (mesh == nullptr) continue;
        const engine::Transform* t = filter->transform();
        instances.push_back(
            {engine::Ref<engine::Mesh>(mesh), 0,
             engine::Matrix4x4::TRS(t->localPosition(), t->localRotation(), t->localScale())});
        combined.push_back(filter->gameObject());
    }
    for (engine::GameObject* object : combined) object->SetActive(false);

    engine::Mesh* mesh = engine::Mesh::Create(gameObject()->name + "_CombinedMesh");
    mesh->CombineMeshes(instances);
    const std::vector<engine::Vector3>& vertices = mesh->vertices();
    // The infinities let the first vertex set both bounds, whatever its height.
    float low = engine::Mathf::Infinity;
    float high = engine::Mathf::NegativeInfinity;
    for (const engine::Vector3& v : vertices) {
        low = std::min(low, v.y);
        high = std::max(high, v.y);
    }
    // Meshes without colours of their own combine into an empty colour list: one is made for every vertex.
    std::vector<engine::Color32> colours(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        // With low 2 and high 6, a vertex at height 3 gets (3 - 2) / (6 - 2) = 0.25. Equal bounds
        // take the first branch because the division would be 0 by 0.
        const float t = high == low ? 0.0f : engine::Mathf::Clamp01((vertices[i].y - low) / (high - low));
        colours[i] = static_cast<engine::Color32>(_gradient.Evaluate(t));
    }
    mesh->SetColors32(colours);
    own->SetSharedMesh(mesh);
}

void MeshCombineVertexColorGradient::RegisterType(
    engine::TypeBuilder<MeshCombineVertexColorGradient>& builder) {
    builder.Field("_generateButton", &MeshCombineVertexColorGradient::_generateButton)
        .Method("Generate", &MeshCombineVertexColorGradient::Generate);
}
