// Scalar maths: the float rules frame counts and saved values depend on.

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/math/mathf.h"
#include "engine/math/vector3.h"
#include "testkit/log_capture.h"

using namespace engine;

// Pins the scalar helpers to exact float results, from rounding and int conversion to wrapping,
// interpolation, noise and hashing. Most checks use plain equality without a tolerance, so a
// change in the order or precision of a calculation can fail them. Tables list inputs beside
// results, with the edge cases next to ordinary ones. The last test turns to vector indexing,
// where bad input is logged instead of stopping the program.
TEST(Mathf, ConstantsAreTheFloatValues) {
    EXPECT_EQ(Mathf::Epsilon, std::numeric_limits<float>::denorm_min());
    EXPECT_EQ(Mathf::MaxValue, std::numeric_limits<float>::max());
    EXPECT_EQ(Mathf::PI, static_cast<float>(3.14159265358979323846));
    EXPECT_EQ(Mathf::Deg2Rad, Mathf::PI / 180.0f);
}

TEST(Mathf, FloatSumsKeepTheirRoundingError) {
    // Frame counters advance by summed float steps; these are the totals they see.
    float tenths = 0.0f;
    // 0.1f is not exact, and ten additions end one float step above 1. Multiplying or summing in
    // double would give another total.
    for (int i = 0; i < 10; ++i) tenths += 0.1f;
    EXPECT_EQ(tenths, 1.0000001f);
    float frames = 0.0f;
    for (int i = 0; i < 36; ++i) frames += 1.0f / 60.0f;
    EXPECT_EQ(frames, 0.6000001f);
    EXPECT_GT(1.0f / 120.0f, 0.008333333f);
}

TEST(Mathf, TrigIsEvaluatedInDoubleAndRoundedOnce) {
    // The float PI is slightly off the true value, so its sine is tiny but not zero, and shows
    // clearly where precision was lost.
    EXPECT_EQ(Mathf::Sin(Mathf::PI), static_cast<float>(std::sin(static_cast<double>(Mathf::PI))));
    EXPECT_EQ(Mathf::Acos(0.3f), static_cast<float>(std::acos(static_cast<double>(0.3f))));
    EXPECT_EQ(Mathf::Atan2(1.0f, -1.0f), static_cast<float>(std::atan2(1.0, -1.0)));
}

TEST(Mathf, RoundsHalvesToEven) {
    struct Case {
        float in;
        float rounded;
        int asInt;
    };
    // Exact halves go to the even neighbour: 0.5 to 0, 1.5 to 2, 2.5 to 2. The last two rows lie
    // just beside a half and round normally. -0.0f equals 0.0f here, so the sign of zero is not
    // checked.
    const Case cases[] = {{0.5f, 0.0f, 0},    {1.5f, 2.0f, 2},       {2.5f, 2.0f, 2},
                          {3.5f, 4.0f, 4},    {-0.5f, -0.0f, 0},     {-1.5f, -2.0f, -2},
                          {-2.5f, -2.0f, -2}, {2.4999998f, 2.0f, 2}, {2.5000002f, 3.0f, 3}};
    for (const Case& c : cases) {
        EXPECT_EQ(Mathf::Round(c.in), c.rounded) << c.in;
        EXPECT_EQ(Mathf::RoundToInt(c.in), c.asInt) << c.in;
    }
}

TEST(Mathf, FloatToIntTruncatesAndClamps) {
    constexpr int kMax = std::numeric_limits<int>::max();
    constexpr int kMin = std::numeric_limits<int>::min();
    struct Case {
        float in;
        int out;
    };
    // 2147483520 is the largest float below 2^31 and still converts exactly; the next float, 2^31
    // itself, is one more than int can hold and clamps. A plain C++ cast is undefined for such
    // values and for NaN, which gives 0 here.
    const Case cases[] = {{1.9f, 1},
                          {-1.9f, -1},
                          {-0.5f, 0},
                          {2147483520.0f, 2147483520},
                          {2147483648.0f, kMax},
                          {-2147483648.0f, kMin},
                          {3e9f, kMax},
                          {-3e9f, kMin},
                          {Mathf::Infinity, kMax},
                          {Mathf::NegativeInfinity, kMin},
                          {std::numeric_limits<float>::quiet_NaN(), 0}};
    for (const Case& c : cases) EXPECT_EQ(Mathf::FloatToIntClamped(c.in), c.out) << c.in;
    // The fraction is resolved before the conversion: truncating alone would give -1 for both this
    // and the next line.
    EXPECT_EQ(Mathf::FloorToInt(-1.5f), -2);
    EXPECT_EQ(Mathf::CeilToInt(-1.5f), -1);
    EXPECT_EQ(Mathf::FloorToInt(1e20f), kMax);
}

TEST(Mathf, ApproximatelyScalesWithMagnitude) {
    struct Case {
        float a;
        float b;
        bool same;
    };
    // The slack grows with the larger value: at 1e6 a gap of 0.5 passes and 2 fails, while at 1 a
    // gap of 0.00001 already fails.
    const Case cases[] = {
        {0.0f, 0.0f, true},         {0.0f, 1e-44f, true},  // within 8 denormal steps
        {0.0f, 1e-7f, false},                              // zero has no relative slack
        {1.0f, 1.0000001f, true},   {1.0f, 1.00001f, false},     {1e6f, 1e6f + 0.5f, true},
        {1e6f, 1e6f + 2.0f, false}, {-1e6f, -1e6f - 0.5f, true},
    };
    for (const Case& c : cases) EXPECT_EQ(Mathf::Approximately(c.a, c.b), c.same) << c.a << " vs " << c.b;
}

