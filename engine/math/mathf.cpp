/*
 * Provides scalar maths for the engine: library functions evaluated in double and narrowed to
 * float, rounding, range and angle wrapping, a fixed noise field and a string hash. The
 * conversions to int end in FloatToIntClamped, and the angle helpers rest on DeltaAngle, which in
 * turn rests on Repeat. PerlinNoise reads a table built on first use and constant afterwards.
 * MathIndexOutOfRange gives component accessors a reference to return when an index is invalid.
 */
#include "engine/math/mathf.h"

#include <array>
#include <cmath>
#include <string>

#include "engine/core/log.h"

namespace engine {

namespace {

/// Factor on the larger magnitude in Approximately.
constexpr float kApproxRelative = 1e-6f;
/// Floor of the Approximately tolerance, for values near zero.
constexpr float kApproxAbsolute = Mathf::Epsilon * 8.0f;
/// 2^31 as a float: the first value past int's range.
constexpr float kIntRangeEnd = 2147483648.0f;

float RoundHalfEven(float f) {
    // nearbyint follows the default rounding mode, which is round-to-nearest-even.
    return std::nearbyint(f);
}

// Permutation of 0..255 shuffled once from a fixed seed, so the noise field never changes.
std::array<std::uint8_t, 512> MakePermutation() {
    std::array<std::uint8_t, 256> p{};
    for (int i = 0; i < 256; ++i) p[i] = static_cast<std::uint8_t>(i);
    std::uint32_t s = 0x9E3779B9u;
    // Swaps each entry with one at or below it, so the table stays a permutation. The low bits of
    // such a generator repeat quickly, hence the shift by 8. Changing the seed, the constants or
    // the loop order changes all noise output.
    for (int i = 255; i > 0; --i) {
        s = s * 1664525u + 1013904223u;
        int j = static_cast<int>((s >> 8) % static_cast<std::uint32_t>(i + 1));
        std::swap(p[i], p[j]);
    }
    // Two copies in a row let PerlinNoise index up to 255 + 255 + 1 = 511 without wrapping.
    std::array<std::uint8_t, 512> doubled{};
    for (int i = 0; i < 512; ++i) doubled[i] = p[i & 255];
    return doubled;
}

const std::array<std::uint8_t, 512>& Permutation() {
    // A local static is initialised once, on the first call, even when several threads arrive
    // together.
    static const std::array<std::uint8_t, 512> table = MakePermutation();
    return table;
}

// Maps 0, 0.5 and 1 to themselves with zero slope at both ends, so neighbouring noise cells join
// smoothly.
double Fade(double t) {
    return t * t * t * (t * (t * 6.0 - 15.0) + 10.0);
}

double Gradient(int hash, double x, double y) {
    // The low three bits pick one of eight directions, four diagonal and four along the axes.
    switch (hash & 7) {
        case 0:
            return x + y;
        case 1:
            return -x + y;
        case 2:
            return x - y;
        case 3:
            return -x - y;
        case 4:
            return x;
        case 5:
            return -x;
        case 6:
            return y;
        default:
            return -y;
    }
}

}  // namespace

float Mathf::Sin(float f) {
    return static_cast<float>(std::sin(static_cast<double>(f)));
}
float Mathf::Cos(float f) {
    return static_cast<float>(std::cos(static_cast<double>(f)));
}
float Mathf::Tan(float f) {
    return static_cast<float>(std::tan(static_cast<double>(f)));
}
float Mathf::Asin(float f) {
    return static_cast<float>(std::asin(static_cast<double>(f)));
}
float Mathf::Acos(float f) {
    return static_cast<float>(std::acos(static_cast<double>(f)));
}
float Mathf::Atan(float f) {
    return static_cast<float>(std::atan(static_cast<double>(f)));
}
float Mathf::Atan2(float y, float x) {
    return static_cast<float>(std::atan2(static_cast<double>(y), static_cast<double>(x)));
}
float Mathf::Sqrt(float f) {
    return static_cast<float>(std::sqrt(static_cast<double>(f)));
}
float Mathf::Pow(float f, float p) {
    return static_cast<float>(std::pow(static_cast<double>(f), static_cast<double>(p)));
}
float Mathf::Exp(float f) {
    return static_cast<float>(std::exp(static_cast<double>(f)));
}
float Mathf::Log(float f) {
    return static_cast<float>(std::log(static_cast<double>(f)));
}
float Mathf::Log(float f, float base) {
    // Change of base: Log(8, 2) is ln 8 / ln 2 = 3. A base of 1 makes the divisor zero.
    return static_cast<float>(std::log(static_cast<double>(f)) / std::log(static_cast<double>(base)));
}
float Mathf::Log10(float f) {
    return static_cast<float>(std::log10(static_cast<double>(f)));
}

float Mathf::Floor(float f) {
    return std::floor(f);
}
float Mathf::Ceil(float f) {
    return std::ceil(f);
}
float Mathf::Round(float f) {
    // Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4.
    return RoundHalfEven(f);
}
int Mathf::FloorToInt(float f) {
    return FloatToIntClamped(std::floor(f));
}
int Mathf::CeilToInt(float f) {
    return FloatToIntClamped(std::ceil(f));
}
int Mathf::RoundToInt(float f) {
    return FloatToIntClamped(RoundHalfEven(f));
}

int Mathf::FloatToIntClamped(float f) {
    // Casting NaN or an out-of-range float to int is undefined behaviour, so these cases are
    // settled before the cast. -2^31 itself fits in an int, hence the strict comparison at the
    // lower end.
    if (std::isnan(f)) return 0;
    if (f >= kIntRangeEnd) return std::numeric_limits<int>::max();
    if (f < -kIntRangeEnd) return std::numeric_limits<int>::min();
    return static_cast<int>(f);
}

float Mathf::SmoothStep(float from, float to, float t) {
    t = Clamp01(t);
    // At t = 0.25 the weight is -0.03125 + 0.1875 = 0.15625.
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float Mathf::MoveTowards(float current, float target, float maxDelta) {
    // Returning target itself prevents overshoot and lands on it exactly. A negative maxDelta
    // never gets here and moves away from the target.
    if (Abs(target - current) <= maxDelta) return target;
    return current + Sign(target - current) * maxDelta;
}

float Mathf::DeltaAngle(float current, float target) {
    // The shortest signed turn, in (-180, 180]: from 350 to 10, -340 wraps to 20; from 10 to 350,
    // 340 becomes -20.
    float delta = Repeat(target - current, 360.0f);
    if (delta > 180.0f) delta -= 360.0f;
    return delta;
}

float Mathf::LerpAngle(float a, float b, float t) {
    // The result is not wrapped: halfway from 350 to 10 is 360.
    return a + DeltaAngle(a, b) * Clamp01(t);
}

float Mathf::MoveTowardsAngle(float current, float target, float maxDelta) {
    float delta = DeltaAngle(current, target);
    if (-maxDelta < delta && delta < maxDelta) return target;
    // Aims at current + delta rather than target, so the step takes the short way round and may
    // leave 0..360.
    return MoveTowards(current, current + delta, maxDelta);
}

float Mathf::Repeat(float t, float length) {
    if (length == 0.0f) return 0.0f;
    // floor makes negative input wrap upwards: -30 with length 360 gives 330. The clamp catches
    // rounding that would fall just outside the range.
    return Clamp(t - std::floor(t / length) * length, 0.0f, length);
}

float Mathf::PingPong(float t, float length) {
    t = Repeat(t, length * 2.0f);
    // A triangle wave: for t = 3 and length 2 the result is 2 - |3 - 2| = 1.
    return length - Abs(t - length);
}

bool Mathf::Approximately(float a, float b) {
    // With both values zero the relative part is zero, so the strict comparison depends on the
    // absolute floor.
    return Abs(b - a) < Max(kApproxRelative * Max(Abs(a), Abs(b)), kApproxAbsolute);
}

float Mathf::Fmod(float x, float y) {
    // Keeps the sign of x, unlike Repeat: -30 by 360 stays -30.
    return std::fmod(x, y);
}

float Mathf::PerlinNoise(float xf, float yf) {
    if (!std::isfinite(xf) || !std::isfinite(yf)) return 0.5f;
    const auto& perm = Permutation();
    double x = xf;
    double y = yf;
    double fx = std::floor(x);
    double fy = std::floor(y);
    // The lattice repeats every 256 cells; wrapping first keeps huge inputs from overflowing the cast.
    int xi = static_cast<int>(fx - 256.0 * std::floor(fx / 256.0)) & 255;
    // Negative cells wrap as well: -1 becomes 255.
    int yi = static_cast<int>(fy - 256.0 * std::floor(fy / 256.0)) & 255;
    x -= fx;
    y -= fy;
    double u = Fade(x);
    double v = Fade(y);
    // Hashes the four cell corners. Adjacent cells get the same hash for a shared corner, which
    // keeps the field continuous.
    int aa = perm[perm[xi] + yi];
    int ab = perm[perm[xi] + yi + 1];
    int ba = perm[perm[xi + 1] + yi];
    int bb = perm[perm[xi + 1] + yi + 1];
    double x1 = Gradient(aa, x, y) + u * (Gradient(ba, x - 1.0, y) - Gradient(aa, x, y));
    double x2 = Gradient(ab, x, y - 1.0) + u * (Gradient(bb, x - 1.0, y - 1.0) - Gradient(ab, x, y - 1.0));
    double n = x1 + v * (x2 - x1);
    // Moves the signed noise to around 0.5. At whole-number coordinates the offsets and weights
    // are zero, so the result there is 0.5.
    return Clamp01(static_cast<float>(0.5 + 0.5 * n));
}

std::uint32_t Mathf::StableHash32(std::string_view text) {
    constexpr std::uint32_t kOffsetBasis = 2166136261u;
    constexpr std::uint32_t kPrime = 16777619u;
    std::uint32_t hash = kOffsetBasis;
    // This is 32-bit FNV-1a: xor first, then multiply modulo 2^32. Reading bytes as unsigned keeps
    // values above 127 from being sign-extended, so the hash does not depend on whether char is
    // signed.
    for (unsigned char c : text) {
        hash ^= c;
        hash *= kPrime;
    }
    return hash;
}

namespace detail {

float& MathIndexOutOfRange(const char* typeName, int index) {
    Log::Error(std::string(typeName) + ": component index " + std::to_string(index) + " is out of range");
    // Each thread writes its own scratch value; reset so a read after a bad write still gives 0.
    thread_local float scratch = 0.0f;
    scratch = 0.0f;
    // The reference stays valid for the thread's lifetime, but the next bad index on that thread
    // resets and shares the same variable.
    return scratch;
}

}  // namespace detail

}  // namespace engine
