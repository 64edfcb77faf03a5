#pragma once
// MeshFilter: the mesh a MeshRenderer on the same object draws. mesh() gives the filter its own copy
// of a shared mesh on first access (as Renderer::material() does for materials).

#include "engine/core/component.h"

namespace engine {

class Mesh;

class MeshFilter final : public Component {
  public:
    Mesh* sharedMesh() const { return _mesh.Get(); }
    void SetSharedMesh(Mesh* mesh) { _mesh = mesh; }
    /// This filter's own mesh: a copy of the shared one made now when needed, or a new empty mesh
    /// when there is none.
    Mesh* mesh();
    void SetMesh(Mesh* mesh) { SetSharedMesh(mesh); }

  private:
    Ref<Mesh> _mesh;
    Ref<Mesh> _instance;
};

}  // namespace engine
