// Followers: where each input point puts them, the hexagon, depth shapes and their animation, and the
// rotated and mirrored copies.

#include "game/front-end/mandala/mandala_follower.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "testkit/game/mandala_figure.h"

namespace {

using engine::Vector3;
using mandala_test::Figure;
using mandala_test::Input;
using Shape = MandalaLayout::ThreeDeeShapeType;
using Projection = MandalaLayout::ThreeDeeProjectionMode;
using Mode = MandalaLayout::FourDeeAnimationMode;

// The 1e-4 tolerance is needed because float sine and cosine miss exact zeros: 6 * cos(90 degrees)
// comes out a tiny fraction away from 0, so exact comparison would fail on axis-aligned
// expectations such as {6, 0, 0}.
void ExpectNear(Vector3 actual, Vector3 expected) {
    EXPECT_NEAR(actual.x, expected.x, 1e-4f);
    EXPECT_NEAR(actual.y, expected.y, 1e-4f);
    EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// Angles count from up and grow towards the right, so sine gives x and cosine gives y: Polar(6,
// 90) is about (6, 0, 0) and a negative angle lands on the left. The factor turns degrees into
// radians. It is computed here so that expected positions do not come from the code being tested.
Vector3 Polar(float radius, float degrees) {
    const float radians = degrees * 0.017453292f;
    return {radius * std::sin(radians), radius * std::cos(radians), 0.0f};
}

// Input(0.5f, 90) serves as the reference point for most rows. Half of the way from the inner
// radius 1 to the outer radius 6 is 1 + 0.5 * 5 = 3.5, and 90 degrees points right, giving (3.5,
// 0, 0). The other rows change one setting or input and show what moves from there.
TEST(MandalaFollower, PositionFollowsItsSourcesRatiosAndOffsets) {
    using Distance = MandalaFollowerLayout::DistanceSource;
    using Angle = MandalaFollowerLayout::AngleSource;
    struct Case {
        const char* name;
        // Changes the layout or the controller before the position is taken. It may be empty, in
        // which case the row runs on the defaults and the loop must not call it, since calling an
        // empty std::function throws.
        std::function<void(MandalaFollowerLayout&, MandalaController&)> set;
        MandalaInputPoint point;
        float angleAddition, angleMultiplier, distanceMultiplier;
        Vector3 expected;
    };
    const Case cases[] = {
        {"input distance and angle", {}, Input(0.5f, 90), 0, 1, 1, {3.5f, 0, 0}},
        {"distance clamped to the range", {}, Input(1.7f, 0), 0, 1, 1, {0, 6, 0}},
        {"completion sources",
         [](auto& l, auto&) {
             // With both sources on completion, the point's own distance 0.9 and angle 10 have no
             // effect. The third input value, 40, counts as half complete here: half of the radius
             // range gives 3.5 and half a turn gives 180 degrees, hence (0, -3.5, 0).
             l.distanceSource = Distance::Completion;
             l.angleSource = Angle::Completion;
         },
         Input(0.9f, 10, 40),
         0,
         1,
         1,
         {0, -3.5f, 0}},
        {"constant distance",
         [](auto& l, auto&) { l.distanceSource = Distance::Constant; },
         Input(0.1f, 0),
         0,
         1,
         1,
         {0, 6, 0}},
        {"distance offset in radius units",
         [](auto& l, auto&) { l.distanceOffset = 0.5f; },
         Input(0.5f, 90),
         0,
         1,
         1,
         {6.5f, 0, 0}},
        {"offset, mirrored ratio, addition and multipliers",
         [](auto& l, auto&) {
             // The ratio and the angle multiplier act on the input angle alone, while the offset
             // and the addition are added unscaled: 30 + 90 * -1 * 2 + 10 = -140 degrees. The
             // distance multiplier doubles the finished 3.5 to 7, which may pass the outer radius
             // of 6 because the clamp applies to the input distance and not to the result.
             l.angleOffset = 30;
             l.angleRatio = -1;
         },
         Input(0.5f, 90), 10, 2, 2, Polar(7.0f, 30 - 180 + 10)},
        {"display scale scales the radius only",
         [](auto&, auto& c) { c.displayScale = 2; },
         Input(0.5f, 90),
         0,
         1,
         1,
         {7, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A new figure and layout for each row keep one row's settings, such as a display scale of
        // 2, from leaking into the next.
        Figure f;
        MandalaFollowerLayout layout;
        if (c.set) c.set(layout, *f.controller);
        ExpectNear(MandalaFollower::GetPosition(layout, *f.controller, c.point, c.angleAddition,
                                                c.angleMultiplier, c.distanceMultiplier),
                   c.expected);
    }
}

TEST(MandalaFollower, TheHexagonHoldsFollowersBetweenItsCorners) {
    // Corners lie at multiples of 60 degrees, and the result is the unsigned distance to the
    // nearest one, so it stays within 0 to 30. For example 75 is 15 past the corner at 60, 50 is
    // 10 short of it, and -50 mirrors 50.
    const std::pair<float, float> corners[] = {{30, 30}, {-30, 30}, {75, 15}, {50, 10}, {-50, 10}, {60, 0}};
    for (const auto& [angle, fromCorner] : corners)
        EXPECT_NEAR(MandalaFollower::GetAngleFromHexCorner(angle), fromCorner, 1e-4f) << angle;

    Figure f;
    MandalaFollowerLayout layout;
    layout.constrainDistanceByHex = true;
    layout.distanceSource = MandalaFollowerLayout::DistanceSource::Constant;
    // At 30 degrees the follower is midway between two corners, where a hexagon of corner radius 6
    // is only 6 * sqrt(3) / 2, about 5.196, from the centre. At 60 degrees it is on a corner and
    // keeps the full 6. The constant source makes the unconstrained radius 6 in both calls.
    ExpectNear(MandalaFollower::GetPosition(layout, *f.controller, Input(1, 30), 0, 1, 1),
               Polar(6.0f * std::sqrt(3.0f) / 2.0f, 30));
    ExpectNear(MandalaFollower::GetPosition(layout, *f.controller, Input(1, 60), 0, 1, 1), Polar(6, 60));
}

TEST(MandalaFollower, DepthTakesTheLayoutsShapeAndProjection) {
    // L = 6, S = 1 and R = 3.5 throughout, but for the rows that push R out of the shape's range.
    struct Case {
        const char* name;
        // Runs after the loop has turned three-dimensional drawing on in both the layout and the
        // controller, so a row can switch either off again.
        std::function<void(MandalaLayout::ThreeDeeParams&, MandalaFollowerLayout&, MandalaController&)> set;
        float depth;
        // Text of the error the row must log, or null for a row that expects none.
        const char* error = nullptr;
    };
    // R = 3.5 is halfway between S and L. The sphere gives 6 * sqrt(1 - 0.5 * 0.5) * 2. The
    // donut's tube has radius 2.5 and R sits at its centre line, so its depth is 2.5 * 2 = 5. The
    // diabolo values fit 2 * 3.5 + 0.5 = 7.5, and the inverted one 2 * (6 - 3.5) + 0.5 = 5.5,
    // growing inwards instead of outwards.
    const Case cases[] = {
        {"sphere", [](auto& p, auto&, auto&) { p.shapeType = Shape::SPHERE, p.sphereRadiusFactor = 2; },
         6.0f * std::sqrt(0.75f) * 2},
        {"donut", [](auto& p, auto&, auto&) { p.shapeType = Shape::DONUT, p.donutInternalRadiusFactor = 2; },
         5},
        {"diabolo", [](auto& p, auto&, auto&) { p.shapeType = Shape::DIABOLO, p.diaboloLengthFactor = 2; },
         7.5f},
        {"inverted diabolo",
         [](auto& p, auto&, auto&) { p.shapeType = Shape::INVERTED_DIABOLO, p.diaboloLengthFactor = 2; },
         5.5f},
        {"flat", [](auto& p, auto&, auto&) { p.shapeType = Shape::FLAT; }, 0},
        {"sphere beyond its range",
         [](auto& p, auto& l, auto& c) {
             // Outside the range, the round shapes would need the square root of a negative
             // number. The depth has to be 0 there, as a NaN would fail the comparison and spoil
             // the follower's position.
             p.shapeType = Shape::SPHERE;
             l.distanceRatio = -1;
             c.displayScale = 2;
         },
         0},
        {"donut beyond its range",
         [](auto& p, auto& l, auto& c) {
             p.shapeType = Shape::DONUT;
             l.distanceRatio = -1;
             c.displayScale = 2;
         },
         0},
        {"splitted mirrored",
         [](auto& p, auto& l, auto&) {
             // The splitted projection picks the side of the plane by the sign of the angle ratio:
             // the mirrored follower goes to -4 and the unmirrored one in the next row to +4, with
             // the same size of depth.
             p.shapeType = Shape::DIABOLO, p.projectionMode = Projection::SPLITTED;
             l.angleRatio = -1;
         },
         -4},
        {"splitted unmirrored",
         [](auto& p, auto&, auto&) { p.shapeType = Shape::DIABOLO, p.projectionMode = Projection::SPLITTED; },
         4},
        {"sinusoidal at a quarter wave",
         [](auto& p, auto&, auto&) {
             // The third input value, 2.5, which the loop passes for every row, places the point a
             // quarter of the way through the wave. The sine is 1 there, so the full depth of 4
             // remains.
             p.shapeType = Shape::DIABOLO, p.projectionMode = Projection::SINUSOIDAL;
         },
         4},
        {"not drawing in three dimensions",
         [](auto& p, auto&, auto& c) {
             p.shapeType = Shape::DIABOLO;
             // Depth needs both switches, the controller's and the layout's. This row and the next
             // each turn off one of them and expect a flat follower.
             c.SetDrawMandalaInThreeDee(false);
         },
         0},
        {"three dimensions off in the layout",
         [](auto& p, auto&, auto&) {
             p.shapeType = Shape::DIABOLO;
             p.enabled = false;
         },
         0},
        {"unknown shape", [](auto& p, auto&, auto&) { p.shapeType = static_cast<Shape>(9); }, 0,
         "Mandala Unknown ThreeDeeShapeType in MandalaController layout"},
        {"unknown projection",
         [](auto& p, auto&, auto&) {
             // An unknown projection logs an error but leaves the shape's depth of 4 unprojected,
             // whereas an unknown shape in the row above has no depth to fall back on and gives 0.
             p.shapeType = Shape::DIABOLO, p.projectionMode = static_cast<Projection>(9);
         },
         4, "Mandala Unknown ThreeDeeProjectionMode in MandalaController layout"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Figure f;
        MandalaLayout::ThreeDeeParams& params = f.Layout().threeDeeParams;
        params.enabled = true;
        f.controller->SetDrawMandalaInThreeDee(true);
        MandalaFollowerLayout layout;
        c.set(params, layout, *f.controller);
        // The expected error is announced before the call that logs it.
        if (c.error != nullptr) f.world.log().ExpectError(c.error);
        EXPECT_NEAR(MandalaFollower::GetPosition(layout, *f.controller, Input(0.5f, 90, 2.5f), 0, 1, 1).z,
                    c.depth, 1e-4f);
        if (c.error != nullptr) {
            const auto lines = f.world.log().Lines();
            // Must stop the test when nothing was logged, because back() on an empty list is
            // undefined behaviour.
            ASSERT_FALSE(lines.empty());
            EXPECT_EQ(lines.back().contextName, "Mandala");
        }
    }
}

// The animation multiplies the shape's depth by a sine of the elapsed time. At an eighth of a
// period, a frequency factor of 1 gives sin(45 degrees), about 0.707, and a factor of 2 gives
// sin(90 degrees) = 1.
TEST(MandalaFollower, FourDeeAnimationPicksEachFollowersTrailFrequency) {
    Figure f;
    MandalaLayout& layout = f.Layout();
    layout.threeDeeParams.enabled = true;
    layout.threeDeeParams.shapeType = Shape::DIABOLO;  // depth 4 for R = 3.5
    layout.fourDeeParams.enabled = true;
    layout.fourDeeParams.animationPeriod = 3;
    layout.fourDeeParams.trailFrequencyFactor = {1, 2};
    f.controller->SetDrawMandalaInThreeDee(true);
    f.controller->isAnimatingMandalaPoints = true;
    f.controller->mandalaAnimationElapsedTime = 0.375f;  // an eighth of a period
    // Both the mode and the follower id change per call; the mode is written into the figure's
    // shared layout and stays set until the next call.
    const auto depth = [&](Mode mode, std::int32_t id) {
        layout.fourDeeParams.animationMode = mode;
        MandalaFollowerLayout follower;
        follower.followerId = id;
        return MandalaFollower::GetPosition(follower, *f.controller, Input(0.5f, 90), 0, 1, 1).z;
    };
    // The id chooses the factor by wrapping round the list: with two entries, id 6 takes entry 0
    // (factor 1, depth about 2.83) and id 7 takes entry 1 (factor 2, depth 4).
    EXPECT_NEAR(depth(Mode::TRAIL_FREQUENCY, 6), 4 * std::sqrt(0.5f), 1e-4f);
    EXPECT_NEAR(depth(Mode::TRAIL_FREQUENCY, 7), 4, 1e-4f);
    EXPECT_NEAR(depth(Mode::STATIC, 7), 4, 1e-4f);
    EXPECT_NEAR(depth(Mode::KALEIDOSCOPE, 7), 4, 1e-4f);
    // An empty list leaves nothing to wrap round, so follower 7 drops from factor 2 to the plain
    // frequency and its depth from 4 to about 2.83.
    layout.fourDeeParams.trailFrequencyFactor.clear();  // counts as 1
    EXPECT_NEAR(depth(Mode::TRAIL_FREQUENCY, 7), 4 * std::sqrt(0.5f), 1e-4f);

    // An unknown mode logs an error and keeps the unanimated depth.
    f.world.log().ExpectError("Mandala Unknown ThreeDeeAnimationMode in MandalaController layout");
    EXPECT_NEAR(depth(static_cast<Mode>(9), 7), 4, 1e-4f);
    // Once the controller stops animating, follower 6 returns to the full depth of 4, even though
    // the trail mode and elapsed time are still set.
    f.controller->isAnimatingMandalaPoints = false;
    EXPECT_NEAR(depth(Mode::TRAIL_FREQUENCY, 6), 4, 1e-4f);
}

TEST(MandalaFollower, UpdatePositionSitsBetweenTwoPoints) {
    Figure f;
    // The blend runs from the second point at 0 to the first point at 1, along a straight line
    // between the two positions. Halfway from (0, 6, 0) to (6, 0, 0) is (3, 3, 0); blending angle
    // and radius instead would have stayed 6 from the centre.
    f.follower->UpdatePosition(Input(1, 90), Input(1, 0), 0.5f);
    ExpectNear(f.follower->transform()->localPosition(), {3, 3, 0});
    f.follower->UpdatePosition(Input(1, 90), Input(1, 0), 4.0f);  // clamped
    ExpectNear(f.follower->transform()->localPosition(), {6, 0, 0});
}

TEST(MandalaFollower, SixFoldMirrorMakesTwelveFollowersWithConsecutiveIds) {
    std::int32_t firstId = 0;
    {
        Figure f;
        // Ids come from a process-wide counter, so tests that ran earlier have already used some.
        // Expectations are therefore relative to this first id.
        firstId = f.follower->layout.followerId;
        f.follower->transform()->SetLocalPosition({0, 2, 0});
        f.follower->layout.degreeOfSymmetry = 6;
        f.follower->layout.createMirror = true;
        f.follower->layout.angleOffset = 5;
        f.pen->layout.starScale = 3;
        f.follower->SpawnSymmetries();

        // Six rotations with a mirror each make twelve, counting the original, which stays first
        // in the list and keeps its own settings.
        const auto followers = f.parent->GetComponentsInChildren<MandalaFollower>();
        ASSERT_EQ(followers.size(), 12u);
        EXPECT_EQ(followers[0], f.follower);
        for (std::size_t i = 1; i < followers.size(); ++i) {
            SCOPED_TRACE(i);
            const MandalaFollower* copy = followers[i];
            // Copies come in pairs per rotation, plain at even indices and mirrored at odd ones.
            // For i = 3 the integer division gives rotation 1, so the copy is mirrored, has the
            // offset 5 + 60 = 65, and sits at Polar(2, -60), about (-1.73, 1, 0).
            const float angle = 60.0f * static_cast<float>(i / 2);
            EXPECT_EQ(copy->gameObject()->name, "Point" + std::to_string(i));
            EXPECT_EQ(copy->layout.angleRatio, i % 2 == 1 ? -1.0f : 1.0f);
            EXPECT_FLOAT_EQ(copy->layout.angleOffset, 5 + angle);
            EXPECT_EQ(copy->layout.followerId, firstId + static_cast<std::int32_t>(i));
            EXPECT_EQ(copy->controller.Get(), f.controller);
            ExpectNear(copy->transform()->localPosition(), Polar(2, -angle));  // turned about forward
            const auto* pen = copy->gameObject()->GetComponent<MandalaPen>();
            ASSERT_NE(pen, nullptr);
            // Copies carry neither the attract pulse nor the star scale of 3; the checks after the
            // loop confirm that the original pen still has both.
            EXPECT_FALSE(pen->layout.showTouchAttractPulse);
            EXPECT_EQ(pen->layout.starScale, 1.0f);
        }
        EXPECT_TRUE(f.pen->layout.showTouchAttractPulse);
        EXPECT_EQ(f.pen->layout.starScale, 3.0f);
        followers[3]->layout.angleOffset = 99;  // a copy's layout is its own
        EXPECT_EQ(f.follower->layout.angleOffset, 5.0f);
    }
    // The counter runs on for the whole process: the next figure's follower takes the next id.
    Figure next;
    EXPECT_EQ(next.follower->layout.followerId, firstId + 12);
}

TEST(MandalaFollower, AlternateDirectionsTurnEverySecondRotatedCopyBack) {
    {
        Figure f;
        f.follower->layout.degreeOfSymmetry = 4;
        f.follower->layout.createMirror = true;
        f.follower->layout.alternateDirections = true;
        f.follower->SpawnSymmetries();
        std::vector<float> ratios;
        for (const MandalaFollower* follower : f.parent->GetComponentsInChildren<MandalaFollower>())
            ratios.push_back(follower->layout.angleRatio);
        // Each pair is one rotation, plain then mirrored. Rotations 0 and 2 keep (1, -1), while
        // rotations 1 and 3 have both signs flipped to (-1, 1), so neighbouring arms turn in
        // opposite directions.
        EXPECT_EQ(ratios, (std::vector<float>{1, -1, -1, 1, 1, -1, -1, 1}));
    }

    Figure none;
    // A symmetry of 0 makes no copies at all, not even the mirror that is asked for, and leaves
    // just the original.
    none.follower->layout.degreeOfSymmetry = 0;
    none.follower->layout.createMirror = true;
    none.follower->SpawnSymmetries();
    EXPECT_EQ(none.parent->GetComponentsInChildren<MandalaFollower>().size(), 1u);
}

}  // namespace
