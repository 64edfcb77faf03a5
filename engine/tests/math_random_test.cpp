// Random sources: seeded sequences, range ends and the plain generator object.

#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "engine/core/log.h"
#include "engine/math/random.h"
#include "testkit/log_capture.h"

using namespace engine;

namespace {
// The generator behind Random is shared by the whole process. Resetting it before and after each
// test keeps one test's seed and draws from reaching the next.
class RandomGlobal : public ::testing::Test {
  protected:
    void SetUp() override { Random::Reset(); }
    void TearDown() override { Random::Reset(); }
};
}  // namespace

TEST_F(RandomGlobal, IntRangeIsHalfOpen) {
    Random::InitState(42);
    std::set<int> seen;
    for (int i = 0; i < 1000; ++i) {
        EXPECT_EQ(Random::Range(0, 1), 0);
        // With the seed fixed the draws are the same in each run, so the later check that all six
        // values from -3 to 2 turned up cannot fail by chance.
        int v = Random::Range(-3, 3);
        EXPECT_GE(v, -3);
        EXPECT_LT(v, 3);
        seen.insert(v);
    }
    EXPECT_EQ(seen.size(), 6u);
    // An empty range and a reversed one both return the first bound.
    EXPECT_EQ(Random::Range(5, 5), 5);
    EXPECT_EQ(Random::Range(5, 2), 5);
    // The width of this range is 2^32 - 1, which does not fit an int, so the width has to be
    // computed without signed overflow.
    int wide = Random::Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    EXPECT_LT(wide, std::numeric_limits<int>::max());
}

TEST_F(RandomGlobal, SeedsRepeatTheirSequence) {
    Random::InitState(7);
    float a1 = Random::value();
    int a2 = Random::Range(0, 1000);
    // Taken after two draws, so restoring it must replay the third draw even though other seeds
    // were used in between.
    RandomState saved = Random::state();
    float a3 = Random::value();
    Random::InitState(7);
    EXPECT_EQ(Random::value(), a1);
    EXPECT_EQ(Random::Range(0, 1000), a2);
    Random::InitState(8);
    EXPECT_NE(Random::value(), a1);
    Random::SetState(saved);
    EXPECT_EQ(Random::value(), a3);
}

TEST_F(RandomGlobal, FloatRangeCanReturnItsUpperEnd) {
    // This state's next draw is all ones, the top of value()'s range.
    const RandomState top{0, 1, 1, 0xFFFFE000u};
    Random::SetState(top);
    EXPECT_EQ(Random::value(), 1.0f);
    // The draw above advanced the state, so it has to be set again to get the same top value.
    Random::SetState(top);
    // The comparison is exact: a full-scale draw has to give the upper bound itself, not a
    // neighbouring float.
    EXPECT_EQ(Random::Range(0.1f, 0.7f), 0.7f);
    Random::InitState(3);
    for (int i = 0; i < 1000; ++i) {
        float v = Random::Range(-2.0f, 5.0f);
        EXPECT_GE(v, -2.0f);
        EXPECT_LE(v, 5.0f);
    }
}

TEST_F(RandomGlobal, GeometricDrawsStayInShape) {
    Random::InitState(11);
    for (int i = 0; i < 200; ++i) {
        EXPECT_LE(Random::insideUnitCircle().magnitude(), 1.0f + 1e-6f);
        EXPECT_NEAR(Random::onUnitSphere().magnitude(), 1.0f, 1e-5f);
        EXPECT_LE(Random::insideUnitSphere().magnitude(), 1.0f + 1e-6f);
        Quaternion q = Random::rotation();
        EXPECT_NEAR(Quaternion::Dot(q, q), 1.0f, 1e-5f);
    }
}

TEST(RandomSystem, SeededObjectsRepeatAndStayInRange) {
    SystemRandom a(123), b(123);
    // Both objects have to be drawn from in step; an extra draw from one would shift its sequence
    // and break the later comparisons.
    for (int i = 0; i < 500; ++i) {
        double d = a.NextDouble();
        EXPECT_EQ(d, b.NextDouble());
        EXPECT_GE(d, 0.0);
        EXPECT_LT(d, 1.0);
        int n = a.Next(10, 20);
        EXPECT_EQ(n, b.Next(10, 20));
        EXPECT_GE(n, 10);
        EXPECT_LT(n, 20);
    }
    // Default objects take their seeds from a shared counter. After a reset c gets the first seed
    // and d the next; the second reset hands the first seed to c2.
    SystemRandom::ResetSeedCounter();
    SystemRandom c, d;
    SystemRandom::ResetSeedCounter();
    SystemRandom c2;
    double first = c.NextDouble();
    EXPECT_NE(first, d.NextDouble());   // default objects differ from each other...
    EXPECT_EQ(first, c2.NextDouble());  // ...but repeat from run to run
}

TEST(RandomSystem, BadBoundsAreLogged) {
    testkit::LogCapture log;
    log.ExpectError("SystemRandom::Next");
    SystemRandom r(1);
    EXPECT_EQ(r.Next(-5), 0);
    EXPECT_EQ(r.Next(0), 0);
    EXPECT_EQ(r.Next(9, 3), 9);
    EXPECT_EQ(r.Next(4, 4), 4);
    // Two errors for four calls: the negative maximum and the reversed bounds. An empty range such
    // as 4 to 4 is legal and returns its lower bound.
    EXPECT_EQ(log.Count(LogLevel::Error), 2);
}
