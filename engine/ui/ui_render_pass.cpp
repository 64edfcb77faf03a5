/*
 * Draws the canvases by walking their graphics and rasterising them one after another into the
 * frame buffer. Draw updates the canvases, collects the roots and passes each visited graphic to
 * DrawGraphic. That settles tint and clip, lets the graphic fill a mesh, moves the vertices to
 * screen space and picks a rasteriser path. One shared State holds the install flag and the
 * scratch buffers, which are reused from graphic to graphic, so drawing must not be nested or run
 * on two threads.
 */
#include "engine/ui/ui_render_pass.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/transform.h"
#include "engine/render/frame_buffer.h"
#include "engine/render/material.h"
#include "engine/render/quad_rasterizer.h"
#include "engine/render/renderer_system.h"
#include "engine/ui/canvas_renderer.h"
#include "engine/ui/detail/canvas_walk.h"
#include "engine/ui/graphic.h"
#include "engine/ui/vertex_helper.h"

namespace engine {
namespace {

struct State {
    bool installed = false;
    std::vector<Canvas*> roots;
    std::vector<QuadVertex> screen;
    VertexHelper mesh;
};

// Registers the reset hook on first use, once per process. The hook clears only the installed
// flag, so the next Install adds the pass again; the buffers keep their storage.
State& S() {
    static State state;
    static bool hooked = false;
    if (!hooked) {
        hooked = true;
        Engine::AddResetHook([] { S().installed = false; });
    }
    return state;
}

// Divides by 255 rounding to nearest, for products of two 8-bit channels. 255 * 255 gives 255, so
// white leaves a colour unchanged, and 128 * 128 = 16384 gives 64.
inline std::uint8_t Div255(unsigned v) {
    return static_cast<std::uint8_t>((v + 127u) / 255u);
}

Color32 Modulate(Color32 a, Color32 b) {
    return {Div255(a.r * b.r), Div255(a.g * b.g), Div255(a.b * b.b), Div255(a.a * b.a)};
}

/// Whether the two triangles at `t` are the quad AddUIVertexQuad makes (a b c, c d a) lying
/// axis-aligned on screen with an axis-aligned uv rectangle and one colour.
bool AxisAlignedQuad(std::span<const QuadVertex> v, std::span<const int> idx, std::size_t t, int& a, int& c) {
    if (t + 6 > idx.size()) return false;
    const int i0 = idx[t], i1 = idx[t + 1], i2 = idx[t + 2], i3 = idx[t + 3], i4 = idx[t + 4],
              i5 = idx[t + 5];
    // The two triangles must share the diagonal in the order AddUIVertexQuad writes, such as 0 1
    // 2, 2 3 0. The corners handed back are then 0 and 2, which are opposite and so describe the
    // whole rectangle.
    if (i3 != i2 || i5 != i0) return false;
    const int count = static_cast<int>(v.size());
    for (int i : {i0, i1, i2, i4})
        if (i < 0 || i >= count) return false;
    const QuadVertex &bl = v[i0], &tl = v[i1], &tr = v[i2], &br = v[i4];
    // The comparisons are exact: a quad that is even slightly rotated goes to the triangle path.
    if (bl.position.x != tl.position.x || tr.position.x != br.position.x || tl.position.y != tr.position.y ||
        bl.position.y != br.position.y)
        return false;
    if (bl.uv.x != tl.uv.x || tr.uv.x != br.uv.x || tl.uv.y != tr.uv.y || bl.uv.y != br.uv.y) return false;
    // The rectangle path takes a single colour, so a gradient has to be drawn as triangles.
    if (bl.color != tl.color || bl.color != tr.color || bl.color != br.color) return false;
    a = i0;
    c = i2;
    return true;
}

void DrawGraphic(FrameBuffer& target, const detail::GraphicVisit& visit) {
    auto& s = S();
    Graphic* graphic = visit.graphic;
    Color tint(1.0f, 1.0f, 1.0f, 1.0f);
    if (const CanvasRenderer* cr = graphic->canvasRenderer()) {
        if (cr->cull) return;
        tint = cr->GetColor();
    }
    static const PropertyId kColor("_Color");
    if (const Material* m = graphic->material.Get(); m != nullptr && m->HasProperty(kColor))
        tint = tint * m->GetColor(kColor);
    tint.a *= visit.groupAlpha;
    // Leaves before the mesh is filled, so a fully faded graphic costs no geometry. NaN alpha is
    // dropped too.
    if (!(tint.a > 0.0f)) return;
    const Color32 tint32 = tint;

    s.mesh.Clear();
    graphic->OnPopulateMesh(s.mesh);
    if (s.mesh.currentIndexCount() == 0) return;
    QuadTexture texture;
    graphic->GetDrawTexture(texture);

    PixelRect clip{0, 0, target.width(), target.height()};
    const auto* maskable = dynamic_cast<const MaskableGraphic*>(graphic);
    // A maskable graphic can opt out of the clip through its flag; a graphic of another type is
    // always clipped.
    if (visit.clipped && (maskable == nullptr || maskable->maskable)) {
        // Pixels whose centres lie inside the clip.
        const int x0 = static_cast<int>(std::ceil(visit.clip.xMin() - 0.5f));
        const int y0 = static_cast<int>(std::ceil(visit.clip.yMin() - 0.5f));
        // The far edges round the same way and are exclusive. A clip from 10.2 to 20.6 gives x0 =
        // 10 and x1 = 21: 11 columns, with centres from 10.5 to 20.5.
        const int x1 = static_cast<int>(std::ceil(visit.clip.xMax() - 0.5f));
        const int y1 = static_cast<int>(std::ceil(visit.clip.yMax() - 0.5f));
        // A clip that is empty or inverted gets size zero here, not a negative one.
        clip = {x0, y0, std::max(0, x1 - x0), std::max(0, y1 - y0)};
    }

    // World units are used directly as screen pixels here, with no camera or projection in
    // between.
    const Matrix4x4& toScreen = graphic->transform()->localToWorldMatrix();
    s.screen.clear();
    for (const UIVertex& v : s.mesh.vertices()) {
        const Vector3 p = toScreen.MultiplyPoint3x4(v.position);
        s.screen.push_back(QuadVertex{{p.x, p.y}, v.uv0, Modulate(v.color, tint32)});
    }
    const std::span<const QuadVertex> vertices = s.screen;
    const std::span<const int> indices = s.mesh.indices();
    std::size_t t = 0;
    while (t + 3 <= indices.size()) {
        int a = 0, c = 0;
        if (AxisAlignedQuad(vertices, indices, t, a, c)) {
            Vector2 p0 = vertices[a].position, p1 = vertices[c].position;
            Vector2 u0 = vertices[a].uv, u1 = vertices[c].uv;
            // A mirrored quad has its corners reversed. Swapping the uv along with the position
            // keeps the mirroring: x 50 to 10 with u 0 to 1 becomes x 10 to 50 with u 1 to 0, a uv
            // rectangle of negative width.
            if (p1.x < p0.x) {
                std::swap(p0.x, p1.x);
                std::swap(u0.x, u1.x);
            }
            if (p1.y < p0.y) {
                std::swap(p0.y, p1.y);
                std::swap(u0.y, u1.y);
            }
            QuadRasterizer::DrawRect(target, Rect::MinMaxRect(p0.x, p0.y, p1.x, p1.y),
                                     Rect(u0.x, u0.y, u1.x - u0.x, u1.y - u0.y), vertices[a].color, texture,
                                     clip);
            t += 6;
            continue;
        }
        QuadRasterizer::DrawTriangles(target, vertices, indices.subspan(t, 3), texture, clip);
        // Advances by one triangle only, so a quad that starts at the next triple is still
        // recognised.
        t += 3;
    }
}

}  // namespace

void UIRenderPass::Install() {
    auto& s = S();
    if (s.installed) return;
    s.installed = true;
    RenderSystem::AddUIPass([](FrameBuffer& screen) { Draw(screen); });
}

bool UIRenderPass::isInstalled() {
    return S().installed;
}

void UIRenderPass::Draw(FrameBuffer& target) {
    auto& s = S();
    // Runs before the empty check, so layouts are brought up to date even when there is nothing to
    // draw into.
    Canvas::ForceUpdateCanvases();
    if (target.empty()) return;
    detail::CollectDrawRoots(s.roots);
    int depth = 0;
    auto visit = [&](const detail::GraphicVisit& v) {
        // Numbering runs on across all roots in drawing order, and is given to graphics that
        // DrawGraphic then skips as well.
        v.graphic->_depth = depth++;
        DrawGraphic(target, v);
    };
    // A graphic's fill may change the canvases (rarely): the roots are a snapshot.
    for (std::size_t i = 0; i < s.roots.size(); ++i) detail::WalkCanvas(s.roots[i], visit);
}

}  // namespace engine
