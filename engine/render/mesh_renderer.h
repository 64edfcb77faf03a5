#pragma once
// MeshRenderer: draws the mesh of the MeshFilter on its object, sub-mesh i with material slot i.

#include <span>

#include "engine/render/renderer.h"

namespace engine {

class Mesh;

class MeshRenderer final : public Renderer {
  public:
    MeshRenderer();
    ~MeshRenderer() override;

    /// The shared mesh of the filter on the same object, or null.
    Mesh* drawnMesh() const;
    Bounds bounds() const override;

    /// Every live mesh renderer, in creation order (the renderer's tie order).
    static std::span<const Ref<MeshRenderer>> all();
};

}  // namespace engine
