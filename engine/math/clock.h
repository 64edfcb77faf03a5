#pragma once
// Wall-clock access through one injectable point, plus the calendar and the date formats the game uses.
// Ticks are 100 ns since 0001-01-01T00:00 (proleptic Gregorian), as the game's saved data counts them.

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

/// A calendar date and time of day. dayOfWeek: 0 = Sunday.
struct DateParts {
    int year = 1;
    int month = 1;
    int day = 1;
    int hour = 0;
    int minute = 0;
    int second = 0;
    int millisecond = 0;
    int dayOfWeek = 1;
};

class Clock {
  public:
    static constexpr std::int64_t kTicksPerMillisecond = 10'000;
    static constexpr std::int64_t kTicksPerSecond = 10'000'000;
    static constexpr std::int64_t kTicksPerMinute = 60 * kTicksPerSecond;
    static constexpr std::int64_t kTicksPerHour = 60 * kTicksPerMinute;
    static constexpr std::int64_t kTicksPerDay = 24 * kTicksPerHour;
    /// 1970-01-01T00:00Z.
    static constexpr std::int64_t kUnixEpochTicks = 621'355'968'000'000'000;
    /// 9999-12-31T23:59:59.9999999, the last representable instant.
    static constexpr std::int64_t kMaxTicks = 3'155'378'975'999'999'999;

    /// Now in UTC: the fixed time when one is set, else the system clock; plus any simulated advance.
    static std::int64_t UtcNowTicks();
    static std::int64_t TicksSince1970();
    static double SecondsSince1970();
    /// UtcNowTicks shifted by the injected UTC offset (0 unless set).
    static std::int64_t LocalNowTicks();

    /// Freezes "now" (tests and headless runs).
    static void SetFixedUtcTicks(std::int64_t ticks);
    /// Back to the system clock.
    static void ClearFixed();
    static bool IsFixed();
    /// Moves "now" forward (or back, when negative) on top of the fixed or system time.
    static void AdvanceSimulated(std::int64_t ticks);
    static void SetUtcOffsetMinutes(int minutes);
    static int UtcOffsetMinutes();
    /// System clock, no offset, no advance.
    static void Reset();

    /// Fields outside the calendar log an error and give 0.
    static std::int64_t DateToTicks(int year, int month, int day, int hour = 0, int minute = 0,
                                    int second = 0);
    /// Ticks outside 0..kMaxTicks are clamped into it (logged).
    static DateParts TicksToDate(std::int64_t ticks);
    static bool IsValidDate(int year, int month, int day);
    static int DaysInMonth(int year, int month);

    /// Invariant-culture custom formats (yyyy yy MM M dd d HH H hh h mm m ss s fff tt dddd ddd MMMM MMM,
    /// quoted or backslash-escaped literals) and the one-letter standard ones d D t T g G s.
    /// Ticks out of range log an error and give "".
    static std::string FormatTicks(std::int64_t ticks, std::string_view format);
    /// Exact parse: every field must have its format's width ("MM" needs two digits) and nothing may
    /// be left over. False leaves ticks unchanged.
    static bool TryParseExact(std::string_view text, std::string_view format, std::int64_t& ticks);
};

}  // namespace engine
