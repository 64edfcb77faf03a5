#pragma once
// Scalar maths in 32-bit float with the exact rounding rules the game's frame counts depend on.
// Transcendentals are evaluated in double and rounded once, so results match on every machine.

#include <cstdint>
#include <limits>
#include <string_view>

namespace engine {

struct Mathf {
    static constexpr float PI = 3.1415927f;
    static constexpr float Deg2Rad = 0.017453292f;
    static constexpr float Rad2Deg = 57.29578f;
    /// Smallest positive (denormal) float, not FLT_EPSILON.
    static constexpr float Epsilon = 1.401298e-45f;
    static constexpr float MaxValue = 3.4028235e38f;
    static constexpr float MinValue = -3.4028235e38f;
    static constexpr float Infinity = std::numeric_limits<float>::infinity();
    static constexpr float NegativeInfinity = -std::numeric_limits<float>::infinity();

    static float Sin(float f);
    static float Cos(float f);
    static float Tan(float f);
    static float Asin(float f);
    static float Acos(float f);
    static float Atan(float f);
    static float Atan2(float y, float x);
    static float Sqrt(float f);
    static float Pow(float f, float p);
    static float Exp(float f);
    /// Natural logarithm.
    static float Log(float f);
    static float Log(float f, float base);
    static float Log10(float f);

    static constexpr float Abs(float f) { return f < 0.0f ? -f : (f == 0.0f ? 0.0f : f); }
    static constexpr int Abs(int v) { return v < 0 ? -v : v; }
    static constexpr float Min(float a, float b) { return a < b ? a : b; }
    static constexpr float Max(float a, float b) { return a > b ? a : b; }
    static constexpr int Min(int a, int b) { return a < b ? a : b; }
    static constexpr int Max(int a, int b) { return a > b ? a : b; }

    static float Floor(float f);
    static float Ceil(float f);
    /// Halves go to the even neighbour: 0.5 -> 0, 1.5 -> 2, 2.5 -> 2.
    static float Round(float f);
    static int FloorToInt(float f);
    static int CeilToInt(float f);
    /// Halves go to the even neighbour; out of range clamps like FloatToIntClamped.
    static int RoundToInt(float f);
    /// The float-to-int cast: truncates toward zero, clamps out-of-range values, NaN gives 0.
    static int FloatToIntClamped(float f);

    /// +1 for zero and positive values, -1 for negative ones.
    static constexpr float Sign(float f) { return f >= 0.0f ? 1.0f : -1.0f; }
    static constexpr float Clamp(float v, float min, float max) {
        return v < min ? min : (v > max ? max : v);
    }
    static constexpr int Clamp(int v, int min, int max) { return v < min ? min : (v > max ? max : v); }
    static constexpr float Clamp01(float v) { return v < 0.0f ? 0.0f : (v > 1.0f ? 1.0f : v); }

    /// t is clamped to [0, 1].
    static constexpr float Lerp(float a, float b, float t) { return a + (b - a) * Clamp01(t); }
    static constexpr float LerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
    /// Clamped to [0, 1]; 0 when a == b.
    static constexpr float InverseLerp(float a, float b, float v) {
        return a != b ? Clamp01((v - a) / (b - a)) : 0.0f;
    }
    static float SmoothStep(float from, float to, float t);
    /// Lands on target once the remaining distance is at most maxDelta.
    static float MoveTowards(float current, float target, float maxDelta);
    /// Shortest signed difference in degrees, in (-180, 180].
    static float DeltaAngle(float current, float target);
    static float LerpAngle(float a, float b, float t);
    static float MoveTowardsAngle(float current, float target, float maxDelta);
    /// t wrapped into [0, length]; 0 when length is 0.
    static float Repeat(float t, float length);
    static float PingPong(float t, float length);
    /// |b - a| < max(1e-6 * max(|a|, |b|), 8 * Epsilon).
    static bool Approximately(float a, float b);
    /// Remainder with the dividend's sign (C fmod).
    static float Fmod(float x, float y);

    /// 2-D gradient noise, deterministic, within [0, 1] (about 0.5 on integer lattice points).
    static float PerlinNoise(float x, float y);
    /// FNV-1a over the bytes; stable across runs, builds and machines.
    static std::uint32_t StableHash32(std::string_view text);
};

namespace detail {
/// Logs an out-of-range component index and returns a scratch float, so a bad index never writes past a
/// value.
float& MathIndexOutOfRange(const char* typeName, int index);
}  // namespace detail

}  // namespace engine
