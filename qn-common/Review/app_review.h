#pragma once
// AppReview: asks the app store's in-app review client for its review prompt. With
// limitOnceADayForDebug set the prompt is asked for at most once a day: the moment of the last request
// is kept in the global preference "AppReviewSavedDate" as the decimal 100-ns ticks since 1970 (UTC).
// The client is made on first use and kept for the process.

#include <cstdint>
#include <string_view>

#include "engine/core/behaviour.h"
#include "engine/core/routine.h"
#include "engine/math/clock.h"
#include "platform/review/review_client.h"

namespace QNCommon {

class AppReview {
  public:
    static constexpr const char* APPREVIEW_SAVED_DATE_KEY = "AppReviewSavedDate";

    static inline bool limitOnceADayForDebug = false;

    /// Runs the prompt routine on `host`. debugTesting passes the daily limit (and an unreadable stored
    /// date). A missing host is an error line and nothing else, the stored date untouched.
    static void RateAndReview(engine::Behaviour* host, bool debugTesting);

    /// 100-ns ticks from 1970-01-01T00:00Z to now (UTC).
    static std::int64_t GetEpochInTicks();
    /// 1970-01-01T00:00 plus that many ticks (clamped to the calendar).
    static engine::DateParts ToDateTime(std::int64_t epochTime);

    /// Opens the store's page of this game: the configured address, "/store/apps/details?id=" and the
    /// configured application identifier. The argument is not used: the address is never built from a
    /// caller's text.
    static void DirectlyAppStorePage(std::string_view appStoreId);

  private:
    static engine::Routine RequestReview();
    static bool PassesDailyLimit(bool debugTesting);
};

}  // namespace QNCommon
