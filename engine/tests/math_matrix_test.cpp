// Matrix4x4: storage order, TRS and its inverse, decomposition and projections.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/math/matrix4x4.h"
#include "testkit/log_capture.h"

using namespace engine;

namespace {
constexpr float kTol = 1e-4f;

void ExpectNear(Vector3 actual, Vector3 expected, float tol = kTol) {
    EXPECT_NEAR(actual.x, expected.x, tol);
    EXPECT_NEAR(actual.y, expected.y, tol);
    EXPECT_NEAR(actual.z, expected.z, tol);
}

// Each element holds its own flat index, so a value read back names its slot: 8 at row 0, column 2
// means index 0 + 2 * 4.
Matrix4x4 Counting() {
    Matrix4x4 m;
    for (int i = 0; i < 16; ++i) m[i] = static_cast<float>(i);
    return m;
}

const Vector3 kPos(1.5f, -2.0f, 7.0f);
const Vector3 kScale(2.0f, 0.5f, 3.0f);
Quaternion Rot() {
    return Quaternion::Euler(20, 130, -35);
}
}  // namespace

TEST(Matrix4x4, StorageIsColumnMajor) {
    Matrix4x4 m = Counting();
    EXPECT_EQ(m(0, 2), 8.0f);
    EXPECT_EQ(m(1, 2), 9.0f);
    EXPECT_EQ(m(0, 3), 12.0f);
    EXPECT_EQ(m(1, 3), 13.0f);
    EXPECT_EQ(m.GetColumn(3), Vector4(12, 13, 14, 15));
    EXPECT_EQ(m.GetRow(0), Vector4(0, 4, 8, 12));
    EXPECT_EQ(Matrix4x4::Translate(kPos).GetPosition(), kPos);
    // Row 1 occupies flat indices 1, 5, 9 and 13, so its fourth component lands at 13.
    m.SetRow(1, Vector4(-1, -2, -3, -4));
    EXPECT_EQ(m[13], -4.0f);
    EXPECT_EQ(Matrix4x4::Transpose(Counting())(2, 0), 8.0f);
}

TEST(Matrix4x4, TrsScalesThenRotatesThenTranslates) {
    Matrix4x4 m = Matrix4x4::TRS(kPos, Rot(), kScale);
    Vector3 v(0.3f, 1.0f, -2.0f);
    // The expected point is built by hand: scale, rotate, then add the position. The scale is
    // non-uniform, so rotating before scaling would give a different point.
    ExpectNear(m.MultiplyPoint3x4(v), kPos + Rot() * Vector3::Scale(kScale, v));
    ExpectNear(m.MultiplyPoint(v), m.MultiplyPoint3x4(v));
    // A direction has no position, so kPos drops out of the expected value.
    ExpectNear(m.MultiplyVector(v), Rot() * Vector3::Scale(kScale, v));
    // Products apply right to left, so the scale, written last, acts on the point first.
    Matrix4x4 composed = Matrix4x4::Translate(kPos) * Matrix4x4::Rotate(Rot()) * Matrix4x4::Scale(kScale);
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(composed[i], m[i], kTol) << i;
    Vector4 h = m * Vector4(v.x, v.y, v.z, 1.0f);
    ExpectNear(Vector3(h), m.MultiplyPoint3x4(v));
}

TEST(Matrix4x4, InverseRoundTripsATrs) {
    Matrix4x4 m = Matrix4x4::TRS(kPos, Rot(), kScale);
    Matrix4x4 inv = m.inverse();
    Matrix4x4 product = inv * m;
    for (int i = 0; i < 16; ++i) EXPECT_NEAR(product[i], Matrix4x4::identity[i], kTol) << i;
    Vector3 p(4, 5, -6);
    ExpectNear(inv.MultiplyPoint(m.MultiplyPoint(p)), p);
    // A rotation has determinant 1 and a translation adds nothing, which leaves the product of the
    // scales: 2 * 0.5 * 3 = 3.
    EXPECT_NEAR(m.determinant(), kScale.x * kScale.y * kScale.z, kTol);
    // A zero scale is a legal pose without an inverse.
    EXPECT_TRUE(Matrix4x4::TRS(kPos, Rot(), Vector3(1, 0, 1)).inverse() == Matrix4x4::zero);
}

