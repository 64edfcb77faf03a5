/*
 * Builds, combines, inverts and takes apart 4x4 transforms whose elements are stored one column
 * after another. TRS is the root of the affine builders, while Ortho and Perspective fill a zero
 * matrix through the checked row/column accessor. Inverse and determinant share one
 * double-precision expansion into 2x2 minors, so they work from the same determinant before
 * rounding. Points go through MultiplyVector for the upper 3x3, then gain the translation, then in
 * MultiplyPoint the divide by w. Going the other way, rotation() relies on the signed lengths from
 * lossyScale() to hand Quaternion::FromBasis an unmirrored basis.
 */
#include "engine/math/matrix4x4.h"

#include <cmath>

#include "engine/core/log.h"

namespace engine {

namespace {

// The 2x2 minors of rows 0-1 (s) and rows 2-3 (c) shared by the determinant and the inverse.
struct Minors {
    // The suffix names the column pair, the same for s and c: 0 is columns 0-1, 1 is 0-2, 2 is
    // 0-3, 3 is 1-2, 4 is 1-3 and 5 is 2-3.
    double s0, s1, s2, s3, s4, s5;
    double c0, c1, c2, c3, c4, c5;
    double det;
};

// Widening to double makes each product of two elements exact, so rounding starts only at the
// subtraction. Finite elements cannot overflow here either: four factors near 3.4e38 stay around
// 1e154.
Minors ComputeMinors(const Matrix4x4& a) {
    auto e = [&a](int r, int c) { return static_cast<double>(a.m[c * 4 + r]); };
    Minors n{};
    n.s0 = e(0, 0) * e(1, 1) - e(1, 0) * e(0, 1);
    n.s1 = e(0, 0) * e(1, 2) - e(1, 0) * e(0, 2);
    n.s2 = e(0, 0) * e(1, 3) - e(1, 0) * e(0, 3);
    n.s3 = e(0, 1) * e(1, 2) - e(1, 1) * e(0, 2);
    n.s4 = e(0, 1) * e(1, 3) - e(1, 1) * e(0, 3);
    n.s5 = e(0, 2) * e(1, 3) - e(1, 2) * e(0, 3);
    n.c5 = e(2, 2) * e(3, 3) - e(3, 2) * e(2, 3);
    n.c4 = e(2, 1) * e(3, 3) - e(3, 1) * e(2, 3);
    n.c3 = e(2, 1) * e(3, 2) - e(3, 1) * e(2, 2);
    n.c2 = e(2, 0) * e(3, 3) - e(3, 0) * e(2, 3);
    n.c1 = e(2, 0) * e(3, 2) - e(3, 0) * e(2, 2);
    n.c0 = e(2, 0) * e(3, 1) - e(3, 0) * e(2, 1);
    // Laplace expansion over row pairs: each s minor meets the c minor of the two columns it
    // leaves out, so the suffixes add up to 5. For Scale(2, 3, 4), s0 = 6 and c5 = 4 are the only
    // pair that contributes, giving 24.
    n.det = n.s0 * n.c5 - n.s1 * n.c4 + n.s2 * n.c3 + n.s3 * n.c2 - n.s4 * n.c1 + n.s5 * n.c0;
    return n;
}

Vector3 Column3(const Matrix4x4& a, int col) {
    return {a.m[col * 4], a.m[col * 4 + 1], a.m[col * 4 + 2]};
}

// Calls MathIndexOutOfRange for its log entry alone and drops the scratch float; the caller must
// return early on false.
bool ValidIndex(int index, int count, const char* what) {
    if (index >= 0 && index < count) return true;
    detail::MathIndexOutOfRange(what, index);
    return false;
}

}  // namespace

float& Matrix4x4::operator()(int row, int col) {
    // Row and column are checked separately because a bad pair can still land inside the array:
    // (4, 0) would give 0 * 4 + 4 = 4, which is element [0, 1].
    if (row < 0 || row > 3 || col < 0 || col > 3)
        return detail::MathIndexOutOfRange("Matrix4x4 row/column", row * 4 + col);
    return m[col * 4 + row];
}

float Matrix4x4::operator()(int row, int col) const {
    // The cast only reuses the bounds check. The element is returned by value and nothing is
    // written, so this also works on the constant identity and zero.
    return const_cast<Matrix4x4&>(*this)(row, col);
}

float& Matrix4x4::operator[](int index) {
    if (index < 0 || index > 15) return detail::MathIndexOutOfRange("Matrix4x4", index);
    return m[index];
}

float Matrix4x4::operator[](int index) const {
    return const_cast<Matrix4x4&>(*this)[index];
}

// Scales first, then rotates, then moves. Each of the first three columns is the image of one
// axis: a 90 degree turn about up with scale.x = 2 sends right to (0, 0, -2), which becomes column
// 0.
Matrix4x4 Matrix4x4::TRS(Vector3 position, Quaternion rotation, Vector3 scale) {
    Vector3 x = rotation * Vector3::right * scale.x;
    Vector3 y = rotation * Vector3::up * scale.y;
    Vector3 z = rotation * Vector3::forward * scale.z;
    // The list is in storage order, so every four values form a column, not a row.
    return {{x.x, x.y, x.z, 0.0f, y.x, y.y, y.z, 0.0f, z.x, z.y, z.z, 0.0f, position.x, position.y,
             position.z, 1.0f}};
}

Matrix4x4 Matrix4x4::Translate(Vector3 position) {
    return TRS(position, Quaternion::identity, Vector3::one);
}
Matrix4x4 Matrix4x4::Rotate(Quaternion rotation) {
    return TRS(Vector3::zero, rotation, Vector3::one);
}
Matrix4x4 Matrix4x4::Scale(Vector3 scale) {
    return TRS(Vector3::zero, Quaternion::identity, scale);
}

Matrix4x4 Matrix4x4::Ortho(float left, float right, float bottom, float top, float zNear, float zFar) {
    if (left == right || bottom == top || zNear == zFar) {
        Log::Error("Matrix4x4::Ortho: the view volume has zero width, height or depth; using identity");
        return identity;
    }
    Matrix4x4 r = zero;
    r(0, 0) = 2.0f / (right - left);
    r(1, 1) = 2.0f / (top - bottom);
    // The minus sign makes the view look down -z. With zNear = 1 and zFar = 3 this is -1 and the
    // offset below is -2, so z = -1 maps to depth -1 and z = -3 to depth 1.
    r(2, 2) = -2.0f / (zFar - zNear);
    r(0, 3) = -(right + left) / (right - left);
    r(1, 3) = -(top + bottom) / (top - bottom);
    r(2, 3) = -(zFar + zNear) / (zFar - zNear);
    r(3, 3) = 1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Perspective(float fovDegrees, float aspect, float zNear, float zFar) {
    // The range test is written negated so that a NaN field of view fails it too.
    if (!(fovDegrees > 0.0f && fovDegrees < 180.0f) || aspect == 0.0f || zNear == zFar) {
        Log::Error(
            "Matrix4x4::Perspective: needs 0 < fov < 180, a non-zero aspect and near != far; using identity");
        return identity;
    }
    double cot = 1.0 / std::tan(static_cast<double>(fovDegrees) * Mathf::Deg2Rad * 0.5);
    Matrix4x4 r = zero;
    r(0, 0) = static_cast<float>(cot / aspect);
    r(1, 1) = static_cast<float>(cot);
    // With zNear = 1 and zFar = 3 this is -2 and the next term is -3. At z = -1 the clip depth is
    // -1 with w = 1, and at z = -3 it is 3 with w = 3, so after the divide the ends land on -1 and
    // 1.
    r(2, 2) = (zFar + zNear) / (zNear - zFar);
    r(2, 3) = 2.0f * zFar * zNear / (zNear - zFar);
    // Puts -z into w, which is what makes distant points shrink in the divide; r(3, 3) has to stay
    // 0 for that.
    r(3, 2) = -1.0f;
    return r;
}

Matrix4x4 Matrix4x4::Inverse(const Matrix4x4& a) {
    Minors n = ComputeMinors(a);
    // The test is on the double determinant, so a very small but invertible matrix still passes. A
    // uniform scale of 1e-16 has determinant 1e-48, which determinant() rounds to 0 as a float,
    // yet it is inverted here.
    if (n.det == 0.0 || !std::isfinite(n.det)) return zero;
    auto e = [&a](int r, int c) { return static_cast<double>(a.m[c * 4 + r]); };
    double d = 1.0 / n.det;
    // The adjugate, written by row and column. Its first two columns combine the c minors with
    // elements of rows 0-1, the last two the s minors with elements of rows 2-3. The loop below
    // divides by the determinant and converts to column storage.
    double inv[4][4] = {
        {e(1, 1) * n.c5 - e(1, 2) * n.c4 + e(1, 3) * n.c3, -e(0, 1) * n.c5 + e(0, 2) * n.c4 - e(0, 3) * n.c3,
         e(3, 1) * n.s5 - e(3, 2) * n.s4 + e(3, 3) * n.s3, -e(2, 1) * n.s5 + e(2, 2) * n.s4 - e(2, 3) * n.s3},
        {-e(1, 0) * n.c5 + e(1, 2) * n.c2 - e(1, 3) * n.c1, e(0, 0) * n.c5 - e(0, 2) * n.c2 + e(0, 3) * n.c1,
         -e(3, 0) * n.s5 + e(3, 2) * n.s2 - e(3, 3) * n.s1, e(2, 0) * n.s5 - e(2, 2) * n.s2 + e(2, 3) * n.s1},
        {e(1, 0) * n.c4 - e(1, 1) * n.c2 + e(1, 3) * n.c0, -e(0, 0) * n.c4 + e(0, 1) * n.c2 - e(0, 3) * n.c0,
         e(3, 0) * n.s4 - e(3, 1) * n.s2 + e(3, 3) * n.s0, -e(2, 0) * n.s4 + e(2, 1) * n.s2 - e(2, 3) * n.s0},
        {-e(1, 0) * n.c3 + e(1, 1) * n.c1 - e(1, 2) * n.c0, e(0, 0) * n.c3 - e(0, 1) * n.c1 + e(0, 2) * n.c0,
         -e(3, 0) * n.s3 + e(3, 1) * n.s1 - e(3, 2) * n.s0, e(2, 0) * n.s3 - e(2, 1) * n.s1 + e(2, 2) * n.s0},
    };
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m[col * 4 + row] = static_cast<float>(inv[row][col] * d);
    return r;
}

Matrix4x4 Matrix4x4::Transpose(const Matrix4x4& a) {
    Matrix4x4 r;
    for (int row = 0; row < 4; ++row)
        for (int col = 0; col < 4; ++col) r.m[col * 4 + row] = a.m[row * 4 + col];
    return r;
}

// Blending elements does not keep a rotation rigid: halfway between identity and a half turn about
// up, the x and z columns cancel to zero. Blend rotations with Quaternion::Slerp instead.
Matrix4x4 Matrix4x4::Lerp(const Matrix4x4& a, const Matrix4x4& b, float t) {
    t = Mathf::Clamp01(t);
    Matrix4x4 r;
    for (int i = 0; i < 16; ++i) r.m[i] = a.m[i] + (b.m[i] - a.m[i]) * t;
    return r;
}

float Matrix4x4::determinant() const {
    return static_cast<float>(ComputeMinors(*this).det);
}

// Compares exactly, so a product that is only nearly identity through rounding returns false.
bool Matrix4x4::isIdentity() const {
    for (int i = 0; i < 16; ++i)
        if (m[i] != identity.m[i]) return false;
    return true;
}

Vector3 Matrix4x4::MultiplyPoint(Vector3 p) const {
    Vector3 r = MultiplyPoint3x4(p);
    // For an affine matrix the bottom row is 0, 0, 0, 1 and w is 1, so the divide changes nothing;
    // it matters for projections.
    float w = m[3] * p.x + m[7] * p.y + m[11] * p.z + m[15];
    return w != 0.0f ? r / w : r;
}

Vector3 Matrix4x4::MultiplyPoint3x4(Vector3 p) const {
    return MultiplyVector(p) + GetPosition();
}

// Leaves out the translation column, which suits directions and offsets: moving an object does not
// change them.
Vector3 Matrix4x4::MultiplyVector(Vector3 v) const {
    return {m[0] * v.x + m[4] * v.y + m[8] * v.z, m[1] * v.x + m[5] * v.y + m[9] * v.z,
            m[2] * v.x + m[6] * v.y + m[10] * v.z};
}

Vector4 Matrix4x4::GetColumn(int index) const {
    if (!ValidIndex(index, 4, "Matrix4x4 column")) return Vector4::zero;
    return {m[index * 4], m[index * 4 + 1], m[index * 4 + 2], m[index * 4 + 3]};
}

void Matrix4x4::SetColumn(int index, Vector4 column) {
    if (!ValidIndex(index, 4, "Matrix4x4 column")) return;
    for (int row = 0; row < 4; ++row) m[index * 4 + row] = column[row];
}

Vector4 Matrix4x4::GetRow(int index) const {
    if (!ValidIndex(index, 4, "Matrix4x4 row")) return Vector4::zero;
    // A row is spread through the array with a stride of 4, unlike a column, which is contiguous.
    return {m[index], m[4 + index], m[8 + index], m[12 + index]};
}

void Matrix4x4::SetRow(int index, Vector4 row) {
    if (!ValidIndex(index, 4, "Matrix4x4 row")) return;
    for (int col = 0; col < 4; ++col) m[col * 4 + index] = row[col];
}

Quaternion Matrix4x4::rotation() const {
    Vector3 scale = lossyScale();
    // A flattened axis has no direction left to recover, and dividing by its zero length would
    // give NaN.
    if (scale.x == 0.0f || scale.y == 0.0f || scale.z == 0.0f) return Quaternion::identity;
    // A negative scale.x turns the mirrored x column back, so the basis passed on is a proper
    // rotation.
    return Quaternion::FromBasis(Column3(*this, 0) / scale.x, Column3(*this, 1) / scale.y,
                                 Column3(*this, 2) / scale.z);
}

Vector3 Matrix4x4::lossyScale() const {
    Vector3 s(Column3(*this, 0).magnitude(), Column3(*this, 1).magnitude(), Column3(*this, 2).magnitude());
    // A mirrored basis keeps a proper rotation by putting the reflection on x.
    Vector3 x = Column3(*this, 0), y = Column3(*this, 1), z = Column3(*this, 2);
    // The triple product has the sign of the upper 3x3 determinant. Which axis was mirrored cannot
    // be recovered: a scale of (1, -1, 1) reads back as (-1, 1, 1), and rotation() makes up the
    // difference with a half turn about z.
    if (Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f) s.x = -s.x;
    return s;
}

// The product applies b first, then a. Float addition is not associative, so changing the order of
// the k loop can change the last bits of the result.
Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b) {
    Matrix4x4 r;
    for (int col = 0; col < 4; ++col)
        for (int row = 0; row < 4; ++row) {
            float sum = 0.0f;
            for (int k = 0; k < 4; ++k) sum += a.m[k * 4 + row] * b.m[col * 4 + k];
            r.m[col * 4 + row] = sum;
        }
    return r;
}

// Keeps w as computed; a caller projecting a point this way has to divide by it.
Vector4 operator*(const Matrix4x4& a, Vector4 v) {
    return {a.m[0] * v.x + a.m[4] * v.y + a.m[8] * v.z + a.m[12] * v.w,
            a.m[1] * v.x + a.m[5] * v.y + a.m[9] * v.z + a.m[13] * v.w,
            a.m[2] * v.x + a.m[6] * v.y + a.m[10] * v.z + a.m[14] * v.w,
            a.m[3] * v.x + a.m[7] * v.y + a.m[11] * v.z + a.m[15] * v.w};
}

bool operator==(const Matrix4x4& a, const Matrix4x4& b) {
    for (int col = 0; col < 4; ++col)
        if (a.GetColumn(col) != b.GetColumn(col)) return false;
    return true;
}

}  // namespace engine