TEST(Mathf, WrappingAndRemainders) {
    EXPECT_EQ(Mathf::Fmod(-5.5f, 2.0f), -1.5f);  // dividend's sign
    EXPECT_EQ(Mathf::Fmod(5.5f, -2.0f), 1.5f);
    // Unlike Fmod, which would give -1, Repeat brings negative input into the range from 0 up to
    // the length.
    EXPECT_EQ(Mathf::Repeat(-1.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::Repeat(7.0f, 3.0f), 1.0f);
    // A zero length gives 0, where a plain division would produce NaN.
    EXPECT_EQ(Mathf::Repeat(5.0f, 0.0f), 0.0f);
    // The full period is twice the length: 4 is on the way back, so 6 - 4 = 2, and 7 has started
    // again at 1.
    EXPECT_EQ(Mathf::PingPong(4.0f, 3.0f), 2.0f);
    EXPECT_EQ(Mathf::PingPong(7.0f, 3.0f), 1.0f);
}

TEST(Mathf, AnglesTakeTheShortWay) {
    EXPECT_EQ(Mathf::DeltaAngle(350.0f, 10.0f), 20.0f);
    EXPECT_EQ(Mathf::DeltaAngle(10.0f, 350.0f), -20.0f);
    // 540 wraps to 180; an exact half turn comes out positive.
    EXPECT_EQ(Mathf::DeltaAngle(0.0f, 540.0f), 180.0f);
    // The result is not wrapped: 350 plus half of the 20 degree difference is 360, not 0.
    EXPECT_EQ(Mathf::LerpAngle(350.0f, 10.0f, 0.5f), 360.0f);
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
    // The step exceeds the 20 degrees left, so the target itself is returned, not 370.
    EXPECT_EQ(Mathf::MoveTowardsAngle(350.0f, 10.0f, 30.0f), 10.0f);
}

TEST(Mathf, InterpolationClampsAndGuards) {
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, 1.5f), 4.0f);
    EXPECT_EQ(Mathf::Lerp(2.0f, 4.0f, -1.0f), 2.0f);
    EXPECT_EQ(Mathf::LerpUnclamped(2.0f, 4.0f, 1.5f), 5.0f);
    // Equal bounds would mean dividing by zero; the answer is 0 whatever the value.
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 2.0f, 5.0f), 0.0f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 3.0f), 0.5f);
    EXPECT_EQ(Mathf::InverseLerp(2.0f, 4.0f, 9.0f), 1.0f);
    // 3 * 0.0625 - 2 * 0.015625 = 0.15625.
    EXPECT_EQ(Mathf::SmoothStep(0.0f, 1.0f, 0.25f), 0.15625f);
    EXPECT_EQ(Mathf::MoveTowards(0.0f, 1.0f, 1.0f), 1.0f);  // lands when remaining == step
    EXPECT_EQ(Mathf::MoveTowards(0.0f, -3.0f, 1.0f), -1.0f);
    EXPECT_EQ(Mathf::Sign(0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-0.0f), 1.0f);
    EXPECT_EQ(Mathf::Sign(-2.0f), -1.0f);
}

TEST(Mathf, PerlinNoiseStaysInRangeAndRepeats) {
    // Both start at the opposite end of the range, so the samples pull them apart to the real
    // minimum and maximum.
    float lo = 1.0f, hi = 0.0f;
    for (int i = 0; i < 64; ++i)
        for (int j = 0; j < 64; ++j) {
            // The offsets make x run from -5 to almost 6, so the samples cross zero and cover
            // negative coordinates.
            float n = Mathf::PerlinNoise(i * 0.173f - 5.0f, j * 0.311f + 100.0f);
            lo = Mathf::Min(lo, n);
            hi = Mathf::Max(hi, n);
        }
    EXPECT_GE(lo, 0.0f);
    EXPECT_LE(hi, 1.0f);
    EXPECT_LT(lo, 0.35f);  // a field, not a constant
    EXPECT_GT(hi, 0.65f);
    EXPECT_EQ(Mathf::PerlinNoise(3.7f, 1.2f), Mathf::PerlinNoise(3.7f, 1.2f));
    // Infinity has no lattice cell, so the middle value is returned.
    EXPECT_EQ(Mathf::PerlinNoise(Mathf::Infinity, 0.0f), 0.5f);
    // Finite but far beyond the range of int, so finding the cell must not overflow.
    float far = Mathf::PerlinNoise(-3e38f, 1e30f);
    EXPECT_GE(far, 0.0f);
    EXPECT_LE(far, 1.0f);
}

TEST(Mathf, StableHashIsFnv1a) {
    // Fixed expected values: the hash must be the same on every run and platform, which std::hash
    // does not promise.
    EXPECT_EQ(Mathf::StableHash32(""), 0x811C9DC5u);
    EXPECT_EQ(Mathf::StableHash32("a"), 0xE40C292Cu);
    EXPECT_EQ(Mathf::StableHash32("foobar"), 0xBF9CF968u);
}

TEST(Mathf, BadComponentIndexIsLoggedAndHarmless) {
    testkit::LogCapture log;
    log.ExpectError("out of range");
    Vector3 v(1.0f, 2.0f, 3.0f);
    // The write must land nowhere in the vector, as the next check shows.
    v[3] = 9.0f;
    EXPECT_EQ(v, Vector3(1.0f, 2.0f, 3.0f));
    // The cast selects the const overload, which reads 0 for a bad index; together with the write
    // above that makes two logged errors.
    EXPECT_EQ(static_cast<const Vector3&>(v)[-1], 0.0f);
    EXPECT_EQ(log.Count(LogLevel::Error, "Vector3"), 2);
}
