#include "qn-common/Review/app_review.h"

#include <charconv>
#include <memory>
#include <string>

#include "engine/core/engine.h"
#include "engine/io/application.h"
#include "engine/io/player_prefs.h"
#include "qn-common/Review/app_store_settings.h"
#include "tavik-common/core/Console/d.h"

namespace QNCommon {

namespace {

// The review client, made on first use and kept for the process (until an engine reset).
std::shared_ptr<platform::review::ReviewClient>& ReviewManager() {
    static std::shared_ptr<platform::review::ReviewClient> client = [] {
        engine::Engine::AddResetHook([] {
            ReviewManager().reset();
            AppReview::limitOnceADayForDebug = false;
        });
        return std::shared_ptr<platform::review::ReviewClient>();
    }();
    return client;
}

bool ParseTicks(const std::string& text, std::int64_t& ticks) {
    const char* end = text.data() + text.size();
    const auto [last, error] = std::from_chars(text.data(), end, ticks);
    return error == std::errc() && last == end && !text.empty();
}

}  // namespace

bool AppReview::PassesDailyLimit(bool debugTesting) {
    std::string stored = engine::PlayerPrefs::GetString(APPREVIEW_SAVED_DATE_KEY, "");
    const bool firstTime = stored.empty();
    const std::int64_t now = GetEpochInTicks();
    if (firstTime) stored = std::to_string(now);
    std::int64_t then = 0;
    // Wide arithmetic: any stored integer gives a defined difference. A moment in the future (a clock
    // moved back) waits until the clock passes it again.
    if (ParseTicks(stored, then) &&
        static_cast<__int128>(now) - static_cast<__int128>(then) >= engine::Clock::kTicksPerDay) {
        return true;
    }
    return firstTime || debugTesting;
}

void AppReview::RateAndReview(engine::Behaviour* host, bool debugTesting) {
    if (host == nullptr) {
        D::Error("AppReview", "No component to run the review prompt on");
        return;
    }
    if (limitOnceADayForDebug) {
        if (!PassesDailyLimit(debugTesting)) return;
        engine::PlayerPrefs::SetString(APPREVIEW_SAVED_DATE_KEY, std::to_string(GetEpochInTicks()));
        engine::PlayerPrefs::Save();
    }
    host->StartCoroutine(RequestReview());
}

engine::Routine AppReview::RequestReview() {
    auto& manager = ReviewManager();
    if (manager == nullptr) manager = std::make_shared<platform::review::ReviewClient>();
    const auto client = manager;
    const auto request = client->RequestReviewFlow();
    // The waits capture plain pointers (the locals keep the operations alive): a lambda holding a
    // shared_ptr inside a co_yield expression is destroyed twice by this compiler.
    const platform::review::ReviewOperation* requested = request.get();
    co_yield engine::WaitUntil([requested] { return requested->IsDone(); });
    if (request->HasError()) co_return;  // nothing is shown; the stored date stays advanced
    const auto launch = client->LaunchReviewFlow(request->Result());
    const platform::review::ReviewOperation* launched = launch.get();
    co_yield engine::WaitUntil([launched] { return launched->IsDone(); });
}

std::int64_t AppReview::GetEpochInTicks() {
    return engine::Clock::TicksSince1970();
}

engine::DateParts AppReview::ToDateTime(std::int64_t epochTime) {
    const std::int64_t room = engine::Clock::kMaxTicks - engine::Clock::kUnixEpochTicks;
    const std::int64_t ticks =
        epochTime > room ? engine::Clock::kMaxTicks : engine::Clock::kUnixEpochTicks + epochTime;
    return engine::Clock::TicksToDate(ticks);
}

void AppReview::DirectlyAppStorePage(std::string_view) {
    const AppStoreSettings* settings = AppStoreSettings::Load();
    if (settings == nullptr) return;
    if (settings->storePageAddress.empty() || settings->applicationIdentifier.empty()) {
        D::Error("AppReview", "The store-page settings have no address or no application identifier");
        return;
    }
    engine::Application::OpenURL(settings->storePageAddress +
                                 "/store/apps/details?id=" + settings->applicationIdentifier);
}

}  // namespace QNCommon
