/*
 * Turns one view into an ordered sequence of rasteriser calls. Build stores the view, walks the
 * lists of live renderers and particle systems, drops what is hidden or out of view, and sorts the
 * surviving items; Draw then submits them in that order. Items hold raw pointers, so the objects
 * they name must outlive the Draw that follows. The vectors for clip positions and colours are
 * shared by every item and overwritten from one to the next, so each item has to be rasterised
 * before the next is prepared.
 */
#include "engine/render/draw_list.h"

#include <algorithm>
#include <cmath>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/math/mathf.h"
#include "engine/render/line_renderer.h"
#include "engine/render/material.h"
#include "engine/render/mesh.h"
#include "engine/render/mesh_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/render_texture.h"
#include "engine/render/shader.h"
#include "engine/render/texture_2d.h"
#include "engine/render/trail_renderer.h"
#include "engine/render/uber_shading.h"

// Index: ids and helpers - collecting (Build) - meshes and their shading - generated geometry.

namespace engine {
namespace {

// --- Ids and helpers --------------------------------------------------------------------------------

struct Ids {
    int color = Shader::PropertyToID("_Color");
    int cull = Shader::PropertyToID("_Cull");
    int zWrite = Shader::PropertyToID("_ZWrite");
    int mainTex = Shader::PropertyToID("_MainTex");
    int lerpTex = Shader::PropertyToID("_MainTexLerpTex");
    int lerpValue = Shader::PropertyToID("_MainTexLerpValue");
    int glowAmount = Shader::PropertyToID("_GlowAmount");
};

// Looked up on the first call and kept, so no property name is resolved during static
// initialisation or once per draw.
const Ids& Id() {
    static const Ids ids;
    return ids;
}

constexpr std::string_view kTextureKeyword = "TEXTURE_ON";
constexpr std::string_view kGlowKeyword = "GLOW_ON";

// The range test must come first, since shifting by 32 or more, or by a negative count, is
// undefined. The unsigned cast keeps bit 31 usable: a mask of 5 sees layers 0 and 2, and -1 sees
// all 32.
bool Sees(const RenderView& view, int layer) {
    return layer >= 0 && layer < 32 && (static_cast<unsigned>(view.cullingMask) & (1u << layer)) != 0;
}

bool Visible(const RenderView& view, const Component& component) {
    GameObject* owner = component.gameObject();
    return owner != nullptr && owner->activeInHierarchy() && Sees(view, owner->layer) &&
           !component.IsDestroyRequested();
}

// True when the whole box lies outside one side of the view volume. For each side, the box's corner
// deepest inside it is the centre plus the extents weighed by the side's absolute coefficients: one
// dot product per side rather than eight corners through the matrix.
bool OutsideView(const Matrix4x4& viewProjection, const Bounds& box) {
    const Vector3 c = box.center, e = box.extents;
    auto row = [&](int r) {
        return Vector4(viewProjection(r, 0), viewProjection(r, 1), viewProjection(r, 2),
                       viewProjection(r, 3));
    };
    const Vector4 x = row(0), y = row(1), z = row(2), w = row(3);
    // A clip-space point is inside when -w <= x, y, z <= w, so each sum or difference of rows is a
    // plane whose value is negative outside. With identity matrices, a box centred at x = 3 with
    // extent 1 gives w - x = -2 and reach 1; the total of -1 rejects it.
    const Vector4 sides[6] = {w + x, w - x, w + y, w - y, w + z, w - z};
    for (const Vector4& p : sides) {
        const float centre = p.x * c.x + p.y * c.y + p.z * c.z + p.w;
        const float reach = Mathf::Abs(p.x) * e.x + Mathf::Abs(p.y) * e.y + Mathf::Abs(p.z) * e.z;
        if (centre + reach < 0.0f) return true;
    }
    // Not a proof of visibility: a box near a corner of the volume can be outside without lying
    // wholly behind one side. Such a box is merely drawn for nothing.
    return false;
}

// Blending follows from the queue alone, and a blended item never writes depth whatever its
// "_ZWrite" says. Generated geometry ignores "_Cull".
RasterState StateFor(const Material* material, int queue, bool generated) {
    RasterState state;
    state.blend = queue >= RenderQueue::Transparent ? BlendMode::Alpha : BlendMode::Opaque;
    state.depthWrite =
        state.blend == BlendMode::Opaque && (material == nullptr || !material->HasProperty(Id().zWrite) ||
                                             material->GetFloat(Id().zWrite) != 0.0f);
    if (!generated && material != nullptr && material->HasProperty(Id().cull)) {
        int cull = static_cast<int>(material->GetFloat(Id().cull));
        // Any value other than 1 or 2 turns culling off, and the cast drops fractions. A material
        // without the property keeps RasterState's default.
        state.cull = cull == 1 ? CullMode::Front : (cull == 2 ? CullMode::Back : CullMode::Off);
    }
    return state;
}

// A material's values with the renderer's property block over them.
struct Properties {
    const Material* material;
    const MaterialPropertyBlock* block;

