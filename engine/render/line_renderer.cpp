/*
 * Stores the points of a line, guards access to them by index and computes the box around them.
 * Each renderer adds itself to a shared registry on construction and leaves it on destruction, and
 * all() reads that registry.
 */
#include "engine/render/line_renderer.h"

#include <algorithm>
#include <string>

#include "engine/core/log.h"
#include "engine/core/transform.h"
#include "engine/physics/detail/enabled_registry.h"

namespace engine {
namespace {
detail::EnabledRegistry<LineRenderer>& Registry() {
    static detail::EnabledRegistry<LineRenderer> registry;
    return registry;
}
}  // namespace

LineRenderer::LineRenderer() {
    Registry().Add(this);
}

LineRenderer::~LineRenderer() {
    Registry().Remove(this);
}

std::span<const Ref<LineRenderer>> LineRenderer::all() {
    // Pruned before the span is taken, so the span describes the list after the clean-up.
    Registry().Prune();
    return Registry().items();
}

void LineRenderer::SetPositionCount(int count) {
    // A negative count becomes 0, as the cast would turn it into a huge size. Points below the new
    // count keep their values.
    _positions.resize(static_cast<std::size_t>(std::max(0, count)));
}

Vector3 LineRenderer::GetPosition(int index) const {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer::GetPosition: index " + std::to_string(index) + " outside the " +
                       std::to_string(positionCount()) + " points",
                   this);
        return Vector3::zero;
    }
    return _positions[static_cast<std::size_t>(index)];
}

void LineRenderer::SetPosition(int index, const Vector3& position) {
    if (index < 0 || index >= positionCount()) {
        Log::Error("LineRenderer::SetPosition: index " + std::to_string(index) + " outside the " +
                       std::to_string(positionCount()) + " points; nothing set",
                   this);
        return;
    }
    _positions[static_cast<std::size_t>(index)] = position;
}

void LineRenderer::SetColors(Color start, Color end) {
    // Alpha needs keys of its own because Gradient::Evaluate ignores the alpha of colour keys. The
    // gradient's mode is unchanged: under Fixed, any time after 0 gives the end colour.
    colorGradient.SetKeys({{start, 0.0f}, {end, 1.0f}}, {{start.a, 0.0f}, {end.a, 1.0f}});
}

Bounds LineRenderer::bounds() const {
    if (_positions.empty()) return Renderer::bounds();
    const Matrix4x4& toWorld = transform()->localToWorldMatrix();
    auto place = [&](const Vector3& p) { return useWorldSpace ? p : toWorld.MultiplyPoint3x4(p); };
    // Starts from the first point, not from zero, so the origin is not drawn into the box. Local
    // points are placed in the world before they are compared, since a rotation changes which ones
    // are outermost.
    Vector3 lo = place(_positions[0]);
    Vector3 hi = lo;
    for (const Vector3& p : _positions) {
        lo = Vector3::Min(lo, place(p));
        hi = Vector3::Max(hi, place(p));
    }
    Bounds out;
    out.SetMinMax(lo, hi);
    return out;
}

}  // namespace engine
