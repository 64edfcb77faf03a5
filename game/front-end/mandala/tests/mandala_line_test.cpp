// The pen's polar maths and the recorded line: lengths kept along the line as points are added, moved
// and rewound.

#include <gtest/gtest.h>

#include "game/front-end/mandala/mandala_input_history.h"
#include "game/front-end/mandala/polar_coordinates.h"

namespace {

using engine::Vector3;

// The length passed here is merely a proposal: the history overwrites it for every point that has
// one before it.
MandalaInputPoint At(float x, float y, float length = 0.0f) {
    MandalaInputPoint point;
    point.inputPosition = {x, y, 0.0f};
    point.lineLength = length;
    return point;
}

std::vector<float> Lengths(const MandalaInputHistory& line) {
    std::vector<float> lengths;
    for (const MandalaInputPoint& point : line.points) lengths.push_back(point.lineLength);
    return lengths;
}

TEST(PolarCoordinates, AngleFromPositionIsDegreesFromUpNegativeOnTheLeft) {
    struct Case {
        Vector3 direction;
        float angle;
    };
    // Straight down reads as +180, not -180. Vectors that are too short have no usable direction
    // and read as 0: 1e-8 falls below that cutoff while 1e-7 is still measured as 90 degrees.
    const Case cases[] = {
        {{1, 0, 0}, 90.0f}, {{-1, 0, 0}, -90.0f},  {{0, -1, 0}, 180.0f}, {{0, 1, 0}, 0.0f},
        {{0, 0, 0}, 0.0f},  {{1e-8f, 0, 0}, 0.0f}, {{-3, 3, 0}, -45.0f}, {{1e-7f, 0, 0}, 90.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.direction.x << ", " << c.direction.y);
        EXPECT_NEAR(PolarCoordinates::GetAngleFromPos(c.direction), c.angle, 1e-4f);
    }
}

TEST(PolarCoordinates, ConvertsBothWaysAndNeverWrapsTheAngle) {
    const Vector3 position = PolarCoordinates::PolarToPos(2.0f, 90.0f);
    EXPECT_NEAR(position.x, 2.0f, 1e-6f);
    EXPECT_NEAR(position.y, 0.0f, 1e-6f);
    EXPECT_EQ(position.z, 0.0f);
    const PolarCoordinates back = PolarCoordinates::PosToPolar(position);
    EXPECT_NEAR(back.distance, 2.0f, 1e-6f);
    EXPECT_NEAR(back.angle, 90.0f, 1e-4f);
    const Vector3 turned = PolarCoordinates(1.0f, 30.0f).ToPosition();
    EXPECT_NEAR(turned.x, 0.5f, 1e-6f);

    // Sums and differences work on each part separately, so 350 + 20 stays 370 and a distance can
    // go negative. Limiting then clamps the distance to 0 and the given maximum, here 6, but
    // passes the angle through, which keeps count of full turns.
    EXPECT_EQ(PolarCoordinates(1, 350) + PolarCoordinates(0.5f, 20), PolarCoordinates(1.5f, 370));
    EXPECT_EQ(PolarCoordinates(1, 10) - PolarCoordinates(2, 20), PolarCoordinates(-1, -10));
    EXPECT_EQ(PolarCoordinates::LimitPolarInput({9, 400}, 6), PolarCoordinates(6, 400));
    EXPECT_EQ(PolarCoordinates::LimitPolarInput({-1, -400}, 6), PolarCoordinates(0, -400));
}

TEST(MandalaInputHistory, LengthsFollowTheLineAsPointsAreAddedMovedAndRemoved) {
    MandalaInputHistory line;
    EXPECT_EQ(line.lastPoint(), MandalaInputPoint{});
    line.AddPoint(At(0, 0, 0));
    line.AddPoint(At(1, 0, 99));  // the given length is replaced by the line's
    line.AddPoint(At(2, 0));
    EXPECT_EQ(Lengths(line), (std::vector<float>{0, 1, 2}));
    // The moved point is measured again from the point before it, (1, 0) at length 1, and not from
    // where it stood: 1 + 0.5 = 1.5.
    line.UpdateLastPoint(At(1, 0.5f));
    EXPECT_EQ(Lengths(line), (std::vector<float>{0, 1, 1.5f}));
    line.UpdateLastPoint(At(2, 0));

    // The cut is measured back from the line's current end: 2 - 0.5 = 1.5, and points whose length
    // lies above that are dropped. The return value is the number removed.
    EXPECT_EQ(line.RemovePointsForLength(0.5f), 1);  // 2 is above 1.5, 1 is not
    EXPECT_EQ(Lengths(line), (std::vector<float>{0, 1}));
    // The limit becomes 1 - 50 = -49, which both points exceed, yet the first stays as the line's
    // anchor. The second call finds only that point and removes nothing.
    EXPECT_EQ(line.RemovePointsForLength(50.0f), 1);  // never the first
    EXPECT_EQ(line.RemovePointsForLength(50.0f), 0);

    MandalaInputHistory lone;
    lone.UpdateLastPoint(At(3, 0, 7));  // an empty line takes it as its first
    lone.UpdateLastPoint(At(4, 0, 5));  // a lone point keeps its own length
    EXPECT_EQ(Lengths(lone), std::vector<float>{5});
    EXPECT_EQ(lone.lastPoint().inputPosition, Vector3(4, 0, 0));

    // Gives the line a second point again, so that there is something to remove.
    line.AddPoint(At(5, 0));
    line.RemoveAllButFirst();
    EXPECT_EQ(Lengths(line), std::vector<float>{0});
    MandalaInputHistory empty;
    // Both kinds of removal must accept a line without points and leave it empty.
    empty.RemoveAllButFirst();
    EXPECT_EQ(empty.RemovePointsForLength(1.0f), 0);
}

TEST(MandalaInputPoint, ReadsAsItsPositionAndLength) {
    // Coordinates are rounded to two decimals, so -0.126 reads -0.13, while the length is written
    // without trailing zeros.
    EXPECT_EQ(At(1, 2.5f, 3).ToString(), "(1.00, 2.50, 0.00) : length = 3");
    EXPECT_EQ(At(-0.126f, 0, 1.5f).ToString(), "(-0.13, 0.00, 0.00) : length = 1.5");
}

}  // namespace
