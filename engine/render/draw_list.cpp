#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/shader.h"

namespace engine {
namespace {

int ColorId() {
    static const int id = Shader::PropertyToID("_Color");
    return id;
}
int CullId() {
    static const int id = Shader::PropertyToID("_Cull");
    return id;
}
int ZWriteId() {
    static const int id = Shader::PropertyToID("_ZWrite");
    return id;
}

bool Sees(const RenderView& view, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(view.cullingMask) & (1u << layer)) != 0;
}

// True when the whole box lies outside one side of the view volume.
bool OutsideView(const Matrix4x4& viewProjection, const Bounds& box) {
    unsigned all = ~0u;
    const Vector3 lo = box.min(), hi = box.max();
    for (int corner = 0; corner < 8; ++corner) {
        Vector3 p((corner & 1) ? hi.x : lo.x, (corner & 2) ? hi.y : lo.y, (corner & 4) ? hi.z : lo.z);
        Vector4 c = viewProjection * Vector4(p.x, p.y, p.z, 1.0f);
        unsigned code = 0;
        if (c.x < -c.w) code |= 1;
        if (c.x > c.w) code |= 2;
        if (c.y < -c.w) code |= 4;
        if (c.y > c.w) code |= 8;
        if (c.z < -c.w) code |= 16;
        if (c.z > c.w) code |= 32;
        all &= code;
        if (all == 0) return false;
    }
    return true;
}

RasterState StateFor(const Material& material, int queue) {
    RasterState state;
    state.blend = queue >= RenderQueue::Transparent ? BlendMode::Alpha : BlendMode::Opaque;
    state.depthWrite = state.blend == BlendMode::Opaque &&
                       (!material.HasProperty(ZWriteId()) || material.GetFloat(ZWriteId()) != 0.0f);
    if (material.HasProperty(CullId())) {
        int cull = static_cast<int>(material.GetFloat(CullId()));
        state.cull = cull == 1 ? CullMode::Front : (cull == 2 ? CullMode::Back : CullMode::Off);
    }
    return state;
}

}  // namespace

bool DrawList::Before(const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    const bool transparent = a.queue >= RenderQueue::Transparent;
    if (transparent && a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.priority != b.priority) return a.priority > b.priority;
    if (a.depth != b.depth) return transparent ? a.depth > b.depth : a.depth < b.depth;
    if (a.order != b.order) return a.order < b.order;
    return a.subMesh < b.subMesh;
}

void DrawList::Build(const RenderView& view) {
    _view = view;
    _viewProjection = view.projection * view.worldToCamera;
    _items.clear();
    _transformedRenderer = nullptr;
    _transformedMesh = nullptr;
    int order = 0;
    for (const Ref<MeshRenderer>& ref : MeshRenderer::all()) {
        MeshRenderer* renderer = ref.Get();
        ++order;
        if (renderer == nullptr || !renderer->enabled() || renderer->IsDestroyRequested()) continue;
        GameObject* owner = renderer->gameObject();
        if (owner == nullptr || !owner->activeInHierarchy() || !Sees(view, owner->layer)) continue;
        Mesh* mesh = renderer->drawnMesh();
        if (mesh == nullptr) continue;
        const Bounds world = renderer->bounds();
        if (OutsideView(_viewProjection, world)) continue;
        float depth = -view.worldToCamera.MultiplyPoint3x4(world.center).z;
        if (std::isnan(depth)) depth = Mathf::Infinity;  // keeps the sort's order strict
        const int slots = std::min(mesh->subMeshCount(), renderer->sharedMaterialCount());
        for (int s = 0; s < slots; ++s) {
            Material* material = renderer->sharedMaterialAt(s);
            if (material == nullptr || !mesh->IsSubMeshDrawable(s)) continue;
            _items.push_back({renderer, mesh, material, s, material->renderQueue(), renderer->sortingOrder,
                              renderer->rendererPriority, order, depth});
        }
    }
    std::sort(_items.begin(), _items.end(), &DrawList::Before);
}

void DrawList::TransformVertices(const Item& item) {
    if (item.renderer == _transformedRenderer && item.mesh == _transformedMesh) return;
    _transformedRenderer = item.renderer;
    _transformedMesh = item.mesh;
    const Matrix4x4 mvp = _viewProjection * item.renderer->transform()->localToWorldMatrix();
    const std::vector<Vector3>& vertices = item.mesh->vertices();
    _clip.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        _clip[i] = mvp * Vector4(v.x, v.y, v.z, 1.0f);
    }
}

void DrawList::Draw(Rasterizer& rasterizer) {
    for (const Item& item : _items) {
        TransformVertices(item);
        Color tint =
            item.material->HasProperty(ColorId()) ? item.material->GetColor(ColorId()) : Color::white;
        if (const MaterialPropertyBlock* block = item.renderer->propertyBlock();
            block && block->HasProperty(ColorId()))
            tint = block->GetColor(ColorId());
        const std::vector<Color>& vertexColors = item.mesh->colors();
        const bool perVertex = static_cast<int>(vertexColors.size()) == item.mesh->vertexCount();
        if (perVertex) {
            _colors.resize(vertexColors.size());
            for (std::size_t i = 0; i < vertexColors.size(); ++i) _colors[i] = tint * vertexColors[i];
        }
        rasterizer.SetState(StateFor(*item.material, item.queue));
        rasterizer.DrawTriangles(_clip,
                                 perVertex ? std::span<const Color>(_colors) : std::span<const Color>(), tint,
                                 item.mesh->GetTriangles(item.subMesh));
    }
}

}  // namespace engine
