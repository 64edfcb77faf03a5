// Clock: tick arithmetic, the injectable "now", and the date formats the game writes and reads.

#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/math/clock.h"
#include "testkit/log_capture.h"

using namespace engine;

namespace {
// Checks that calendar dates convert to ticks and back, and that formatting and exact parsing
// agree with those ticks. The fixed "now" and the UTC offset are static state, so the test that
// changes them uses ClockTest, which resets the clock on both sides; the pure conversions need no
// fixture. This constant is written out as a literal, giving the conversions something independent
// to be measured against.
constexpr std::int64_t kNewYear2024 = 638396640000000000;

class ClockTest : public ::testing::Test {
  protected:
    // Resetting first guards against state left by others, and resetting afterwards keeps a fixed
    // time from leaking into later tests.
    void SetUp() override { Clock::Reset(); }
    void TearDown() override { Clock::Reset(); }
};
}  // namespace

TEST(Clock, TicksCountFromYearOne) {
    EXPECT_EQ(Clock::DateToTicks(2024, 1, 1), kNewYear2024);
    EXPECT_EQ(Clock::DateToTicks(1970, 1, 1), Clock::kUnixEpochTicks);
    EXPECT_EQ(Clock::DateToTicks(1, 1, 1), 0);
    // The highest tick is the last one inside the final second of year 9999, hence one second
    // more, less one tick.
    EXPECT_EQ(Clock::DateToTicks(9999, 12, 31, 23, 59, 59) + Clock::kTicksPerSecond - 1, Clock::kMaxTicks);
}

TEST(Clock, DatesRoundTripThroughTicks) {
    struct Case {
        int y, mo, d, h, mi, s, dayOfWeek;
    };
    // dayOfWeek counts from Sunday as 0. The rows sit around leap rules: 2024 has a 29 February,
    // while 1900 and 2100 have none.
    const Case cases[] = {
        {2024, 1, 1, 0, 0, 0, 1},      {2024, 2, 29, 12, 30, 45, 4}, {2023, 3, 1, 0, 0, 0, 3},
        {2000, 12, 31, 23, 59, 59, 0}, {1900, 3, 1, 6, 0, 0, 4},     {1, 1, 1, 0, 0, 0, 1},
        {9999, 12, 31, 23, 59, 59, 5}, {2100, 2, 28, 1, 2, 3, 0},
    };
    for (const Case& c : cases) {
        DateParts p = Clock::TicksToDate(Clock::DateToTicks(c.y, c.mo, c.d, c.h, c.mi, c.s));
        EXPECT_EQ(p.year, c.y);
        EXPECT_EQ(p.month, c.mo) << c.y;
        EXPECT_EQ(p.day, c.d) << c.y << "-" << c.mo;
        EXPECT_EQ(p.hour, c.h);
        EXPECT_EQ(p.minute, c.mi);
        EXPECT_EQ(p.second, c.s);
        EXPECT_EQ(p.dayOfWeek, c.dayOfWeek) << c.y << "-" << c.mo << "-" << c.d;
    }
}

TEST(Clock, InvalidDatesAreLoggedAndGiveZero) {
    testkit::LogCapture log;
    // One announcement covers all six bad calls below; the count at the end shows that each logs
    // exactly one error.
    log.ExpectError("Clock::");
    EXPECT_EQ(Clock::DateToTicks(2023, 2, 29), 0);
    EXPECT_EQ(Clock::DateToTicks(2024, 13, 1), 0);
    EXPECT_EQ(Clock::DateToTicks(2024, 1, 1, 24, 0, 0), 0);
    EXPECT_EQ(Clock::FormatTicks(-1, "yyyy"), "");
    EXPECT_EQ(Clock::FormatTicks(kNewYear2024, "Q"), "");
    // Negative ticks fall back to the earliest date instead of a year before 1.
    EXPECT_EQ(Clock::TicksToDate(-5).year, 1);
    EXPECT_EQ(log.Count(LogLevel::Error), 6);
}

TEST_F(ClockTest, NowIsInjectable) {
    Clock::SetFixedUtcTicks(kNewYear2024);
    EXPECT_TRUE(Clock::IsFixed());
    EXPECT_EQ(Clock::UtcNowTicks(), kNewYear2024);
    EXPECT_EQ(Clock::TicksSince1970(), kNewYear2024 - Clock::kUnixEpochTicks);
    EXPECT_DOUBLE_EQ(Clock::SecondsSince1970(), 1704067200.0);
    // Moves the fixed time by 90 seconds; nothing here waits for real time.
    Clock::AdvanceSimulated(90 * Clock::kTicksPerSecond);
    EXPECT_EQ(Clock::UtcNowTicks(), kNewYear2024 + 90 * Clock::kTicksPerSecond);
    // The offset is added to UTC, so -330 puts local time five and a half hours behind.
    Clock::SetUtcOffsetMinutes(-330);
    EXPECT_EQ(Clock::LocalNowTicks(), Clock::UtcNowTicks() - 330 * Clock::kTicksPerMinute);
    Clock::ClearFixed();
    EXPECT_GT(Clock::UtcNowTicks(), kNewYear2024);  // the system clock again
}

