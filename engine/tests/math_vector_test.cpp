// Vectors: normalising, equality, projections, angles and interpolation.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/vector2.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

using namespace engine;

namespace {
constexpr float kTol = 1e-5f;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}
}  // namespace

TEST(Vector3, NormalizeGivesZeroAtOrBelowTheThreshold) {
    struct Case {
        float length;
        Vector3 expected;
    };
    // The limit itself still counts as zero: a length of 1e-5 gives the zero vector, and 1.1e-5
    // gives a unit vector.
    const Case cases[] = {{1e-5f, Vector3::zero},
                          {1.1e-5f, Vector3::right},
                          {1e-6f, Vector3::zero},
                          {0.0f, Vector3::zero},
                          {5.0f, Vector3::right}};
    for (const Case& c : cases) {
        Vector3 v(c.length, 0.0f, 0.0f);
        EXPECT_EQ(v.normalized(), c.expected) << c.length;
        EXPECT_EQ(Vector2(c.length, 0.0f).normalized(), Vector2(c.expected.x, 0.0f)) << c.length;
        // The three-component expectation widens with w = 0, so one table serves all three vector
        // sizes.
        EXPECT_EQ(Vector4(c.length, 0.0f, 0.0f, 0.0f).normalized(), Vector4(c.expected)) << c.length;
    }
    Vector3 v(0.0f, 3.0f, 4.0f);
    v.Normalize();
    EXPECT_FLOAT_EQ(v.magnitude(), 1.0f);
}

TEST(Vector3, EqualityIsASquaredDistanceThreshold) {
    // Equality with a tolerance is not transitive: two steps of 9e-6 each compare equal, yet their
    // ends are 1.8e-5 apart and do not. EXPECT_EQ on vectors has this tolerance throughout the
    // tests.
    EXPECT_EQ(Vector3(1, 2, 3), Vector3(1.0f + 9e-6f, 2, 3));    // 8.1e-11 apart, squared
    EXPECT_NE(Vector3(1, 2, 3), Vector3(1.0f + 1.1e-5f, 2, 3));  // 1.21e-10
    EXPECT_EQ(Vector2(0, 0), Vector2(9e-6f, 0));
    EXPECT_NE(Vector2(0, 0), Vector2(1.1e-5f, 0));
}

TEST(Vector3, CrossFollowsTheAxes) {
    EXPECT_EQ(Vector3::Cross(Vector3::right, Vector3::up), Vector3::forward);
    EXPECT_EQ(Vector3::Cross(Vector3::up, Vector3::forward), Vector3::right);
    EXPECT_EQ(Vector3::Cross(Vector3::forward, Vector3::right), Vector3::up);
}

TEST(Vector3, ProjectionsGuardTinyNormals) {
    Vector3 v(3, 4, 5);
    // The normal need not have unit length: dot 8 divided by the squared length 4 gives 2, and 2 *
    // (0, 2, 0) is (0, 4, 0).
    EXPECT_EQ(Vector3::Project(v, Vector3(0, 2, 0)), Vector3(0, 4, 0));
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3(0, 2, 0)), Vector3(3, 0, 5));
    // A zero normal would mean dividing by zero. The projection becomes zero and the plane part
    // keeps the whole of v, so the two parts still add up to v.
    EXPECT_EQ(Vector3::Project(v, Vector3::zero), Vector3::zero);
    EXPECT_EQ(Vector3::ProjectOnPlane(v, Vector3::zero), v);
    // The part along the normal is -1, and taking it away twice turns y from -1 to 1.
    EXPECT_EQ(Vector3::Reflect(Vector3(1, -1, 0), Vector3::up), Vector3(1, 1, 0));
}

TEST(Vector3, AnglesInDegrees) {
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector3::Angle(Vector3::right, Vector3(-2, 0, 0)), 180.0f);
    EXPECT_EQ(Vector3::Angle(Vector3::zero, Vector3::up), 0.0f);
    EXPECT_EQ(Vector3::Angle(Vector3(1e-8f, 0, 0), Vector3(0, 1e-8f, 0)), 0.0f);  // |a||b| < 1e-15
    // The sign says whether the cross product of the two vectors points along the axis. Right
    // cross forward is down, against up, so the angle is negative; swapping the vectors flips it.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right, Vector3::forward, Vector3::up), -90.0f);
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::forward, Vector3::right, Vector3::up), 90.0f);
    // A zero cross product counts as positive.
    EXPECT_FLOAT_EQ(Vector3::SignedAngle(Vector3::right, Vector3::left, Vector3::up), 180.0f);
    // In two dimensions a counter-clockwise turn is positive.
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::right, Vector2::up), 90.0f);
    EXPECT_FLOAT_EQ(Vector2::SignedAngle(Vector2::up, Vector2::right), -90.0f);
}

