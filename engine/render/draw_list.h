#pragma once
// DrawList: what one view draws: the enabled mesh renderers on the layers it sees, one item per
// sub-mesh with a material, sorted and then rasterised.
//
// Order: render queue first. Opaque queues (below RenderQueue::Transparent) go front to back with
// depth writes; transparent ones go by sorting order, then back to front, blended and without depth
// writes. Remaining ties: higher rendererPriority first, then renderer creation order.
// Colour is the material's "_Color" (a property block's overrides it; white when neither has one)
// times the vertex colour. A material's "_Cull" (0 off, 1 front, 2 back) culls faces; "_ZWrite" 0
// turns depth writes off.

#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/render/rasterizer.h"

namespace engine {

class Material;
class Mesh;
class MeshRenderer;

struct RenderView {
    Matrix4x4 worldToCamera = Matrix4x4::identity;
    Matrix4x4 projection = Matrix4x4::identity;
    /// Bit i sees layer i.
    int cullingMask = -1;
};

class DrawList {
  public:
    /// Collects and sorts. Reuses its storage, so steady frames do not allocate.
    void Build(const RenderView& view);
    void Draw(Rasterizer& rasterizer);
    int itemCount() const { return static_cast<int>(_items.size()); }

  private:
    struct Item {
        MeshRenderer* renderer;
        Mesh* mesh;
        Material* material;
        int subMesh;
        int queue;
        int sortingOrder;
        int priority;
        int order;
        float depth;  // distance along the view direction
    };
    static bool Before(const Item& a, const Item& b);
    void TransformVertices(const Item& item);

    RenderView _view;
    Matrix4x4 _viewProjection = Matrix4x4::identity;
    std::vector<Item> _items;
    std::vector<Vector4> _clip;
    std::vector<Color> _colors;
    const MeshRenderer* _transformedRenderer = nullptr;
    const Mesh* _transformedMesh = nullptr;
};

}  // namespace engine
