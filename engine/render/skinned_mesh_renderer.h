#pragma once
// SkinnedMeshRenderer: a character's renderer, holding its own shared mesh (not a filter's). The engine
// has no bones: the mesh stands in its bind pose and the software rasteriser does not draw it; tools
// read the mesh (the developer gizmos draw it posed where they choose).

#include "engine/render/renderer.h"

namespace engine {

class Mesh;

class SkinnedMeshRenderer final : public Renderer {
  public:
    Ref<Mesh> sharedMesh;

    /// The mesh's bounds under the renderer's transform; the base's bounds without a mesh.
    Bounds bounds() const override;
};

}  // namespace engine