TEST(Vector3, MoveTowardsLandsOnTheLastStep) {
    // The distance is 5, so a step of 1 covers a fifth of (3, 4, 0).
    EXPECT_EQ(Vector3::MoveTowards(Vector3::zero, Vector3(3, 4, 0), 1.0f), Vector3(0.6f, 0.8f, 0));
    Vector3 exact = Vector3::MoveTowards(Vector3::zero, Vector3(3, 4, 0), 5.0f);
    // Components are compared one by one because vector equality would hide a small error. A step
    // equal to the distance must give the target itself.
    EXPECT_EQ(exact.x, 3.0f);
    EXPECT_EQ(exact.y, 4.0f);
    EXPECT_EQ(Vector2::MoveTowards(Vector2::zero, Vector2(0, 2), 3.0f).y, 2.0f);
}

TEST(Vector3, LerpClampsAndClampMagnitudeLimits) {
    EXPECT_EQ(Vector3::Lerp(Vector3::zero, Vector3::one, 2.0f), Vector3::one);
    EXPECT_EQ(Vector3::LerpUnclamped(Vector3::zero, Vector3::one, 2.0f), Vector3(2, 2, 2));
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 10, 0), 2.0f), Vector3(0, 2, 0));
    // A vector shorter than the limit is left alone, not stretched to it.
    EXPECT_EQ(Vector3::ClampMagnitude(Vector3(0, 1, 0), 2.0f), Vector3(0, 1, 0));
}

TEST(Vector3, SlerpTurnsAlongTheArcAndBlendsLength) {
    // Direction and length blend separately: halfway through the 90 degree turn, with a length
    // halfway between 1 and 3. A straight blend would give (0.5, 0, 1.5).
    Vector3 half = Vector3::Slerp(Vector3::right, Vector3::forward * 3.0f, 0.5f);
    float s = std::sqrt(0.5f);
    ExpectNear(half, Vector3(s, 0, s) * 2.0f);
    ExpectNear(Vector3::Slerp(Vector3::right, Vector3::forward, 2.0f), Vector3::forward);
    // Opposite directions still turn (about some perpendicular) rather than passing through zero.
    EXPECT_NEAR(Vector3::Slerp(Vector3::up, Vector3::down, 0.5f).magnitude(), 1.0f, kTol);
}

TEST(Vector3, RotateTowardsLimitsTurnAndLength) {
    float s = std::sqrt(0.5f);
    // The turn limit is in radians here, while Quaternion::RotateTowards takes degrees. An eighth
    // of a circle covers half of the 90 degrees to forward.
    Vector3 turned = Vector3::RotateTowards(Vector3::right * 2.0f, Vector3::forward, Mathf::PI / 4.0f, 0.0f);
    ExpectNear(turned, Vector3(s, 0, s) * 2.0f);  // zero magnitude delta keeps the length
    // The turn limit is large enough to arrive at forward, while the length moves from 2 towards 1
    // by no more than 0.5 and so stops at 1.5.
    ExpectNear(Vector3::RotateTowards(Vector3::right * 2.0f, Vector3::forward, Mathf::PI, 0.5f),
               Vector3::forward * 1.5f);
}

TEST(Vector3, ConvertsToAndFromOtherSizes) {
    // Conversions are implicit: missing components become 0 and surplus ones are dropped. The w of
    // 4 below is therefore discarded, not divided by.
    Vector3 fromTwo = Vector2(1, 2);
    EXPECT_EQ(fromTwo, Vector3(1, 2, 0));
    Vector2 dropped = Vector3(1, 2, 3);
    EXPECT_EQ(dropped, Vector2(1, 2));
    Vector4 widened = Vector3(1, 2, 3);
    EXPECT_EQ(widened, Vector4(1, 2, 3, 0));
    Vector3 narrowed = Vector4(1, 2, 3, 4);
    EXPECT_EQ(narrowed, Vector3(1, 2, 3));
    EXPECT_EQ(Vector3(4, 5, 6)[2], 6.0f);
}
