#pragma once
// 4x4 float matrix, column-major: element [row, col] is m[col * 4 + row]. Points are columns (M * v).
// Projections follow clip depth -1..1.

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/math/vector4.h"

namespace engine {

struct Matrix4x4 {
    float m[16] = {};

    static const Matrix4x4 identity;
    static const Matrix4x4 zero;

    /// Element [row, col]; an index outside 0..3 logs an error.
    float& operator()(int row, int col);
    float operator()(int row, int col) const;
    /// Storage index col * 4 + row; outside 0..15 logs an error.
    float& operator[](int index);
    float operator[](int index) const;

    static Matrix4x4 TRS(Vector3 position, Quaternion rotation, Vector3 scale);
    static Matrix4x4 Translate(Vector3 position);
    static Matrix4x4 Rotate(Quaternion rotation);
    static Matrix4x4 Scale(Vector3 scale);
    /// Zero-sized volumes log an error and give identity.
    static Matrix4x4 Ortho(float left, float right, float bottom, float top, float zNear, float zFar);
    /// Vertical field of view in degrees; degenerate parameters log an error and give identity.
    static Matrix4x4 Perspective(float fovDegrees, float aspect, float zNear, float zFar);
    /// A singular matrix gives zero (a zero-scale transform is a legal state, so this is not logged).
    static Matrix4x4 Inverse(const Matrix4x4& a);
    static Matrix4x4 Transpose(const Matrix4x4& a);
    /// Element-wise; t is clamped to [0, 1].
    static Matrix4x4 Lerp(const Matrix4x4& a, const Matrix4x4& b, float t);

    Matrix4x4 inverse() const { return Inverse(*this); }
    Matrix4x4 transpose() const { return Transpose(*this); }
    float determinant() const;
    bool isIdentity() const;

    /// Full transform with the perspective divide (skipped when w is 0).
    Vector3 MultiplyPoint(Vector3 p) const;
    /// Affine transform, ignoring the bottom row.
    Vector3 MultiplyPoint3x4(Vector3 p) const;
    /// Upper 3x3 only.
    Vector3 MultiplyVector(Vector3 v) const;

    /// Bad indices log an error; getters then give zero and setters do nothing.
    Vector4 GetColumn(int index) const;
    void SetColumn(int index, Vector4 column);
    Vector4 GetRow(int index) const;
    void SetRow(int index, Vector4 row);
    Vector3 GetPosition() const { return {m[12], m[13], m[14]}; }
    /// Rotation of the upper 3x3 after dividing out each column's length (meant for TRS matrices).
    Quaternion rotation() const;
    /// Column lengths of the upper 3x3; x is negated when the matrix mirrors.
    Vector3 lossyScale() const;

    friend Matrix4x4 operator*(const Matrix4x4& a, const Matrix4x4& b);
    friend Vector4 operator*(const Matrix4x4& a, Vector4 v);
    friend bool operator==(const Matrix4x4& a, const Matrix4x4& b);
    friend bool operator!=(const Matrix4x4& a, const Matrix4x4& b) { return !(a == b); }
};

inline constexpr Matrix4x4 Matrix4x4::identity{{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};
inline constexpr Matrix4x4 Matrix4x4::zero{};

}  // namespace engine
