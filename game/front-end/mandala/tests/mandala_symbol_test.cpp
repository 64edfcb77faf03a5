// Symbols: the circle between their two locators, and their rotated and mirrored copies.

#include "game/front-end/mandala/mandala_symbol.h"

#include <gtest/gtest.h>

#include "testkit/game/mandala_figure.h"

namespace {

using engine::Vector3;
using mandala_test::Figure;

// Plain pointers to the parts of one symbol; the scene objects own them.
struct Symbol {
    MandalaSymbol* symbol;
    MandalaFollower* centre;
    MandalaFollower* edge;
};

// Builds a symbol with both locators as its children, so their positions are relative to it. The
// symbol stands at x = 10, which makes a circle drawn in the wrong space miss the expected points
// by 10.
Symbol AddSymbol(Figure& f, Vector3 centre, Vector3 edge) {
    engine::GameObject* object = f.world.Create("Symbol", f.parent);
    object->transform()->SetLocalPosition({10, 0, 0});  // the circle is drawn in the parent's space
    Symbol s{object->AddComponent<MandalaSymbol>(),
             f.world.Create("Centre", object)->AddComponent<MandalaFollower>(),
             f.world.Create("Radius", object)->AddComponent<MandalaFollower>()};
    s.symbol->lineRenderer = f.world.Create("Line", object)->AddComponent<engine::LineRenderer>();
    s.symbol->centreLocator = s.centre;
    s.symbol->radiusLocator = s.edge;
    s.centre->transform()->SetLocalPosition(centre);
    s.edge->transform()->SetLocalPosition(edge);
    return s;
}

TEST(MandalaSymbol, DrawsAClosedCircleThroughTheRadiusLocator) {
    Figure f;
    const Symbol s = AddSymbol(f, {0, 0, 0}, {0, 6, 0});
    s.symbol->Redraw();
    const std::vector<Vector3>& positions = s.symbol->lineRenderer->GetPositions();
    // 6 x 2 pi x 10 is about 376.99, so 377 segments, and one more point to close the circle on
    // its start.
    ASSERT_EQ(positions.size(), 378u);  // ceil(6 x 2 pi x 10) segments
    EXPECT_EQ(positions.front(), Vector3(10, 6, 0));
    EXPECT_LT(Vector3::Distance(positions.back(), positions.front()), 1e-4f);
    for (const Vector3& position : positions) EXPECT_NEAR(Vector3::Distance(position, {10, 0, 0}), 6, 1e-4f);
    EXPECT_LT(positions[1].x, 10.0f);  // turned about forward, from up towards -X

    s.symbol->centreToRadiusRatio = 0.5f;  // centre half-way, radius 3
    s.symbol->Redraw();
    // 3 x 2 pi x 10 is about 188.5, so 189 segments and 190 points.
    EXPECT_EQ(s.symbol->lineRenderer->positionCount(), 190);
    EXPECT_NEAR(Vector3::Distance(s.symbol->lineRenderer->GetPosition(95), {10, 3, 0}), 3, 1e-4f);

    // With both locators in one place the radius is 0. No segments remain, and the line shrinks to
    // the centre point alone.
    s.edge->transform()->SetLocalPosition({0, 0, 0});
    s.symbol->Redraw();
    EXPECT_EQ(s.symbol->lineRenderer->GetPositions(), std::vector<Vector3>{Vector3(10, 0, 0)});
}

// The test sets neither the order nor the mirror, so twelve is what the symbol's own defaults
// give: six turns, each with a mirror.
TEST(MandalaSymbol, SixFoldMirrorMakesTwelveSymbolsThatDoNotMultiplyAgain) {
    Figure f;
    const Symbol s = AddSymbol(f, {0, 0, 0}, {0, 6, 0});
    // A start other than 0 shows that each turn is added to the source's angle and does not
    // replace it.
    s.centre->layout.angleOffset = 5;
    s.symbol->SpawnSymmetries();
    const auto symbols = f.parent->GetComponentsInChildren<MandalaSymbol>();
    ASSERT_EQ(symbols.size(), 12u);
    for (std::size_t i = 0; i < symbols.size(); ++i) {
        SCOPED_TRACE(i);
        const MandalaSymbol* copy = symbols[i];
        EXPECT_FALSE(copy->spawnSymmetries);
        ASSERT_NE(copy->centreLocator.Get(), nullptr);
        // Each copy must use locators of its own; sharing the source's would draw all the circles
        // in one place.
        EXPECT_EQ(copy->centreLocator->gameObject()->transform()->parent(), copy->transform());
        // The source, its mirror, then a turned copy and its mirror for each further sixth.
        EXPECT_FLOAT_EQ(copy->centreLocator->layout.angleOffset, 5 + 60.0f * static_cast<float>(i / 2));
        // Even places are turned and odd ones mirrored. Place 5, for example, has the offset 5 +
        // 60 x 2 = 125 and the ratio -1.
        EXPECT_EQ(copy->centreLocator->layout.angleRatio, i % 2 == 1 ? -1.0f : 1.0f);
    }
    symbols[4]->SpawnSymmetries();
    s.symbol->SpawnSymmetries();
    EXPECT_EQ(f.parent->GetComponentsInChildren<MandalaSymbol>().size(), 12u);
}

}  // namespace
