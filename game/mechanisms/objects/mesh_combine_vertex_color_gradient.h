#pragma once
// MeshCombineVertexColorGradient: combines, when an author asks for it, the meshes below its object
// into one mesh on the object, coloured bottom to top along a gradient, and switches the combined
// objects off. Nothing runs during play.

#include "engine/core/behaviour.h"
#include "engine/render/gradient.h"

namespace engine {
template <class T>
class TypeBuilder;
}

class MeshCombineVertexColorGradient : public engine::Behaviour {
  public:
    /// Set in the editor; not stored as a designer field (the engine's gradient has no stored form).
    engine::Gradient _gradient;
    /// The editor's button.
    bool _generateButton = false;

    /// Every filter below the object (inactive ones too, not the object's own) gives its shared mesh
    /// under its local position, rotation and scale; the combined mesh, named after the object with
    /// "_CombinedMesh", takes the gradient's colour at each vertex's height between the lowest and the
    /// highest (its start colour when all stand at one height) and becomes the object's shared mesh.
    void Generate();

    static void RegisterType(engine::TypeBuilder<MeshCombineVertexColorGradient>& builder);
};
