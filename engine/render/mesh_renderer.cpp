/*
 * Finds the mesh to draw by looking up the MeshFilter on the same object at each call, so a
 * changed filter shows at once. Construction and destruction keep one registry current for all(),
 * which prunes it before handing out its items.
 */
#include "engine/render/mesh_renderer.h"

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/physics/detail/enabled_registry.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_filter.h"

namespace engine {
namespace {
detail::EnabledRegistry<MeshRenderer>& Registry() {
    static detail::EnabledRegistry<MeshRenderer> registry;
    return registry;
}
}  // namespace

MeshRenderer::MeshRenderer() {
    Registry().Add(this);
}

MeshRenderer::~MeshRenderer() {
    Registry().Remove(this);
}

Mesh* MeshRenderer::drawnMesh() const {
    GameObject* owner = gameObject();
    if (owner == nullptr) return nullptr;
    MeshFilter* filter = owner->GetComponent<MeshFilter>();
    return filter != nullptr ? filter->sharedMesh() : nullptr;
}

Bounds MeshRenderer::bounds() const {
    Mesh* mesh = drawnMesh();
    // With no mesh there is no local box to transform, so the base class's bounds stand in.
    if (mesh == nullptr) return Renderer::bounds();
    return TransformBounds(mesh->bounds(), transform()->localToWorldMatrix());
}

std::span<const Ref<MeshRenderer>> MeshRenderer::all() {
    Registry().Prune();
    return Registry().items();
}

}  // namespace engine
