/*
 * Gives a skinned renderer its bounds by carrying the mesh's own bounds through the transform's
 * current local-to-world matrix.
 */
#include "engine/render/skinned_mesh_renderer.h"

#include "engine/core/transform.h"
#include "engine/render/mesh.h"

namespace engine {

Bounds SkinnedMeshRenderer::bounds() const {
    const Mesh* mesh = sharedMesh.Get();
    if (mesh == nullptr) return Renderer::bounds();
    return TransformBounds(mesh->bounds(), transform()->localToWorldMatrix());
}

}  // namespace engine