    // The lookup is made per property: a block that sets only some values leaves the rest to the
    // material.
    Color ColorOr(int id, Color fallback) const {
        if (block != nullptr && block->HasProperty(id)) return block->GetColor(id);
        return material != nullptr && material->HasProperty(id) ? material->GetColor(id) : fallback;
    }
    float Float(int id) const {
        if (block != nullptr && block->HasProperty(id)) return block->GetFloat(id);
        return material != nullptr ? material->GetFloat(id) : 0.0f;
    }
    RasterTexture Texture(int id) const {
        RasterTexture out;
        // Texture, scale and offset come from the same source, never mixed. A block entry whose
        // texture is null still hides the material's texture, and the result then has a scale and
        // offset but no pixels.
        const TextureProperty* set = block != nullptr ? block->properties().textures.Find(id) : nullptr;
        engine::Texture* texture = set != nullptr ? set->texture.Get() : material->GetTexture(id);
        out.scale = set != nullptr ? set->scale : material->GetTextureScale(id);
        out.offset = set != nullptr ? set->offset : material->GetTextureOffset(id);
        if (texture == nullptr) return out;
        out.wrap = texture->wrapMode;
        if (auto* t2d = dynamic_cast<Texture2D*>(texture)) {
            out.pixels = t2d->pixels32().data();
            out.width = t2d->width();
            out.height = t2d->height();
        } else if (auto* target = dynamic_cast<RenderTexture*>(texture);
                   target != nullptr && !target->buffer().empty()) {
            // Points straight into the target's own buffer, so resizing or releasing that buffer
            // before the draw would leave the pointer dangling. An empty buffer leaves the pixels
            // unset.
            out.pixels = target->buffer().color().data();
            out.width = target->buffer().width();
            out.height = target->buffer().height();
        }
        return out;
    }
};

// Normalised so that a scale in the view matrix does not leak into strip widths or particle sizes.
Vector3 RowOf(const Matrix4x4& m, int row) {
    return Vector3(m(row, 0), m(row, 1), m(row, 2)).normalized();
}

}  // namespace

// --- Collecting -------------------------------------------------------------------------------------

bool DrawList::Before(const Item& a, const Item& b) {
    if (a.queue != b.queue) return a.queue < b.queue;
    const bool transparent = a.queue >= RenderQueue::Transparent;
    if (transparent && a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    if (a.priority != b.priority) return a.priority > b.priority;
    if (a.depth != b.depth) return transparent ? a.depth > b.depth : a.depth < b.depth;
    if (a.order != b.order) return a.order < b.order;
    return a.subMesh < b.subMesh;
}

void DrawList::Add(const Item& item, const Vector3& worldCentre) {
    Item placed = item;
    // View space looks down negative z, so a centre at z = -5 gets depth 5 and larger means
    // farther. The box centre stands for the whole object, and sub-meshes of one renderer
    // therefore share a depth.
    placed.depth = -_view.worldToCamera.MultiplyPoint3x4(worldCentre).z;
    if (std::isnan(placed.depth)) placed.depth = Mathf::Infinity;  // keeps the sort's order strict
    _items.push_back(placed);
}

void DrawList::Build(const RenderView& view) {
    _view = view;
    _viewProjection = view.projection * view.worldToCamera;
    // The view's axes in world space: its rows (the view matrix flips z, so forward is minus the third).
    _viewRight = RowOf(view.worldToCamera, 0);
    _viewUp = RowOf(view.worldToCamera, 1);
    _viewForward = RowOf(view.worldToCamera, 2) * -1.0f;
    _items.clear();
    // The view or the transforms may have changed since the last Build, so vertices left in _clip
    // by the same renderer and mesh cannot be reused.
    _transformedRenderer = nullptr;
    _transformedMesh = nullptr;
    // Runs on through all four lists and is advanced before the visibility tests, so culling one
    // object does not renumber the others.
    int order = 0;
    for (const Ref<MeshRenderer>& ref : MeshRenderer::all()) {
        MeshRenderer* renderer = ref.Get();
        ++order;
        if (renderer == nullptr || !renderer->enabled() || !Visible(view, *renderer)) continue;
        Mesh* mesh = renderer->drawnMesh();
        if (mesh == nullptr) continue;
        // As MeshRenderer::bounds, without looking the mesh up again.
        const Bounds world = TransformBounds(mesh->bounds(), renderer->transform()->localToWorldMatrix());
        if (OutsideView(_viewProjection, world)) continue;
        // Sub-meshes and materials are paired by index, and the surplus on either side is ignored:
        // three sub-meshes with two materials give at most two items.
        const int slots = std::min(mesh->subMeshCount(), renderer->sharedMaterialCount());
        for (int s = 0; s < slots; ++s) {
            Material* material = renderer->sharedMaterialAt(s);
            // A mesh slot without a material draws nothing, unlike a line or trail, which is still
            // drawn in white. DrawMesh relies on this when it dereferences the material.
            if (material == nullptr || !mesh->IsSubMeshDrawable(s)) continue;
            Add({Kind::Mesh, renderer, nullptr, mesh, material, s, material->renderQueue(),
                 renderer->sortingOrder, renderer->rendererPriority, order, 0.0f},
                world.center);
        }
    }
    // Shared by lines and trails. Fewer than two points make no segment, and DrawGenerated divides
    // by the point count less one, so such renderers must be dropped here.
    auto addStrip = [&](Kind kind, Renderer& renderer, int points) {
        ++order;
        if (!renderer.enabled() || !Visible(view, renderer) || points < 2) return;
        const Bounds world = renderer.bounds();
        if (OutsideView(_viewProjection, world)) return;
        Material* material = renderer.sharedMaterial();
        const int queue = material != nullptr ? material->renderQueue() : RenderQueue::Geometry;
        Add({kind, &renderer, nullptr, nullptr, material, 0, queue, renderer.sortingOrder,
             renderer.rendererPriority, order, 0.0f},
            world.center);
    };
    for (const Ref<LineRenderer>& ref : LineRenderer::all())
        if (LineRenderer* line = ref.Get()) addStrip(Kind::Line, *line, line->positionCount());
    for (const Ref<TrailRenderer>& ref : TrailRenderer::all())
        if (TrailRenderer* trail = ref.Get()) addStrip(Kind::Trail, *trail, trail->positionCount());
    for (const Ref<ParticleSystem>& ref : ParticleSystem::all()) {
        ParticleSystem* system = ref.Get();
        ++order;
        if (system == nullptr || !system->isActiveAndEnabled() || !Visible(view, *system) ||
            !system->IsAlive())
            continue;
        const Vector3 centre = system->transform()->position();
        // BuildParticles puts quads on a ring of radius speed times time. Adding the full size
        // covers their corners, which reach about 0.71 of it from the quad's centre. Absolute
        // values keep the extents positive, as OutsideView needs.
        const float reach =
            Mathf::Abs(system->main.startSpeed * system->time()) + Mathf::Abs(system->main.startSize);
        Bounds box;
        box.center = centre;
        box.extents = Vector3(reach, reach, reach);
        if (OutsideView(_viewProjection, box)) continue;
        Add({Kind::Particles, nullptr, system, nullptr, nullptr, 0, RenderQueue::Transparent, 0, 0, order,
             0.0f},
            centre);
    }
    std::sort(_items.begin(), _items.end(), &DrawList::Before);
}

void DrawList::Draw(Rasterizer& rasterizer) {
    for (const Item& item : _items) {
        if (item.kind == Kind::Mesh)
            DrawMesh(item, rasterizer);
        else
            DrawGenerated(item, rasterizer);
    }
}

// --- Meshes -----------------------------------------------------------------------------------------

void DrawList::TransformVertices(const Item& item) {
    // After sorting, sub-meshes of one renderer often sit next to each other, so the vertices are
    // transformed once for the run. The mesh is compared as well as the renderer.
    if (item.renderer == _transformedRenderer && item.mesh == _transformedMesh) return;
    _transformedRenderer = item.renderer;
    _transformedMesh = item.mesh;
    const Matrix4x4 mvp = _viewProjection * item.renderer->transform()->localToWorldMatrix();
    const std::vector<Vector3>& vertices = item.mesh->vertices();
    // The whole vertex array is transformed, not just one sub-mesh's part, because each sub-mesh's
    // indices address the full array.
    _clip.resize(vertices.size());
    for (std::size_t i = 0; i < vertices.size(); ++i) {
        const Vector3& v = vertices[i];
        _clip[i] = mvp * Vector4(v.x, v.y, v.z, 1.0f);
    }
}

// Works out colour as far as it can per vertex, or once for the whole item when nothing varies,
// and leaves only texturing to the rasteriser.
void DrawList::DrawMesh(const Item& item, Rasterizer& rasterizer) {
    TransformVertices(item);
    const Material& material = *item.material;
    const Shader* shader = material.shader();
    const Properties props{&material, item.renderer->propertyBlock()};
    const Color tint = props.ColorOr(Id().color, Color::white);
    const bool uber = shader != nullptr && shader->model() == ShaderModel::Uber;
    const bool textured = uber && material.IsKeywordEnabled(kTextureKeyword);
    const float whiten = uber && material.IsKeywordEnabled(kGlowKeyword)
                             ? UberShading::Whiten(props.Float(Id().glowAmount))
                             : 0.0f;

    const std::size_t count = item.mesh->vertices().size();
    const std::vector<Color>& vertexColors = item.mesh->colors();
    const std::vector<Vector3>& normals = item.mesh->normals();
    // Colours count only when there is one per vertex; a mesh with 4 vertices and 3 colours is
    // drawn with the plain tint. The same test on normals below decides whether it is lit.
    const bool tintByVertex =
        (shader == nullptr || shader->vertexColorTint()) && vertexColors.size() == count;
    const bool lit = uber && normals.size() == count;
    // Textured pixels take the glow after the texture; untextured ones take it here.
    const float vertexWhiten = textured ? 0.0f : whiten;
    const bool perVertex = tintByVertex || lit;
    if (perVertex) {
        // Normals go to world space by the inverse transpose, so scaled objects light correctly.
        const Matrix4x4 normalMatrix =
            lit ? item.renderer->transform()->localToWorldMatrix().inverse().transpose()
                : Matrix4x4::identity;
        _colors.resize(count);
        // The order matters: tint, then light, then whiten, so the glow lifts the lit colour
        // instead of being shaded itself.
        for (std::size_t i = 0; i < count; ++i) {
            Color c = tintByVertex ? tint * vertexColors[i] : tint;
            // For a scale of (2, 1, 1) the normal (1, 1, 0) becomes (0.5, 1, 0), still at right
            // angles to the stretched surface direction (2, -1, 0). Its length has changed, hence
            // the normalising.
            if (lit) c = UberShading::Lit(c, normalMatrix.MultiplyVector(normals[i]).normalized());
            if (vertexWhiten > 0.0f) c = UberShading::TowardWhite(c, vertexWhiten);
            _colors[i] = c;
        }
    }
    const Color flat = vertexWhiten > 0.0f ? UberShading::TowardWhite(tint, vertexWhiten) : tint;
    rasterizer.SetState(StateFor(&material, item.queue, false));
    // When nothing varies by vertex the span must be empty rather than _colors, which may still
    // hold an earlier item's colours.
    const std::span<const Color> colors =
        perVertex ? std::span<const Color>(_colors) : std::span<const Color>();
    if (!textured) {
        rasterizer.DrawTriangles(_clip, colors, flat, item.mesh->GetTriangles(item.subMesh));
        return;
    }
    RasterSampling sampling;
    sampling.main = props.Texture(Id().mainTex);
    sampling.blend = props.Texture(Id().lerpTex);
    sampling.blendFactor = props.Float(Id().lerpValue);
    // The full glow goes here because vertexWhiten was zero for textured items; each item is
    // whitened in one place only.
    sampling.whiten = whiten;
    rasterizer.DrawTriangles(_clip, colors, flat, item.mesh->GetTriangles(item.subMesh), item.mesh->uv(),
                             &sampling);
}

// --- Generated geometry -----------------------------------------------------------------------------

void DrawList::BuildStrip(bool loop) {
    _generated.clear();
    _colors.clear();
    _generatedIndices.clear();
    const int n = static_cast<int>(_points.size());
    for (int i = 0; i < n; ++i) {
        // An inner point takes its direction from the neighbours on both sides, which averages the
        // bend. The ends of an open strip use themselves for the missing neighbour and so follow
        // their one segment; a loop wraps round instead.
        const Vector3 before = _points[static_cast<std::size_t>(i > 0 ? i - 1 : (loop ? n - 1 : i))];
        const Vector3 after = _points[static_cast<std::size_t>(i < n - 1 ? i + 1 : (loop ? 0 : i))];
        // For a strip along x seen with forward (0, 0, -1), the cross product points along +y, so
        // a width of 2 puts the vertices at y = -1 and y = 1.
        Vector3 side = Vector3::Cross(after - before, _viewForward);
        // Along the view direction (or a repeated point) has no sideways: take the view's right.
        side = side.sqrMagnitude() > 1e-12f ? side.normalized() : _viewRight;
        const Vector3 half = side * (_pointWidths[static_cast<std::size_t>(i)] * 0.5f);
        const Vector3 p = _points[static_cast<std::size_t>(i)];
        _generated.push_back(p - half);
        _generated.push_back(p + half);
        _colors.push_back(_pointColors[static_cast<std::size_t>(i)]);
        _colors.push_back(_pointColors[static_cast<std::size_t>(i)]);
    }
    const int segments = loop ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        // Point i owns vertices 2i and 2i + 1. Segment 0 gives triangles 0, 1, 3 and 0, 3, 2; in a
        // loop of four points the last segment has a = 6 and b = 0, which closes it.
        const int a = 2 * i, b = 2 * ((i + 1) % n);
        _generatedIndices.insert(_generatedIndices.end(), {a, a + 1, b + 1, a, b + 1, b});
    }
}

// Positions are computed afresh from the system's time, with no state kept per particle: equal
// quads evenly spaced on a ring that widens as time passes.
void DrawList::BuildParticles(const ParticleSystem& system) {
    _generated.clear();
    _colors.clear();
    _generatedIndices.clear();
    // A live system reporting no particles still shows kShownWhileAlive of them, and kMaxDrawn
    // caps either number.
    const int count =
        std::min(system.particleCount() > 0 ? system.particleCount() : ParticleSystem::kShownWhileAlive,
                 ParticleSystem::kMaxDrawn);
    const Vector3 centre = system.transform()->position();
    const float radius = system.main.startSpeed * system.time();
    const float half = system.main.startSize * 0.5f;
    const Vector3 right = _viewRight * half, up = _viewUp * half;
    for (int i = 0; i < count; ++i) {
        // Dividing by count, not count - 1, keeps the last quad off the first: four quads stand at
        // 0, 90, 180 and 270 degrees.
        const float angle = 6.28318530718f * static_cast<float>(i) / static_cast<float>(count);
        const Vector3 p = centre + (_viewRight * std::cos(angle) + _viewUp * std::sin(angle)) * radius;
        // Taken before the four corners are added, so the indices refer to this quad: the third
        // has base 8 and uses 8, 9, 10 and 8, 10, 11.
        const int base = static_cast<int>(_generated.size());
        _generated.push_back(p - right - up);
        _generated.push_back(p - right + up);
        _generated.push_back(p + right + up);
        _generated.push_back(p + right - up);
        _generatedIndices.insert(_generatedIndices.end(),
                                 {base, base + 1, base + 2, base, base + 2, base + 3});
    }
    _colors.assign(_generated.size(), system.main.startColor);
}

// Fills the point arrays for a line or trail and has BuildStrip widen them, or lets BuildParticles
// write quads directly. Both routes leave world-space vertices, colours and indices for the shared
// ending.
void DrawList::DrawGenerated(const Item& item, Rasterizer& rasterizer) {
    // Without this reset, a later sub-mesh of the same renderer could match the cache and be drawn
    // with this item's vertices.
    _transformedRenderer = nullptr;  // _clip is about to hold other vertices
    _transformedMesh = nullptr;
    // Particle items have neither material nor renderer, so the material test also guards the use
    // of the renderer.
    const Color tint =
        item.material != nullptr
            ? Properties{item.material, item.renderer->propertyBlock()}.ColorOr(Id().color, Color::white)
            : Color::white;
    bool loop = false;
    _points.clear();
    _pointWidths.clear();
    _pointColors.clear();
    if (item.kind == Kind::Line) {
        const auto& line = static_cast<const LineRenderer&>(*item.renderer);
        const Matrix4x4& toWorld = line.transform()->localToWorldMatrix();
        const auto& positions = line.GetPositions();
        const float last = static_cast<float>(positions.size() - 1);
        for (std::size_t i = 0; i < positions.size(); ++i) {
            // Runs from 0 to 1 by index, not by distance: five points get 0, 0.25, 0.5, 0.75 and 1
            // however unevenly they are spaced. Build has ensured at least two points, so the
            // divisor is not zero.
            const float t = static_cast<float>(i) / last;
            _points.push_back(line.useWorldSpace ? positions[i] : toWorld.MultiplyPoint3x4(positions[i]));
            _pointWidths.push_back(Mathf::LerpUnclamped(line.startWidth, line.endWidth, t) *
                                   line.widthMultiplier);
            _pointColors.push_back(line.colorGradient.Evaluate(t) * tint);
        }
        loop = line.loop;
        BuildStrip(loop);
    } else if (item.kind == Kind::Trail) {
        const auto& trail = static_cast<const TrailRenderer&>(*item.renderer);
        const auto& points = trail.points();
        const float last = static_cast<float>(points.size() - 1);
        // Newest first, so startWidth sits at the object.
        for (std::size_t i = 0; i < points.size(); ++i) {
            // The stored points run oldest to newest, so they are read backwards: with three
            // points, i = 0 takes index 2.
            _points.push_back(points[points.size() - 1 - i].position);
            _pointWidths.push_back(
                Mathf::LerpUnclamped(trail.startWidth, trail.endWidth, static_cast<float>(i) / last));
            _pointColors.push_back(tint);
        }
        BuildStrip(false);
    } else {
        BuildParticles(*item.particles);
    }
    _clip.resize(_generated.size());
    for (std::size_t i = 0; i < _generated.size(); ++i) {
        const Vector3& v = _generated[i];
        // No object matrix here, since the vertices are already in world space.
        _clip[i] = _viewProjection * Vector4(v.x, v.y, v.z, 1.0f);
    }
    rasterizer.SetState(StateFor(item.material, item.queue, true));
    // The tint is already multiplied into the strip's vertex colours, so the flat colour is white.
    rasterizer.DrawTriangles(_clip, _colors, Color::white, _generatedIndices);
}

}  // namespace engine
