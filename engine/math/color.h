/*
 * Defines two colour types that convert into each other implicitly: a float one for arithmetic and
 * a byte one with exact equality. Float arithmetic does not clamp, so intermediate values may
 * leave 0..1 until the conversion to Color32 limits them. The operators treat alpha like the other
 * channels.
 */
#pragma once
// Float RGBA colour (unclamped) and its 8-bit form.

#include <cstdint>

#include "engine/math/mathf.h"
#include "engine/math/vector4.h"

namespace engine {

struct Color;

/// 8-bit RGBA. Converts to Color as c / 255.
struct Color32 {
    std::uint8_t r = 0;
    std::uint8_t g = 0;
    std::uint8_t b = 0;
    // A default Color32 is fully transparent, whereas a default Color is opaque black.
    std::uint8_t a = 0;

    constexpr Color32() = default;
    constexpr Color32(std::uint8_t r_, std::uint8_t g_, std::uint8_t b_, std::uint8_t a_)
        : r(r_), g(g_), b(b_), a(a_) {}

    /// Each channel truncates a + (b - a) * t; t is clamped to [0, 1].
    static Color32 Lerp(Color32 a, Color32 b, float t);
    // A t outside [0, 1] extrapolates, and each channel is then limited to 0..255.
    static Color32 LerpUnclamped(Color32 a, Color32 b, float t);

    // Exact comparison of bytes, unlike the approximate one for Color.
    friend constexpr bool operator==(Color32 p, Color32 q) {
        return p.r == q.r && p.g == q.g && p.b == q.b && p.a == q.a;
    }
    friend constexpr bool operator!=(Color32 p, Color32 q) { return !(p == q); }
};

struct Color {
    float r = 0.0f;
    float g = 0.0f;
    float b = 0.0f;
    float a = 1.0f;

    constexpr Color() = default;
    constexpr Color(float r_, float g_, float b_, float a_ = 1.0f) : r(r_), g(g_), b(b_), a(a_) {}
    /// c / 255 per channel.
    Color(Color32 c);
    /// round-half-even(clamp01(c) * 255) per channel: 0.5 gives 128.
    operator Color32() const;
    constexpr explicit Color(Vector4 v) : r(v.x), g(v.y), b(v.z), a(v.w) {}
    constexpr explicit operator Vector4() const { return {r, g, b, a}; }

    // Only declared here because Color is still incomplete inside its own body; the constexpr
    // definitions follow the struct.
    static const Color white;
    static const Color black;
    static const Color red;
    static const Color green;
    static const Color blue;
    static const Color clear;
    static const Color yellow;
    static const Color cyan;
    static const Color magenta;
    static const Color gray;
    static const Color grey;

    /// Index 0..3 is r, g, b, a; any other index logs an error.
    float& operator[](int index);
    float operator[](int index) const;

    /// The same colour with another alpha.
    constexpr Color WithAlpha(float alpha) const { return {r, g, b, alpha}; }
    // The weights sum to 1, so equal channels keep their value, apart from rounding. Alpha plays
    // no part.
    constexpr float grayscale() const { return 0.299f * r + 0.587f * g + 0.114f * b; }
    // Ignores alpha and can exceed 1, as channels are not clamped.
    constexpr float maxColorComponent() const { return Mathf::Max(Mathf::Max(r, g), b); }

    /// t is clamped to [0, 1].
    static constexpr Color Lerp(Color a, Color b, float t) { return LerpUnclamped(a, b, Mathf::Clamp01(t)); }
    // Extrapolates outside [0, 1]: from 0.2 to 0.5 at t = 2 a channel becomes about 0.8.
    static constexpr Color LerpUnclamped(Color a, Color b, float t) {
        return {a.r + (b.r - a.r) * t, a.g + (b.g - a.g) * t, a.b + (b.b - a.b) * t, a.a + (b.a - a.a) * t};
    }

    // Alpha is added too, so two opaque colours sum to an alpha of 2.
    friend constexpr Color operator+(Color p, Color q) {
        return {p.r + q.r, p.g + q.g, p.b + q.b, p.a + q.a};
    }
    friend constexpr Color operator-(Color p, Color q) {
        return {p.r - q.r, p.g - q.g, p.b - q.b, p.a - q.a};
    }
    /// Channel-wise product (tinting).
    friend constexpr Color operator*(Color p, Color q) {
        return {p.r * q.r, p.g * q.g, p.b * q.b, p.a * q.a};
    }
    // Scales alpha as well; follow with WithAlpha to keep the original opacity.
    friend constexpr Color operator*(Color p, float d) { return {p.r * d, p.g * d, p.b * d, p.a * d}; }
    friend constexpr Color operator*(float d, Color p) { return {p.r * d, p.g * d, p.b * d, p.a * d}; }
    // There is no test for zero: with IEEE floats, d = 0 gives infinities or NaN.
    friend constexpr Color operator/(Color p, float d) { return {p.r / d, p.g / d, p.b / d, p.a / d}; }
    /// Approximate, as for Vector4.
    friend constexpr bool operator==(Color p, Color q) { return Vector4(p) == Vector4(q); }
    friend constexpr bool operator!=(Color p, Color q) { return !(p == q); }
};

inline constexpr Color Color::white{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::black{0.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::red{1.0f, 0.0f, 0.0f, 1.0f};
inline constexpr Color Color::green{0.0f, 1.0f, 0.0f, 1.0f};
inline constexpr Color Color::blue{0.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::clear{0.0f, 0.0f, 0.0f, 0.0f};
// Green is 235 / 255 and blue 4 / 255, so this converts to the bytes 255, 235, 4, 255 rather than
// pure red plus green.
inline constexpr Color Color::yellow{1.0f, 0.92156863f, 0.015686275f, 1.0f};
inline constexpr Color Color::cyan{0.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color Color::magenta{1.0f, 0.0f, 1.0f, 1.0f};
inline constexpr Color Color::gray{0.5f, 0.5f, 0.5f, 1.0f};
inline constexpr Color Color::grey{0.5f, 0.5f, 0.5f, 1.0f};

}  // namespace engine
