// Rotations: axis conventions, Euler order and read-back, interpolation and the constructors.

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/log.h"
#include "engine/math/quaternion.h"
#include "testkit/log_capture.h"

using namespace engine;

namespace {
constexpr float kTol = 1e-5f;
/// Degrees; read-back goes through asin/atan2 of float components.
constexpr float kAngleTol = 1e-3f;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// The same rotation, whichever sign the quaternion carries.
void ExpectSameRotation(Quaternion a, Quaternion b) {
    EXPECT_LT(Quaternion::Angle(a, b), 1e-2f);
}
}  // namespace

TEST(Quaternion, AngleAxisFollowsTheAxisConventions) {
    // One rotation of in about axis, with the vector it should produce.
    struct Case {
        float degrees;
        Vector3 axis;
        Vector3 in;
        Vector3 out;
    };
    const float s30 = 0.5f, c30 = std::sqrt(3.0f) / 2.0f;
    const Case cases[] = {
        {90, Vector3::up, Vector3::forward, Vector3::right},
        {30, Vector3::back, Vector3::up, Vector3(s30, c30, 0)},  // (sin a, cos a, 0)
        {90, Vector3::forward, Vector3::up, Vector3::left},      // turns up towards -x
        {90, Vector3::right, Vector3::up, Vector3::forward},
        {180, Vector3(0, 5, 0), Vector3::right, Vector3::left},  // axis normalised
        {45, Vector3::zero, Vector3::right, Vector3::right},     // zero axis: identity
    };
    for (const Case& c : cases) ExpectNear(Quaternion::AngleAxis(c.degrees, c.axis) * c.in, c.out);
}

TEST(Quaternion, ProductComposesRightToLeft) {
    Quaternion a = Quaternion::AngleAxis(90, Vector3::up);
    Quaternion b = Quaternion::AngleAxis(90, Vector3::right);
    Vector3 v(0.3f, -0.2f, 1.0f);
    ExpectNear((a * b) * v, a * (b * v));
    // The order matters here: with a first, forward would turn to right and b, which turns about
    // right, would leave it there.
    ExpectNear((a * b) * Vector3::forward, Vector3::down);  // b first: forward -> down; a keeps down
    ExpectSameRotation(a * Quaternion::Inverse(a), Quaternion::identity);
}

TEST(Quaternion, EulerAppliesZThenXThenY) {
    Quaternion e = Quaternion::Euler(30, 40, 50);
    // The product applies right to left, so the z turn stands last to act first.
    Quaternion composed = Quaternion::AngleAxis(40, Vector3::up) * Quaternion::AngleAxis(30, Vector3::right) *
                          Quaternion::AngleAxis(50, Vector3::forward);
    ExpectSameRotation(e, composed);
    // The angle check passes for either sign of the quaternion. The positive dot product also pins
    // the sign, so Euler must agree with the half-angle product itself.
    EXPECT_GT(Quaternion::Dot(e, composed), 0.0f);
    // The x turn takes forward to down and the y turn then leaves it alone. In the opposite order
    // the result would be right.
    ExpectNear(Quaternion::Euler(90, 90, 0) * Vector3::forward, Vector3::down);
    ExpectNear(Quaternion::Euler(Vector3(0, 90, 0)) * Vector3::forward, Vector3::right);
}

TEST(Quaternion, EulerWrapsAt360) {
    Quaternion a = Quaternion::Euler(10, 0, 0);
    Quaternion b = Quaternion::Euler(370, 0, 0);
    // A quaternion uses half the angle, so 370 taken as it stands gives 185 degrees and the
    // components of 10 with all signs flipped. Exact equality of x and w needs the angle wrapped
    // before it is halved.
    EXPECT_TRUE(a == b);
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.w, b.w);
    EXPECT_TRUE(Quaternion::Euler(-90, 0, 0) == Quaternion::Euler(270, 0, 0));
}