TEST(Clock, FormatsTheGamesPatterns) {
    // The extra ticks are 0.1234567 of a second, which "fff" cuts to 123 and the other patterns
    // drop.
    std::int64_t t = Clock::DateToTicks(2024, 3, 5, 19, 8, 9) + 1234567;
    struct Case {
        const char* format;
        const char* text;
    };
    // A lone T, G or D stands for a whole preset pattern, while the same letters in a longer
    // format are single fields. Quotes and the backslash mark literal text.
    const Case cases[] = {
        {"dd-MM-yyyy HH:mm:ss", "05-03-2024 19:08:09"},
        {"MM/dd/yyyy", "03/05/2024"},
        {"yyyy-MM-dd_HH-mm-ss", "2024-03-05_19-08-09"},
        {"yyyy-dd-M--HH-mm-ss", "2024-05-3--19-08-09"},
        {"T", "19:08:09"},
        {"G", "03/05/2024 19:08:09"},
        {"D", "Tuesday, 05 March 2024"},
        {"hh:mm tt", "07:08 PM"},
        {"d/M/yy", "5/3/24"},
        {"HH:mm:ss.fff", "19:08:09.123"},
        {"'at' H\\h", "at 19h"},
        {"ddd MMM", "Tue Mar"},
    };
    for (const Case& c : cases) EXPECT_EQ(Clock::FormatTicks(t, c.format), c.text) << c.format;
}

TEST(Clock, ParseExactInsistsOnFieldWidths) {
    struct Case {
        const char* text;
        const char* format;
        bool ok;
        std::int64_t ticks;
    };
    // A doubled letter demands two digits, a single M takes one or two, and spaces at either end
    // fail. In "yyyy-dd-M" the day comes first, so 2024-05-3 is 5 March. Fields missing from the
    // format default to 1 January of year 1.
    const Case cases[] = {
        {"03/05/2024", "MM/dd/yyyy", true, Clock::DateToTicks(2024, 3, 5)},
        {"02/29/2024", "MM/dd/yyyy", true, Clock::DateToTicks(2024, 2, 29)},
        {"1/2/2024", "MM/dd/yyyy", false, 0},
        {"01/02/24", "MM/dd/yyyy", false, 0},
        {"01/02/2024 ", "MM/dd/yyyy", false, 0},
        {" 01/02/2024", "MM/dd/yyyy", false, 0},
        {"01-02-2024", "MM/dd/yyyy", false, 0},
        {"13/01/2024", "MM/dd/yyyy", false, 0},
        {"02/30/2024", "MM/dd/yyyy", false, 0},
        {"", "MM/dd/yyyy", false, 0},
        {"2024-05-3--19-08-09", "yyyy-dd-M--HH-mm-ss", true, Clock::DateToTicks(2024, 3, 5, 19, 8, 9)},
        {"2024-05-12--19-08-09", "yyyy-dd-M--HH-mm-ss", true, Clock::DateToTicks(2024, 12, 5, 19, 8, 9)},
        {"05-03-2024 24:00:00", "dd-MM-yyyy HH:mm:ss", false, 0},
        {"07:08 PM", "hh:mm tt", true, Clock::DateToTicks(1, 1, 1, 19, 8, 0)},
    };
    for (const Case& c : cases) {
        // A value no row expects, so the check below can tell that a failed parse leaves the
        // output untouched.
        std::int64_t ticks = -7;
        EXPECT_EQ(Clock::TryParseExact(c.text, c.format, ticks), c.ok) << c.text;
        EXPECT_EQ(ticks, c.ok ? c.ticks : -7) << c.text;
    }
}

TEST(Clock, FormatAndParseRoundTrip) {
    // Whole seconds only, since none of these formats carries a fraction that could survive the
    // trip.
    std::int64_t t = Clock::DateToTicks(2031, 11, 7, 4, 5, 6);
    for (const char* format : {"dd-MM-yyyy HH:mm:ss", "yyyy-MM-dd_HH-mm-ss", "yyyy-dd-M--HH-mm-ss"}) {
        std::int64_t back = 0;
        ASSERT_TRUE(Clock::TryParseExact(Clock::FormatTicks(t, format), format, back)) << format;
        EXPECT_EQ(back, t) << format;
    }
}
