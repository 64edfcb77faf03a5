#include "engine/render/trail_renderer.h"

#include <algorithm>

#include "engine/physics/detail/enabled_registry.h"

namespace engine {
namespace {
detail::EnabledRegistry<TrailRenderer>& Registry() {
    static detail::EnabledRegistry<TrailRenderer> registry;
    return registry;
}
// Closer than this to the newest point, a position adds nothing to the trail's shape.
constexpr float kMinStepSqr = 1e-8f;
}  // namespace

TrailRenderer::TrailRenderer() {
    Registry().Add(this);
}

TrailRenderer::~TrailRenderer() {
    Registry().Remove(this);
}

std::span<const Ref<TrailRenderer>> TrailRenderer::all() {
    Registry().Prune();
    return Registry().items();
}

void TrailRenderer::AddPoint(Vector3 position, float now) {
    // Erasing from the front keeps the storage, so a steady trail does not allocate.
    const auto expired =
        std::find_if(_points.begin(), _points.end(), [&](const Point& p) { return now - p.time <= time; });
    _points.erase(_points.begin(), expired);
    if (!emitting) return;
    if (!_points.empty() && (_points.back().position - position).sqrMagnitude() <= kMinStepSqr) {
        _points.back().time = now;
        return;
    }
    _points.push_back({position, now});
}

Bounds TrailRenderer::bounds() const {
    if (_points.empty()) return Renderer::bounds();
    Vector3 lo = _points[0].position, hi = lo;
    for (const Point& p : _points) {
        lo = Vector3::Min(lo, p.position);
        hi = Vector3::Max(hi, p.position);
    }
    Bounds out;
    out.SetMinMax(lo, hi);
    return out;
}

}  // namespace engine
