/*
 * Checks the numeric helpers: rounding to steps, distances, matrix blending, projections, and the
 * split of a vector along the screen images of two world axes. Simple results are compared
 * exactly, those with longer float arithmetic within a tolerance. Degenerate input, such as a zero
 * precision, a zero direction or parallel axis images, must give a defined value and not NaN. The
 * camera helpers take a bare transform, and the tests vary only its rotation.
 */
#include "game/foundation/util/math_util.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/transform.h"
#include "testkit/test_world.h"

using engine::Quaternion;
using engine::Vector2;
using engine::Vector3;

namespace {

void ExpectNear(Vector3 actual, Vector3 expected, float tolerance = 1e-5f) {
    EXPECT_NEAR(actual.x, expected.x, tolerance);
    EXPECT_NEAR(actual.y, expected.y, tolerance);
    EXPECT_NEAR(actual.z, expected.z, tolerance);
}

/// A camera whose screen shows the world x axis along (1, 0) and the world z axis along (-0.5, 0.866):
/// 120 degrees apart, as a skewed isometric view draws them.
Quaternion SkewedCameraRotation() {
    const float h = std::sqrt(0.5f);
    // Scales zImage to unit length: its squared length is (0.25 + 0.75 + 0.25) * t * t = 1.
    const float t = 1.0f / std::sqrt(1.25f);
    const Vector3 xImage(h, 0.0f, h);                           // where the camera sees world x
    const Vector3 zImage(-0.5f * t, 0.8660254f * t, 0.5f * t);  // where it sees world z
    // A rotation needs perpendicular unit axes. The images qualify because their x and z products,
    // -0.5 * t * h and 0.5 * t * h, cancel.
    const Quaternion worldToCamera = Quaternion::FromBasis(xImage, Vector3::Cross(zImage, xImage), zImage);
    // The basis turns world directions into camera directions, while a transform's rotation goes
    // from camera to world, hence the inverse.
    return Quaternion::Inverse(worldToCamera);
}

}  // namespace

TEST(MathUtil, QuantizeRoundsToTheNearestStepWithTiesToEven) {
    const struct {
        // The precision counts steps per unit and is not the step's size: 2 rounds to halves, so
        // 1.25 becomes 2.5, then 2, then 1.0.
        float value, precision, expected;
    } cases[] = {
        {1.25f, 2.0f, 1.0f},    // 2.5 -> 2
        {1.75f, 2.0f, 2.0f},    // 3.5 -> 4
        {-1.25f, 2.0f, -1.0f},  // -2.5 -> -2
        {-1.75f, 2.0f, -2.0f},  // -3.5 -> -4
        {0.5f, 1.0f, 0.0f},    {1.3f, 1.0f, 1.0f}, {-1.6f, 1.0f, -2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.value << " at " << c.precision);
        EXPECT_EQ(MathUtil::QuantizeFloat(c.value, c.precision), c.expected);
    }
    // The default precision rounds to thousandths: 1.23456 gives 1235 / 1000. The small negative y
    // may end as negative zero, which still compares equal to 0.
    const Vector3 v = MathUtil::QuantizeVector3({1.23456f, -0.0004f, 2.0f});
    EXPECT_EQ(v.x, 1.235f);
    EXPECT_EQ(v.y, 0.0f);
    const Quaternion q = MathUtil::QuantizeQuaternion({0.70710678f, 0.0f, 0.0f, 0.70710678f});
    EXPECT_EQ(q.x, 0.707f);  // not renormalised
    EXPECT_EQ(q.w, 0.707f);
}

TEST(MathUtil, QuantizeWithAZeroPrecisionKeepsTheValueWithAnErrorLine) {
    testkit::TestWorld world;
    world.log().ExpectError("QuantizeFloat was given the precision");
    // Scaling back would divide by this zero, so the value is returned unrounded.
    EXPECT_EQ(MathUtil::QuantizeFloat(1.5f, 0.0f), 1.5f);
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}

TEST(MathUtil, DistancesAndMatrixLerp) {
    const Vector3 a(1.0f, 0.0f, 5.0f), b(0.0f, 2.0f, -3.0f);
    EXPECT_EQ(MathUtil::VerticalDistanceSquaredCameraFlattened(a, b), 104.0f);
    // Flattening drops z: 1 + 4 = 5, against 1 + 4 + 64 = 69 for the full distance.
    EXPECT_EQ(MathUtil::DistanceSquaredCameraFlattened(a, b), 5.0f);
    EXPECT_EQ(MathUtil::DistanceSquared(a, b), 69.0f);
    EXPECT_EQ(MathUtil::ManhattanDistance({1.0f, 2.0f}, {-2.0f, 6.0f}), 7.0f);
    EXPECT_EQ(MathUtil::AbsFast(-2.5f), 2.5f);

    const engine::Matrix4x4 from = engine::Matrix4x4::identity;
    const engine::Matrix4x4 to =
        engine::Matrix4x4::TRS({2.0f, 4.0f, 6.0f}, Quaternion::identity, {3.0f, 3.0f, 3.0f});
    const struct {
        float t;
        // The blend factor is clamped to 0..1, so -1 gives the first matrix and 2 the second.
        // Halfway, the translation is (0 + 2) / 2 = 1 and the scale (1 + 3) / 2 = 2.
        float translationX, scaleX;
    } cases[] = {{-1.0f, 0.0f, 1.0f}, {0.5f, 1.0f, 2.0f}, {2.0f, 2.0f, 3.0f}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        const engine::Matrix4x4 m = MathUtil::MatrixLerp(from, to, c.t);
        EXPECT_EQ(m(0, 3), c.translationX);
        EXPECT_EQ(m(0, 0), c.scaleX);
    }
}