TEST(Quaternion, EulerAnglesReadBackInZeroTo360) {
    struct Case {
        Vector3 in;
        Vector3 out;
    };
    const Case cases[] = {
        {{-90, 0, 0}, {270, 0, 0}},         {{30, 40, 50}, {30, 40, 50}}, {{0, -30, 0}, {0, 330, 0}},
        {{370, 0, 0}, {10, 0, 0}},          {{0, 0, -10}, {0, 0, 350}},   {{90, 45, 0}, {90, 45, 0}},
        {{-45, 200, 100}, {315, 200, 100}}, {{0, 0, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        Vector3 e = Quaternion::Euler(c.in).eulerAngles();
        ExpectNear(e, c.out, kAngleTol);
        EXPECT_GE(e.x, 0.0f);
        // The upper end is excluded, which takes care in floats: a tiny negative angle such as
        // -1e-6 plus 360 rounds to exactly 360.
        EXPECT_LT(e.x, 360.0f);
        EXPECT_LT(e.y, 360.0f);
        EXPECT_LT(e.z, 360.0f);
    }
    // A gimbal-locked pose reads back as the same rotation with roll 0.
    Quaternion locked = Quaternion::Euler(90, 30, 20);
    // With x at 90 the y and z turns share one world axis, so just their difference is left: 30 -
    // 20 gives a yaw of 10 once the roll is fixed at 0. The angles therefore differ from the input
    // and the rotations are compared instead.
    Vector3 e = locked.eulerAngles();
    EXPECT_EQ(e.z, 0.0f);
    ExpectSameRotation(Quaternion::Euler(e), locked);
}

TEST(Quaternion, SlerpAndLerpTakeTheShorterArc) {
    Quaternion a = Quaternion::identity;
    Quaternion b = Quaternion::AngleAxis(350, Vector3::up);  // w < 0: the long way round as stored
    // Half of 350 is 175 degrees, whose cosine is negative. The checks below mean something only
    // if the stored sign really points the long way round.
    ASSERT_LT(b.w, 0.0f);
    // 350 degrees is the same pose as -10, so halfway is -5. Blending the components as stored
    // would head for 175.
    ExpectSameRotation(Quaternion::Slerp(a, b, 0.5f), Quaternion::AngleAxis(-5, Vector3::up));
    // At the midpoint a normalised linear blend has the same direction as the spherical one, so
    // both can share an expected value.
    ExpectSameRotation(Quaternion::Lerp(a, b, 0.5f), Quaternion::AngleAxis(-5, Vector3::up));
    Quaternion c = Quaternion::AngleAxis(90, Vector3::up);
    // A third of the way through 90 degrees is 30, because a spherical blend turns at constant
    // speed. A linear blend would not match at this factor.
    ExpectSameRotation(Quaternion::Slerp(a, c, 1.0f / 3.0f), Quaternion::AngleAxis(30, Vector3::up));
    ExpectSameRotation(Quaternion::Slerp(a, c, 2.0f), c);  // t clamped
    ExpectSameRotation(Quaternion::Lerp(a, c, -1.0f), a);
    ExpectSameRotation(Quaternion::SlerpUnclamped(a, c, 2.0f), Quaternion::AngleAxis(180, Vector3::up));
}

TEST(Quaternion, LookRotationAimsForwardAndKeepsUp) {
    Quaternion q = Quaternion::LookRotation(Vector3::right);
    ExpectNear(q * Vector3::forward, Vector3::right);
    ExpectNear(q * Vector3::up, Vector3::up);
    Quaternion rolled = Quaternion::LookRotation(Vector3::forward, Vector3::right);
    ExpectNear(rolled * Vector3::forward, Vector3::forward);
    // Asking for right as the up direction, with forward unchanged, is a pure roll about the
    // forward axis.
    ExpectNear(rolled * Vector3::up, Vector3::right);
    Quaternion tilted = Quaternion::LookRotation(Vector3(0, 1, 1), Vector3::up);
    ExpectNear(tilted * Vector3::forward, Vector3(0, 1, 1).normalized());
    // Up is not perpendicular to (0, 1, 1), so it cannot be kept exactly. Forward wins, and up
    // merely has to stay on the upper side.
    EXPECT_GT((tilted * Vector3::up).y, 0.0f);
}

TEST(Quaternion, LookRotationDegenerateInputs) {
    testkit::LogCapture log;
    // A zero direction is an accepted input: it yields identity and is reported at Info level
    // rather than as an error.
    EXPECT_TRUE(Quaternion::LookRotation(Vector3::zero) == Quaternion::identity);
    EXPECT_EQ(log.Count(LogLevel::Info, "zero"), 1);
    // Forward along up: the shortest arc from forward.
    ExpectNear(Quaternion::LookRotation(Vector3::up, Vector3::up) * Vector3::forward, Vector3::up);
}

TEST(Quaternion, FromToRotationIsTheShortestArc) {
    // Down is the awkward target: it is opposite to up, so the cross product is zero and gives no
    // axis to turn about.
    const Vector3 targets[] = {Vector3::right, Vector3::back, Vector3(1, 1, 0).normalized(),
                               Vector3::down,  Vector3::up,   Vector3(0.2f, -0.9f, 0.1f).normalized()};
    for (Vector3 n : targets) {
        Quaternion q = Quaternion::FromToRotation(Vector3::up, n);
        ExpectNear(q * Vector3::up, n);
        // Reaching n is not enough, since an added twist about n would reach it too. Only the
        // shortest arc turns by exactly the angle between the two vectors.
        EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, q), Vector3::Angle(Vector3::up, n), 1e-2f);
    }
    // Opposite along right: turns about from x up instead.
    ExpectNear(Quaternion::FromToRotation(Vector3::right, Vector3::left) * Vector3::right, Vector3::left);
    EXPECT_TRUE(Quaternion::FromToRotation(Vector3::zero, Vector3::up) == Quaternion::identity);
}

