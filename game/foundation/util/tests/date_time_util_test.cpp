/*
 * Checks the conversion in both directions between timestamps, counted in seconds from the start
 * of 1970, and date values counted in ticks.
 */
#include "game/foundation/util/date_time_util.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/math/clock.h"
#include "testkit/test_world.h"

TEST(DateTimeUtil, ConvertsBetweenTimestampsAndDateTimes) {
    const DateTime epoch = DateTimeUtil::ConvertFromTimestampToDateTime(0.0);
    EXPECT_EQ(epoch.ticks, engine::Clock::DateToTicks(1970, 1, 1));
    EXPECT_EQ(epoch.kind, DateTimeKind::Utc);

    // One day after the epoch is 24 * 3600 = 86400 seconds.
    const std::int64_t nextDay = engine::Clock::DateToTicks(1970, 1, 2);
    // The kind is not looked at: a local clock value counts on the local clock.
    for (const DateTimeKind kind : {DateTimeKind::Utc, DateTimeKind::Local, DateTimeKind::Unspecified})
        EXPECT_EQ(DateTimeUtil::ConvertFromDateTimeToTimestamp({nextDay, kind}), 86400.0);

    // A quarter of a second is exact in binary, so the round trip can be compared without a
    // tolerance.
    const double withFraction = 1704067200.25;  // 2024-01-01T00:00:00.25Z
    const DateTime dateTime = DateTimeUtil::ConvertFromTimestampToDateTime(withFraction);
    EXPECT_EQ(dateTime.ticks, engine::Clock::DateToTicks(2024, 1, 1) + engine::Clock::kTicksPerSecond / 4);
    EXPECT_EQ(DateTimeUtil::ConvertFromDateTimeToTimestamp(dateTime), withFraction);
}

TEST(DateTimeUtil, TimestampsOutsideTheCalendarGiveTheEpoch) {
    testkit::TestWorld world;
    world.log().ExpectError("lies outside the calendar");
    // NaN fails every ordered comparison, so a plain range check can miss it; -7e10 seconds lies
    // some 2200 years before 1970.
    for (const double timestamp : {std::numeric_limits<double>::quiet_NaN(), 1e300, -7e10}) {
        SCOPED_TRACE(timestamp);
        EXPECT_EQ(DateTimeUtil::ConvertFromTimestampToDateTime(timestamp).ticks,
                  engine::Clock::kUnixEpochTicks);
    }
    EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 3);
}
