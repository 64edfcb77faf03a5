#pragma once
// DrawList: what one view draws: the enabled mesh renderers on the layers it sees (one item per
// sub-mesh with a material), the line and trail renderers, and the live particle systems, sorted and
// then rasterised.
//
// Order: render queue first. Opaque queues (below RenderQueue::Transparent) go front to back with
// depth writes; transparent ones go by sorting order, then back to front, blended and without depth
// writes. Remaining ties: higher rendererPriority first, then creation order (mesh renderers, then
// lines, trails and particle systems).
//
// Colour: "_Color" of the material (a property block's overrides it; white when neither has one),
// shaded by the material's shader model (the rules are written beside the shader table in shader.cpp).
// A material's "_Cull" (0 off, 1 front, 2 back) culls faces; "_ZWrite" 0 turns depth writes off.
//
// Generated geometry: lines and trails are strips facing the view (sideways across the view
// direction), drawn in their material's queue without culling; particle systems are quads facing the
// view in the transparent queue (see ParticleSystem for the pattern). None of them is lit.

#include <vector>

#include "engine/math/matrix4x4.h"
#include "engine/render/rasterizer.h"

namespace engine {

class LineRenderer;
class Material;
class Mesh;
class MeshRenderer;
class ParticleSystem;
class Renderer;
class TrailRenderer;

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
    enum class Kind { Mesh, Line, Trail, Particles };
    struct Item {
        Kind kind;
        Renderer* renderer;  // the mesh, line or trail renderer; null for particles
        ParticleSystem* particles;
        Mesh* mesh;
        Material* material;  // null for particles
        int subMesh;
        int queue;
        int sortingOrder;
        int priority;
        int order;
        float depth;  // distance along the view direction
    };
    static bool Before(const Item& a, const Item& b);
    void Add(const Item& item, const Vector3& worldCentre);
    void TransformVertices(const Item& item);
    void DrawMesh(const Item& item, Rasterizer& rasterizer);
    void DrawGenerated(const Item& item, Rasterizer& rasterizer);
    /// A strip through the points (world space), one width and colour per point.
    void BuildStrip(bool loop);
    void BuildParticles(const ParticleSystem& system);

    RenderView _view;
    Matrix4x4 _viewProjection = Matrix4x4::identity;
    Vector3 _viewRight, _viewUp, _viewForward;  // world space
    std::vector<Item> _items;
    std::vector<Vector4> _clip;
    std::vector<Color> _colors;
    const Renderer* _transformedRenderer = nullptr;
    const Mesh* _transformedMesh = nullptr;
    // Generated geometry in world space, and the strip's input points.
    std::vector<Vector3> _points;
    std::vector<float> _pointWidths;
    std::vector<Color> _pointColors;
    std::vector<Vector3> _generated;
    std::vector<int> _generatedIndices;
};

}  // namespace engine