TEST(Quaternion, AngleAndAngleAxisReadBack) {
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, Quaternion::AngleAxis(90, Vector3::up)), 90.0f,
                kAngleTol);
    Quaternion q = Quaternion::AngleAxis(40, Vector3::right);
    // The dot product of q and -q is about -1, so its sign has to be dropped first. Exactly 0 also
    // needs a guard near 1: an arc cosine turns one float step below 1 into a few hundredths of a
    // degree.
    EXPECT_EQ(Quaternion::Angle(q, Quaternion(-q.x, -q.y, -q.z, -q.w)), 0.0f);

    float angle = 0.0f;
    Vector3 axis;
    Quaternion::AngleAxis(270, Vector3::up).ToAngleAxis(angle, axis);  // stays 270, not -90
    EXPECT_NEAR(angle, 270.0f, kAngleTol);
    ExpectNear(axis, Vector3::up);
    Quaternion::identity.ToAngleAxis(angle, axis);
    EXPECT_EQ(angle, 0.0f);
    // An identity has no axis of its own, so the read-back has to supply a fixed unit vector.
    EXPECT_EQ(axis, Vector3::right);
}

TEST(Quaternion, RotateTowardsStepsAtMostTheLimit) {
    Quaternion target = Quaternion::AngleAxis(90, Vector3::up);
    Quaternion step = Quaternion::RotateTowards(Quaternion::identity, target, 30);
    EXPECT_NEAR(Quaternion::Angle(Quaternion::identity, step), 30.0f, kAngleTol);
    // The limit of 200 exceeds the 90 degrees left, so the result is the target and does not
    // overshoot.
    EXPECT_TRUE(Quaternion::RotateTowards(Quaternion::identity, target, 200) == target);
}

TEST(Quaternion, NormalizeGuardsZero) {
    EXPECT_TRUE(Quaternion::Normalize(Quaternion(0, 0, 0, 0)) == Quaternion::identity);
    Quaternion q = Quaternion(0, 0, 0, 2).normalized();
    EXPECT_EQ(q.w, 1.0f);
}

TEST(Quaternion, NonFiniteAnglesGiveIdentity) {
    testkit::LogCapture log;
    log.ExpectError("finite");
    EXPECT_TRUE(Quaternion::Euler(Mathf::Infinity, 0, 0) == Quaternion::identity);
    EXPECT_TRUE(Quaternion::AngleAxis(std::nanf(""), Vector3::up) == Quaternion::identity);
    // One error line for each of the two calls: the infinite Euler angle and the NaN axis angle.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}
