#pragma once
// CanvasMesh: a UI graphic that draws a mesh inside a canvas, in the graphic's colour, sampling its
// own texture.

#include "engine/core/object.h"
#include "engine/ui/graphic.h"

namespace engine {
class Mesh;
class Texture;
template <class T>
class TypeBuilder;
}  // namespace engine

class CanvasMesh : public engine::MaskableGraphic {
  public:
    engine::Ref<engine::Mesh> mesh;
    engine::Ref<engine::Texture> texture;

    engine::Texture* mainTexture() const override;
    /// One vertex per mesh vertex (position, colour, first texture coordinate), then the mesh's
    /// triangles in order. A texture coordinate the mesh lacks is (0, 0).
    void OnPopulateMesh(engine::VertexHelper& vh) override;

    static void RegisterType(engine::TypeBuilder<CanvasMesh>& builder);
};
