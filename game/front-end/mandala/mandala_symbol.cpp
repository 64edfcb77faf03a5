/*
 * Draws a circle through one locator around a centre found on the line towards the other, and can
 * surround the symbol with turned and mirrored copies. SpawnSymmetries changes the followers'
 * layouts on the copies, not their transforms, so a copy finds its place through its centre
 * locator. Redraw then reads where both locators are now and rebuilds the circle from scratch,
 * which lets it follow them as they move.
 */
#include "game/front-end/mandala/mandala_symbol.h"

#include <cmath>
#include <numbers>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/reflect/type_builder.h"
#include "engine/render/line_renderer.h"
#include "engine/scene/instantiate.h"
#include "game/front-end/mandala/mandala_follower.h"

namespace {

/// A locator's position in the space of the symbol's parent.
engine::Vector3 InParentSpace(const engine::Transform& symbol, const engine::Transform& locator) {
    // Going through world space takes in the symbol's own transform, which lies between the
    // locator and the parent. Without a parent, world space is already the space wanted.
    const engine::Vector3 world = locator.position();
    const engine::Transform* parent = symbol.parent();
    return parent != nullptr ? parent->InverseTransformPoint(world) : world;
}

}  // namespace

void MandalaSymbol::SpawnSymmetries() {
    if (!spawnSymmetries) return;
    // Has to come before the first Instantiate: copies take over this flag, and one still set
    // would let each copy spawn its own set.
    spawnSymmetries = false;
    const std::int32_t n = angularSymmetry;
    engine::Transform* parent = transform()->parent();
    for (std::int32_t i = 0; i < n; ++i) {
        const float angle = static_cast<float>(i) * 360.0f / static_cast<float>(n);
        // The unturned place belongs to this symbol, so no plain copy is made there, but its
        // mirrored one is. With n = 6 and mirror on that gives 5 + 6 = 11 copies; the angle for i
        // = 2 is 120 degrees.
        if (i > 0) {
            if (MandalaSymbol* copy = engine::Instantiate(this, parent);
                copy != nullptr && copy->centreLocator)
                copy->centreLocator->layout.angleOffset += angle;
        }
        if (mirror) {
            if (MandalaSymbol* copy = engine::Instantiate(this, parent);
                copy != nullptr && copy->centreLocator) {
                MandalaFollowerLayout& located = copy->centreLocator->layout;
                located.angleRatio = -located.angleRatio;
                located.angleOffset += angle;
            }
        }
    }
}

void MandalaSymbol::Redraw() {
    engine::LineRenderer* line = lineRenderer.Get();
    const MandalaFollower* centre = centreLocator.Get();
    const MandalaFollower* edge = radiusLocator.Get();
    if (line == nullptr || centre == nullptr || edge == nullptr) return;
    const engine::Vector3 c = InParentSpace(*transform(), *centre->transform());
    const engine::Vector3 p = InParentSpace(*transform(), *edge->transform());
    const float q = centreToRadiusRatio;
    const float radius = q * engine::Vector3::Distance(c, p);
    // Segments are counted along the circumference: a radius of 1 and a ratio of 10 give 62.8,
    // rounded up to 63.
    const float segmentsWanted = std::ceil(radius * 2.0f * std::numbers::pi_v<float> * segmentDiameterRatio);
    // Converting NaN or infinity to int is undefined, so those, like zero and negative counts,
    // become 0 segments and leave the single position p.
    const int segments =
        std::isfinite(segmentsWanted) && segmentsWanted > 0.0f ? static_cast<int>(segmentsWanted) : 0;

    _positions.resize(static_cast<std::size_t>(segments) + 1);
    // The same ratio sets centre and radius, so the circle passes through p: with c and p 2 apart
    // and q = 0.5, the centre is halfway and the radius 1.
    const engine::Vector3 middle = p + (c - p) * q;
    _positions[0] = p;
    if (segments > 0) {
        // Each position is the one before turned by one segment about forward (the x-y plane): one
        // sine and cosine for the whole circle, the turn kept in double so that the circle closes.
        const double step = 2.0 * std::numbers::pi / static_cast<double>(segments);
        const double cosine = std::cos(step);
        const double sine = std::sin(step);
        double x = static_cast<double>(p.x) - middle.x;
        double y = static_cast<double>(p.y) - middle.y;
        const float z = p.z;
        for (int i = 1; i <= segments; ++i) {
            // Kept aside because the next line still needs the old x; writing x first would
            // distort the turn.
            const double turnedX = x * cosine - y * sine;
            y = x * sine + y * cosine;
            x = turnedX;
            _positions[static_cast<std::size_t>(i)] = {middle.x + static_cast<float>(x),
                                                       middle.y + static_cast<float>(y), z};
        }
    }
    line->SetPositions(_positions);
}

void MandalaSymbol::RegisterType(engine::TypeBuilder<MandalaSymbol>& builder) {
    builder.Field("symbolType", &MandalaSymbol::symbolType)
        .Field("lineRenderer", &MandalaSymbol::lineRenderer)
        .Field("centreLocator", &MandalaSymbol::centreLocator)
        .Field("radiusLocator", &MandalaSymbol::radiusLocator)
        .Field("centreToRadiusRatio", &MandalaSymbol::centreToRadiusRatio)
        .Field("segmentDiameterRatio", &MandalaSymbol::segmentDiameterRatio)
        .Field("spawnSymmetries", &MandalaSymbol::spawnSymmetries)
        .Field("angularSymmetry", &MandalaSymbol::angularSymmetry)
        .Field("mirror", &MandalaSymbol::mirror)
        .Method("SpawnSymmetries", &MandalaSymbol::SpawnSymmetries);
}
