/*
 * Converts between seconds and ticks by shifting to or from the Unix epoch and scaling by the
 * ticks per second.
 */
#include "game/foundation/util/date_time_util.h"

#include <cmath>

#include "engine/math/clock.h"
#include "tavik-common/core/Console/d.h"

DateTime DateTimeUtil::ConvertFromTimestampToDateTime(double timestamp) {
    constexpr double kTicksPerSecond = static_cast<double>(engine::Clock::kTicksPerSecond);
    const double ticks = static_cast<double>(engine::Clock::kUnixEpochTicks) + timestamp * kTicksPerSecond;
    // Checked in floating point first, because llround has no defined result for values beyond its
    // integer range.
    if (!std::isfinite(ticks) || ticks < 0.0 || ticks > static_cast<double>(engine::Clock::kMaxTicks)) {
        D::Error("DateTimeUtil", "The timestamp", timestamp, "lies outside the calendar; the epoch is used.");
        return {engine::Clock::kUnixEpochTicks, DateTimeKind::Utc};
    }
    // The epoch is added as an integer, since tick counts this large exceed a double's exact
    // range.
    return {engine::Clock::kUnixEpochTicks + std::llround(timestamp * kTicksPerSecond), DateTimeKind::Utc};
}

double DateTimeUtil::ConvertFromDateTimeToTimestamp(DateTime dateTime) {
    return static_cast<double>(dateTime.ticks - engine::Clock::kUnixEpochTicks) /
           static_cast<double>(engine::Clock::kTicksPerSecond);
}
