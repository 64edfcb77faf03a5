/*
 * Checks when the review prompt is requested, what date is stored, and how the store page address
 * is built. The review client is scripted and counts its requests and launches, the clock is
 * simulated, and preferences go to a file in the test world's folder, so no store or real time is
 * involved. The prompt tests share a fixture that turns the daily limit on; a test without the
 * limit switches it off after making the fixture. Steps of the world drive the prompt routine from
 * the request's answer to the launch.
 */
#include "qn-common/Review/app_review.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/assets/resources.h"
#include "engine/io/application.h"
#include "engine/io/player_prefs.h"
#include "engine/math/clock.h"
#include "platform/review/review_client.h"
#include "qn-common/Review/app_store_settings.h"
#include "qn-common/register_qn_common_types.h"
#include "testkit/content_resources.h"
#include "testkit/test_world.h"

namespace QNCommon {
namespace {

using platform::review::ReviewClient;
using Strings = std::vector<std::string>;
constexpr std::int64_t kHour = engine::Clock::kTicksPerHour;

// An empty component, needed because RateAndReview runs its routine on a Behaviour.
class Host : public engine::Behaviour {};

// The world is declared first because the host and the preferences path are initialised from it,
// and members are initialised in declaration order.
struct Review {
    testkit::TestWorld world;
    Host* host = world.Spawn<Host>("Level Select");
    std::string prefsPath = (world.dataFolder() / "prefs.json").string();