TEST(Matrix4x4, DecomposesRotationAndScale) {
    Matrix4x4 m = Matrix4x4::TRS(kPos, Rot(), kScale);
    ExpectNear(m.lossyScale(), kScale);
    EXPECT_LT(Quaternion::Angle(m.rotation(), Rot()), 1e-2f);
    // A mirrored matrix can be split into several pairs of rotation and signed scale. The
    // decomposition has to put the minus on x, otherwise the rotation read back would differ from
    // Rot() as well.
    Matrix4x4 mirrored = Matrix4x4::TRS(kPos, Rot(), Vector3(-2, 1, 1));
    ExpectNear(mirrored.lossyScale(), Vector3(-2, 1, 1));
    EXPECT_LT(Quaternion::Angle(mirrored.rotation(), Rot()), 1e-2f);
}

TEST(Matrix4x4, OrthoMapsTheBoxToClipSpace) {
    Matrix4x4 p = Matrix4x4::Ortho(-4, 4, -3, 3, 0.5f, 10);
    // The view looks down -z: the near distance 0.5 is the plane z = -0.5 and maps to -1, the far
    // plane z = -10 maps to 1.
    ExpectNear(p.MultiplyPoint(Vector3(-4, -3, -0.5f)), Vector3(-1, -1, -1));
    ExpectNear(p.MultiplyPoint(Vector3(4, 3, -10)), Vector3(1, 1, 1));
    // Orthographic depth is linear, so the middle of 0.5 and 10, which is 5.25, lands on 0.
    ExpectNear(p.MultiplyPoint(Vector3(0, 0, -5.25f)), Vector3(0, 0, 0));
}

TEST(Matrix4x4, PerspectiveDividesByDepth) {
    Matrix4x4 p = Matrix4x4::Perspective(90, 2.0f, 1, 100);
    ExpectNear(p.MultiplyPoint(Vector3(0, 0, -1)), Vector3(0, 0, -1));
    ExpectNear(p.MultiplyPoint(Vector3(0, 0, -100)), Vector3(0, 0, 1));
    ExpectNear(p.MultiplyPoint(Vector3(2, 1, -1)), Vector3(1, 1, -1));  // 90 degrees, aspect 2
    // Twice the depth doubles the visible half size from (2, 1) to (4, 2), so this is the same
    // screen corner. Depth after the divide is not linear (about 0.01 here), so z is taken from
    // the centre point at the same depth.
    ExpectNear(p.MultiplyPoint(Vector3(4, 2, -2)), Vector3(1, 1, p.MultiplyPoint(Vector3(0, 0, -2)).z));
}

TEST(Matrix4x4, DegenerateProjectionsAreLoggedAndGiveIdentity) {
    testkit::LogCapture log;
    log.ExpectError("Matrix4x4::");
    // Each of the three calls collapses a divisor: the width 1 - 1, the depth range 5 - 5, and the
    // tangent of half a zero field of view.
    EXPECT_TRUE(Matrix4x4::Ortho(1, 1, 0, 1, 0, 1).isIdentity());
    EXPECT_TRUE(Matrix4x4::Perspective(60, 1, 5, 5).isIdentity());
    EXPECT_TRUE(Matrix4x4::Perspective(0, 1, 1, 5).isIdentity());
    EXPECT_EQ(log.Count(LogLevel::Error), 3);
}

TEST(Matrix4x4, LerpIsElementWiseAndClamped) {
    Matrix4x4 a = Matrix4x4::zero;
    Matrix4x4 b = Counting();
    EXPECT_EQ(Matrix4x4::Lerp(a, b, 0.5f)[10], 5.0f);
    // The factor is clamped to 1, so element 10 stops at 10 instead of reaching 30.
    EXPECT_EQ(Matrix4x4::Lerp(a, b, 3.0f)[10], 10.0f);
}

TEST(Matrix4x4, BadIndicesAreLogged) {
    testkit::LogCapture log;
    log.ExpectError("out of range");
    Matrix4x4 m = Matrix4x4::identity;
    // Row 4 of column 0 has flat index 4, which exists and belongs to (0, 1). Row and column
    // therefore need their own range checks; a check of the flat index would let this write
    // through.
    m(4, 0) = 5.0f;
    m[16] = 5.0f;
    EXPECT_EQ(m.GetColumn(-1), Vector4::zero);
    m.SetColumn(7, Vector4::one);
    EXPECT_TRUE(m.isIdentity());
    EXPECT_EQ(log.Count(LogLevel::Error), 4);
}
