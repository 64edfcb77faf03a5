/*
 * Converts between float and 8-bit colours, blends 8-bit ones and gives indexed channel access.
 * Float values are clamped on their way to bytes, so channels outside 0..1 saturate instead of
 * wrapping.
 */
#include "engine/math/color.h"

#include <cmath>

namespace engine {

namespace {

std::uint8_t ToByte(float c) {
    return static_cast<std::uint8_t>(Mathf::RoundToInt(Mathf::Clamp01(c) * 255.0f));
}

std::uint8_t LerpByte(std::uint8_t a, std::uint8_t b, float t) {
    // Truncation, not rounding; the clamp only guards unclamped t from wrapping the byte.
    float v = static_cast<float>(a) + static_cast<float>(b - a) * t;
    // b - a is computed as int, so falling channels work: 200 to 100 at 0.5 gives 150. From 100 to
    // 200 at t = 2, 300 becomes 255.
    return static_cast<std::uint8_t>(Mathf::Clamp(Mathf::FloatToIntClamped(v), 0, 255));
}

}  // namespace

Color32 Color32::Lerp(Color32 a, Color32 b, float t) {
    return LerpUnclamped(a, b, Mathf::Clamp01(t));
}

Color32 Color32::LerpUnclamped(Color32 a, Color32 b, float t) {
    return {LerpByte(a.r, b.r, t), LerpByte(a.g, b.g, t), LerpByte(a.b, b.b, t), LerpByte(a.a, b.a, t)};
}

Color::Color(Color32 c) : r(c.r / 255.0f), g(c.g / 255.0f), b(c.b / 255.0f), a(c.a / 255.0f) {}

Color::operator Color32() const {
    return {ToByte(r), ToByte(g), ToByte(b), ToByte(a)};
}

float& Color::operator[](int index) {
    switch (index) {
        case 0:
            return r;
        case 1:
            return g;
        case 2:
            return b;
        case 3:
            return a;
        default:
            return detail::MathIndexOutOfRange("Color", index);
    }
}

float Color::operator[](int index) const {
    // The cast only reuses the channel switch; the result is read and returned by value.
    return const_cast<Color&>(*this)[index];
}

}  // namespace engine