    Review() {
        engine::PlayerPrefs::Configure(prefsPath);
        // The flag is static and outlives the fixture, so it is set on every construction and does
        // not depend on what an earlier test left behind.
        AppReview::limitOnceADayForDebug = true;
    }
    /// The stored date after a simulated restart: only what was flushed survives.
    std::string StoredAfterRestart() {
        // Dropping unsaved values makes the result show whether the date was written to disk, not
        // just held in memory.
        engine::PlayerPrefs::SimulateKill();
        return engine::PlayerPrefs::GetString(AppReview::APPREVIEW_SAVED_DATE_KEY, "");
    }
    // Equals a date stored earlier in the same test only while the simulated clock has not moved
    // by a tick in between.
    static std::string Now() { return std::to_string(AppReview::GetEpochInTicks()); }
};

// Each row starts with a fresh fixture and makes one call. The boundary belongs to the next day:
// 23 hours is refused, exactly 24 is allowed. An unreadable date refuses the prompt and is left as
// it is, and so does a date in the future, unless debug testing is on.
TEST(AppReview, TheDailyLimitAgainstTheClock) {
    struct Case {
        const char* name;
        const char* stored;  ///< nullptr: none; "@-<h>": the moment <h> hours before now
        bool debugTesting;
        bool requests;
        bool storesNow;
    };
    const Case cases[] = {
        {"first call ever", nullptr, false, true, true},
        {"23 hours later", "@-23", false, false, false},
        {"24 hours later", "@-24", false, true, true},
        {"a week later", "@-168", false, true, true},
        {"within the day, debug testing", "@-1", true, true, true},
        {"not an integer", "yesterday", false, false, false},
        {"not an integer, debug testing", "yesterday", true, true, true},
        {"a trailing letter", "@-48x", false, false, false},
        {"in the future (clock moved back)", "@+48", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Review r;
        std::string stored;
        if (c.stored != nullptr) {
            stored = c.stored;
            // Turns a relative entry into ticks. For "@-48x" the text after the "@" is "-48x";
            // stoi reads -48 and stops at the letter, the moment 48 hours ago is computed, and the
            // "x" is put back. The number alone would be old enough, so a refusal shows that the
            // whole text must be an integer.
            if (stored.rfind("@", 0) == 0) {
                const bool trailing = stored.back() == 'x';
                const int hours = std::stoi(stored.substr(1));
                stored = std::to_string(AppReview::GetEpochInTicks() + hours * kHour) + (trailing ? "x" : "");
            }
            engine::PlayerPrefs::SetString(AppReview::APPREVIEW_SAVED_DATE_KEY, stored);
            // Without this save the simulated restart would drop the prepared date, and the rows
            // that expect it unchanged would fail.
            engine::PlayerPrefs::Save();
        }
        // The request is counted right after the call, with no frame stepped: the routine reaches
        // its request immediately.
        AppReview::RateAndReview(r.host, c.debugTesting);
        EXPECT_EQ(ReviewClient::Requests(), c.requests ? 1 : 0);
        // Refused rows must keep the old text exactly; for the first row stored is empty, but
        // there a new date is expected.
        EXPECT_EQ(r.StoredAfterRestart(), c.storesNow ? Review::Now() : stored);
    }
}

TEST(AppReview, WithoutTheLimitEveryCallRequestsAndNothingIsStored) {
    Review r;
    AppReview::limitOnceADayForDebug = false;
    AppReview::RateAndReview(r.host, false);
    AppReview::RateAndReview(r.host, false);
    EXPECT_EQ(ReviewClient::Requests(), 2);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(AppReview::APPREVIEW_SAVED_DATE_KEY));
    EXPECT_EQ(ReviewClient::ClientsMade(), 1);  // one client for the process
}

TEST(AppReview, AGrantedRequestIsLaunchedOnceWithItsResultAndTheRoutineEndsAfterTheLaunch) {
    Review r;
    // The answer takes two frames and the launch three. One step is too early for a launch; after
    // three steps in all there is exactly one, and five more add none.
    ReviewClient::SetScript({.requestFrames = 2, .launchFrames = 3, .requestError = ""});
    AppReview::RateAndReview(r.host, false);
    r.world.Step();
    EXPECT_EQ(ReviewClient::Launches(), 0);  // not before the request's answer
    r.world.Step(2);
    EXPECT_EQ(ReviewClient::Launches(), 1);
    EXPECT_EQ(ReviewClient::Calls(), (Strings{"request 1", "launch 1"}));
    r.world.Step(5);
    EXPECT_EQ(ReviewClient::Launches(), 1);

    // A second prompt a day later gets its own request and launch.
    engine::Clock::AdvanceSimulated(engine::Clock::kTicksPerDay);
    // The clock was moved by exactly one day, which is just enough to pass the limit again. The
    // numbers in the call list pair each launch with its own request.
    AppReview::RateAndReview(r.host, false);
    r.world.Step(6);
    EXPECT_EQ(ReviewClient::Calls(), (Strings{"request 1", "launch 1", "request 2", "launch 2"}));
}

// The date is stored when the prompt is asked for, not when it is shown, so a failed request still
// uses up the day.
TEST(AppReview, AFailedRequestLaunchesNothingAndTheDateStaysAdvanced) {
    Review r;
    ReviewClient::SetScript({.requestFrames = 1, .launchFrames = 1, .requestError = "store unavailable"});
    AppReview::RateAndReview(r.host, false);
    r.world.Step(4);
    EXPECT_EQ(ReviewClient::Launches(), 0);
    EXPECT_EQ(r.StoredAfterRestart(), Review::Now());
}

TEST(AppReview, AMissingHostIsAnErrorAndTouchesNothing) {
    Review r;
    r.world.log().ExpectError("No component to run the review prompt on");
    // Debug testing is on so that the daily limit cannot be the reason for the missing request.
    AppReview::RateAndReview(nullptr, true);
    EXPECT_EQ(ReviewClient::Requests(), 0);
    EXPECT_FALSE(engine::PlayerPrefs::HasKey(AppReview::APPREVIEW_SAVED_DATE_KEY));
}

TEST(AppReview, EpochTicksAndTheirDate) {
    testkit::TestWorld world;  // the clock stands at 2024-01-01T00:00Z
    // 2024-01-01 is 19723 days after 1970-01-01; times 86400 seconds that is 1704067200, and times
    // 10000000 ticks per second it is 17040672000000000.
    EXPECT_EQ(AppReview::GetEpochInTicks(), 17040672000000000);
    const engine::DateParts date = AppReview::ToDateTime(17040672000000000);
    EXPECT_EQ(date.year, 2024);
    EXPECT_EQ(date.month, 1);
    EXPECT_EQ(date.day, 1);
    EXPECT_EQ(date.hour, 0);
    EXPECT_EQ(date.minute, 0);
    EXPECT_EQ(AppReview::ToDateTime(0).year, 1970);
}

// The argument is a complete address with a query, so any use of it would show in the opened
// address. The expected text joins the configured address, the fixed path and the configured
// identifier.
TEST(AppReview, TheStorePageIsBuiltOnlyFromTheSettingsNeverFromTheArgument) {
    testkit::TestWorld world;
    RegisterQNCommonTypes();
    testkit::ContentResources resources;
    AppReview::DirectlyAppStorePage("https://elsewhere.example/evil?id=");
    EXPECT_EQ(engine::Application::GetOpenedURLs(),
              (Strings{"https://store.varrow.invalid/store/apps/details?id=com.brasket.varrow"}));
}

TEST(AppReview, WithoutStorePageSettingsNothingIsOpened) {
    testkit::TestWorld world;
    RegisterQNCommonTypes();
    const std::string previous = engine::Resources::root();
    // Points the resources at a folder the test never creates, so the settings load returns null
    // and the page must not open.
    engine::Resources::SetRoot((world.dataFolder() / "empty").string());
    world.log().ExpectError("AppStoreSettings");
    AppReview::DirectlyAppStorePage("https://elsewhere.example");
    engine::Resources::SetRoot(previous);
    EXPECT_TRUE(engine::Application::GetOpenedURLs().empty());
}

}  // namespace
}  // namespace QNCommon