TEST(MathUtil, ProjectionsAndTheirDegenerateInputs) {
    const Vector3 point(3.0f, 4.0f, 0.0f), begin(0.0f, 1.0f, 0.0f);
    // The direction has length 2, so its length must be divided out: 6 / 4 = 1.5 times (2, 0, 0)
    // reaches x = 3.
    ExpectNear(MathUtil::ProjectPointOntoLine(begin, {2.0f, 0.0f, 0.0f}, point), {3.0f, 1.0f, 0.0f});
    // A zero direction describes no line, so the result is the start point.
    ExpectNear(MathUtil::ProjectPointOntoLine(begin, Vector3(), point), begin);

    // From (1, 2, 0), twice the slant lowers y by 2 to the plane and raises z to 2.
    const Vector3 up(0.0f, 1.0f, 0.0f), slant(0.0f, -1.0f, 1.0f);
    // Slid along the slant onto the plane y = 0, from either side.
    ExpectNear(MathUtil::ProjectOnToObliquePlane({1.0f, 2.0f, 0.0f}, up, slant), {1.0f, 0.0f, 2.0f});
    // From below, the slide runs against the slant: -2 times (0, -1, 1) brings y to 0 and z to -2.
    ExpectNear(MathUtil::ProjectOnToObliquePlane({1.0f, -2.0f, 0.0f}, up, slant), {1.0f, 0.0f, -2.0f});
    // A zero normal describes no plane, so the vector comes back unchanged.
    ExpectNear(MathUtil::ProjectOnToObliquePlane({1.0f, 2.0f, 3.0f}, Vector3(), slant), {1.0f, 2.0f, 3.0f});
}

TEST(MathUtil, ObliqueProjectionAlongThePlaneGivesTheVectorNotNaN) {
    testkit::TestWorld world;
    world.log().ExpectError("a direction parallel to the plane");
    const Vector3 up(0.0f, 1.0f, 0.0f), along(1.0f, 0.0f, 0.0f);
    ExpectNear(MathUtil::ProjectOnToObliquePlane({0.0f, 0.0f, 2.0f}, up, along), {0.0f, 0.0f, 2.0f});
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 0);  // already on the plane: nothing to report
    // No movement along x can remove a height of 3, so there is no projection; the vector is kept
    // and one error is logged.
    ExpectNear(MathUtil::ProjectOnToObliquePlane({0.0f, 3.0f, 2.0f}, up, along), {0.0f, 3.0f, 2.0f});
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}

TEST(MathUtil, ManhattanDistanceCountsStepsAlongTheScreenImagesOfTheAxes) {
    testkit::TestWorld world;
    engine::Transform* camera = world.Create("Camera")->transform();
    const struct {
        const char* name;
        Quaternion rotation;
        Vector2 delta;
        // For the last case, (0.5, 0.866) is (1, 0) plus (-0.5, 0.866), one step along each image
        // and so 2. Adding |x| and |y| would give 1.366.
        float expected;
    } cases[] = {
        // Perpendicular images (skew angle 0 or pi): |m| + |d|.
        {"looking down", Quaternion::Euler(90.0f, 0.0f, 0.0f), {3.0f, -4.0f}, 7.0f},
        {"looking up", Quaternion::Euler(-90.0f, 0.0f, 0.0f), {3.0f, -4.0f}, 7.0f},
        // Skewed: one unit along an axis image is one step, whatever its screen direction.
        {"skewed, along x", SkewedCameraRotation(), {1.0f, 0.0f}, 1.0f},
        {"skewed, along z", SkewedCameraRotation(), {-0.5f, 0.8660254f}, 1.0f},
        {"skewed, along both", SkewedCameraRotation(), {0.5f, 0.8660254f}, 2.0f},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        camera->SetRotation(c.rotation);
        // A start away from the origin shows that only the difference between the points counts.
        const Vector2 from(2.0f, 1.0f);
        EXPECT_NEAR(MathUtil::ManhattanDistanceInCameraSpace(from, from + c.delta, *camera), c.expected,
                    1e-4f);
    }
}

TEST(MathUtil, ImpossibleManhattanVectorsSplitAWorldVectorAlongTheAxes) {
    testkit::TestWorld world;
    engine::Transform* camera = world.Create("Camera")->transform();
    // Seen straight from above, the images of world x and z are perpendicular, so the split is
    // simply by component.
    camera->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    Vector3 xStep, zStep;
    MathUtil::GetImpossibleManhattanVectors({3.0f, 0.0f, 4.0f}, Vector3::right, Vector3::forward, xStep,
                                            zStep, *camera);
    ExpectNear(xStep, {3.0f, 0.0f, 0.0f});
    ExpectNear(zStep, {0.0f, 0.0f, 4.0f});
}

TEST(MathUtil, ImpossibleManhattanVectorsThatOverflowAreZero) {
    testkit::TestWorld world;
    world.log().ExpectError("steps are not finite");
    engine::Transform* camera = world.Create("Camera")->transform();
    camera->SetRotation(Quaternion::Euler(90.0f, 0.0f, 0.0f));
    // Seen from above, (1, 1, 0) draws along x: the two axis images are parallel.
    Vector3 xStep(9.0f, 9.0f, 9.0f), zStep(9.0f, 9.0f, 9.0f);
    // Splitting along parallel images divides by a value at or near zero, which pushes 1e38 past
    // the float maximum of about 3.4e38.
    MathUtil::GetImpossibleManhattanVectors({0.0f, 0.0f, 1e38f}, Vector3::right, {1.0f, 1.0f, 0.0f}, xStep,
                                            zStep, *camera);
    // The outputs started at 9, so zeros prove that both were written.
    EXPECT_EQ(xStep, Vector3());
    EXPECT_EQ(zStep, Vector3());
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
}
