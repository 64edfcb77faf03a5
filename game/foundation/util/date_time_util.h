#pragma once
// DateTimeUtil: conversions between Unix timestamps (seconds since 1970-01-01 00:00:00) and date-time
// values, for the mandala history and the cloud-save plugin layer.

#include <cstdint>

/// What clock a date-time's value is counted on.
enum class DateTimeKind : std::uint8_t { Unspecified = 0, Utc = 1, Local = 2 };

/// A calendar instant as 100-ns ticks since 0001-01-01 00:00 (engine::Clock's ticks), with its kind.
struct DateTime {
    std::int64_t ticks = 0;
    DateTimeKind kind = DateTimeKind::Unspecified;
};

class DateTimeUtil {
  public:
    /// 1970-01-01 00:00:00 UTC plus the seconds, to the nearest tick, of UTC kind. A timestamp that is
    /// not finite or falls outside the calendar logs an error and gives the epoch.
    static DateTime ConvertFromTimestampToDateTime(double timestamp);
    /// Seconds, with fraction, from 1970-01-01 00:00:00 to the date-time's clock value. The kind is not
    /// looked at (no time-zone conversion), so a local date-time gives seconds on the local clock.
    static double ConvertFromDateTimeToTimestamp(DateTime dateTime);
};
