/*
 * Tests the attribution events object across launches on a fixed clock: consecutive days,
 * play-time milestones, the daily engagement event, login, and the save on losing focus. Launches
 * plays the part of a player: Launch sets the time, makes the object and runs a frame, Play steps
 * one-second frames, and Quit saves and destroys the object. PlayerPrefs carries dates, counts and
 * play time from one launch to the next. The SDK's event record also runs on across launches until
 * it is cleared, so the expected lists accumulate.
 */
#include "game/editions/attribution/zephlo_in_app_events.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/engine.h"
#include "engine/core/object.h"
#include "engine/core/time.h"
#include "engine/io/player_prefs.h"
#include "engine/math/clock.h"
#include "game/editions/register_editions_types.h"
#include "platform/attribution/attribution_sdk.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"
#include "testkit/test_world.h"

namespace {

using engine::Clock;
using platform::attribution::AttributionSdk;
using Names = std::vector<std::string>;

constexpr std::int64_t kDay = Clock::kTicksPerDay;
constexpr std::int64_t kHour = Clock::kTicksPerHour;

/// Launches of the attribution object on a fake UTC clock, with one-second unscaled frames.
struct Launches {
    testkit::TestWorld world{1.0f};
    ZephloInAppEvents* events = nullptr;

    Launches() {
        RegisterEditionsTypes();
        // Allows a delta as long as the fixture's frame, so that a one-second frame counts in
        // full.
        engine::Time::SetMaximumDeltaTime(1.0f);
    }

    /// A launch at the given time: the object is made and set up in one frame.
    ZephloInAppEvents* Launch(std::int64_t ticks) {
        // Runs before the clock moves, so the previous launch saves under its own date and not the
        // new one.
        Quit();
        Clock::SetFixedUtcTicks(ticks);
        events = ZephloInAppEvents::CreateGameObject();
        // This frame already counts as one second of play, so later totals are one more than the
        // seconds passed to Play.
        world.Step();
        return events;
    }
    /// Leaves the app the way a player does: focus lost (the save), then the process ends.
    void Quit() {
        // Lets the first Launch of a fixture call Quit with nothing to leave.
        if (events == nullptr) return;
        events->OnApplicationFocus(false);
        // Destroyed at once and not at the end of the frame, so the old object is gone before
        // Launch makes the next one.
        engine::Object::DestroyImmediate(events->gameObject());
        events = nullptr;
    }
    void Play(int seconds) { world.Step(seconds); }

    static Names Sent() {
        Names names;
        for (const auto& event : AttributionSdk::events()) names.push_back(event.name);
        return names;
    }
};

TEST(ZephloCalendar, ConsecutiveDaysCountAndSendOnTheThirdAndSeventh) {
    const std::int64_t start = testkit::TestWorld::kStartTicks + 10 * kHour;  // 1 January 2024, 10:00 UTC
    // Days are counted by UTC date, not by elapsed hours: "three days" launches at 10:00, at 01:00
    // the next day and at 23:00 the day after, gaps of 15 and 46 hours, and still counts 1, 2, 3.
    // A second launch on one day leaves the count alone, and a skipped day sets it to 0, not 1.
    const struct {
        const char* name;
        std::vector<std::int64_t> launches;  // UTC times
        std::vector<int> counts;             // the count after each launch
        Names sent;
    } rows[] = {
        {"first run", {start}, {1}, {}},
        {"three days",
         {start, start + kDay - 9 * kHour, start + 2 * kDay + 13 * kHour},
         {1, 2, 3},
         {"D3_regular"}},
        {"eight days",
         {start, start + kDay, start + 2 * kDay, start + 3 * kDay, start + 4 * kDay, start + 5 * kDay,
          start + 6 * kDay, start + 7 * kDay},
         {1, 2, 3, 4, 5, 6, 7, 8},
         {"D3_regular", "D7_regular"}},
        {"twice a day", {start, start + 2 * kHour}, {1, 1}, {}},
        {"a gap", {start, start + kDay, start + 3 * kDay}, {1, 2, 0}, {}},
    };
    for (const auto& row : rows) {
        // A fixture for each row, since a first count of 1 depends on no dates being left from the
        // row before.
        Launches l;
        std::vector<int> counts;
        // Launch quits the previous object first, so each count builds on what that launch saved.
        for (std::int64_t at : row.launches) counts.push_back(l.Launch(at)->regularDaysCount());
        EXPECT_EQ(counts, row.counts) << row.name;
        EXPECT_EQ(Launches::Sent(), row.sent) << row.name;
    }
}

TEST(ZephloCalendar, StoredDatesReadExactlyAndAnUnreadableOneIsYesterday) {
    Launches l;
    // A readable date gives the same result whatever the second argument, here 0.
    EXPECT_EQ(ZephloInAppEvents::ReadDate("12/31/2025", 0), Clock::DateToTicks(2025, 12, 31));
    // The time of day is dropped: 23:59 still gives the same date.
    EXPECT_EQ(ZephloInAppEvents::DateText(Clock::DateToTicks(2025, 12, 31, 23, 59)), "12/31/2025");
    // Lacks the leading zeros that DateText writes, so it counts as unreadable and is replaced by
    // the day before the launch, not read as 2 January.
    engine::PlayerPrefs::SetString(ZephloInAppEvents::TimeStampKey, "1/2/2024");
    // Well formed and exactly one day before the launch. No count is stored beside it, so the
    // count goes from 0 to 1.
    engine::PlayerPrefs::SetString(ZephloInAppEvents::RegularDaysKey, "12/31/2023");
    ZephloInAppEvents* events = l.Launch(testkit::TestWorld::kStartTicks);
    EXPECT_EQ(events->savedEngagementDate(), testkit::TestWorld::kStartTicks - kDay);
    // The regular date was yesterday: today counts on from it.
    EXPECT_EQ(events->regularDaysCount(), 1);
}

TEST(ZephloPlayTime, MilestonesAreSentOnceFromWhereThePlayTimeStood) {
    {
        Launches l;
        // Seven minutes already played: the 2 and 5 minute milestones lie behind and must not be
        // sent again.
        engine::PlayerPrefs::SetFloat(ZephloInAppEvents::CumulativeSessionTime, 7 * 60.0f);
        // Stamped with today's date, so the daily engagement event is not due and only milestones
        // appear in the list.
        engine::PlayerPrefs::SetString(ZephloInAppEvents::TimeStampKey,
                                       ZephloInAppEvents::DateText(testkit::TestWorld::kStartTicks));
        l.Launch(testkit::TestWorld::kStartTicks);
        // 420 s stored, 1 s for the launch frame and 181 s here make 602 s, just past the
        // 10-minute mark.
        l.Play(3 * 60 + 1);
        EXPECT_EQ(Launches::Sent(), Names{"Cumulative_session_time_10mins"});
    }
    {
        Launches l;
        engine::PlayerPrefs::SetString(ZephloInAppEvents::TimeStampKey,
                                       ZephloInAppEvents::DateText(testkit::TestWorld::kStartTicks));
        l.Launch(testkit::TestWorld::kStartTicks);
        // Reaches 2701 s, a little over 45 minutes. Milestones come every five minutes from 5 to
        // 30 and then every ten, so the last one sent is 40.
        l.Play(45 * 60);
        EXPECT_EQ(Launches::Sent(),
                  (Names{"Cumulative_session_time_2mins", "Cumulative_session_time_5mins",
                         "Cumulative_session_time_10mins", "Cumulative_session_time_15mins",
                         "Cumulative_session_time_20mins", "Cumulative_session_time_25mins",
                         "Cumulative_session_time_30mins", "Cumulative_session_time_40mins"}));
        // One long frame (back from the background) over the 50-minute mark still sends it.
        engine::Time::SetMaximumDeltaTime(600.0f);
        engine::Time::SetFrameTime(600.0f);
        // Goes from 2701 s to 3301 s in one step, passing 3000 s without landing on it. The cap
        // had to be raised first, or the frame would have counted as one second.
        l.Play(1);
        EXPECT_EQ(Launches::Sent().back(), "Cumulative_session_time_50mins");
    }
}

TEST(ZephloPlayTime, PastAnHourTheStoredTimeStaysAtItsLastWriteAndNothingMoreIsSent) {
    Launches l;
    engine::PlayerPrefs::SetString(ZephloInAppEvents::TimeStampKey,
                                   ZephloInAppEvents::DateText(testkit::TestWorld::kStartTicks));
    l.Launch(testkit::TestWorld::kStartTicks);
    for (int minute = 0; minute < 62; ++minute) {
        l.Play(60);
        // Saves after each minute n at 60n + 1 seconds, until the stored time has passed the hour.
        l.events->OnApplicationFocus(false);  // a save every minute
    }
    const float stored = engine::PlayerPrefs::GetFloat(ZephloInAppEvents::CumulativeSessionTime);
    EXPECT_GE(stored, 60 * 60.0f);
    // The save after 60 minutes writes 3601 s, inside these bounds; a write after 61 minutes would
    // give 3661 s and fail.
    EXPECT_LT(stored, 61 * 60.0f);
    EXPECT_EQ(Launches::Sent().back(), "Cumulative_session_time_60mins");
    AttributionSdk::ClearRecord();
    // Quits the running object, which saves once more, then launches an hour later on the same
    // date, so neither a new day nor a milestone is due.
    l.Launch(testkit::TestWorld::kStartTicks + kHour);
    l.Play(10 * 60);
    EXPECT_TRUE(Launches::Sent().empty());
}

TEST(ZephloEngagement, TheSixtiethSecondOfANewDaySendsOnceAndLoginNeedsAnAuthenticatedPlayer) {
    Launches l;
    l.Launch(testkit::TestWorld::kStartTicks);  // the launch frame is the first second
    // With the launch frame this makes 59 seconds, one short of the engagement event. The empty
    // list also shows that no login event went out for a player who is not authenticated.
    l.Play(58);
    EXPECT_TRUE(Launches::Sent().empty());
    l.Play(1);
    EXPECT_EQ(Launches::Sent(), Names{"Game_engagement_day"});
    // Takes the play time to 180 s, so the 2-minute milestone joins the list after the engagement
    // event.
    l.Play(120);  // the next two checks fall on the same day
    EXPECT_EQ(Launches::Sent(), (Names{"Game_engagement_day", "Cumulative_session_time_2mins"}));

    AttributionSdk::ClearRecord();
    // Set before the launch, because the login event goes out in the launch frame.
    TavikCommon::PlenvoGames::PlenvoProfileHandler::SetAuthenticated(true);
    // Two hours later is still the same date, so the login event comes alone.
    l.Launch(testkit::TestWorld::kStartTicks + 2 * kHour);
    EXPECT_EQ(Launches::Sent(), Names{"af_login"});
}

TEST(ZephloFocus, LosingFocusSavesTheFourKeysAndGainingItRunsTheDayCheck) {
    Launches l;
    ZephloInAppEvents* events = l.Launch(testkit::TestWorld::kStartTicks);
    l.Play(90);
    events->OnApplicationFocus(false);
    // The values are not just set but saved, so they survive if the process ends while the app is
    // in the background.
    EXPECT_FALSE(engine::PlayerPrefs::HasUnsavedChanges());
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZephloInAppEvents::TimeStampKey), "01/01/2024");
    EXPECT_EQ(engine::PlayerPrefs::GetString(ZephloInAppEvents::RegularDaysKey), "01/01/2024");
    EXPECT_EQ(engine::PlayerPrefs::GetInt(ZephloInAppEvents::RegularDaysCountKey), 1);
    // One second for the launch frame plus the 90 played.
    EXPECT_FLOAT_EQ(engine::PlayerPrefs::GetFloat(ZephloInAppEvents::CumulativeSessionTime), 91.0f);

    // 01:00 on the next day, with the object still alive: regaining focus must count the new day
    // without a new launch.
    Clock::SetFixedUtcTicks(testkit::TestWorld::kStartTicks + kDay + kHour);
    events->OnApplicationFocus(true);
    EXPECT_EQ(events->regularDaysCount(), 2);

    // The cumulative-time event goes only above the last milestone.
    l.Play(40);  // 131 s: the 2-minute milestone goes out
    AttributionSdk::ClearRecord();
    // 131 s is two whole minutes, no higher than the 2-minute milestone already sent, so nothing
    // goes out.
    events->SendCumulativeTimeEvent();
    EXPECT_TRUE(AttributionSdk::events().empty());
    l.Play(60);
    // 191 s is three whole minutes, above the last milestone of 2, so the event goes out with "3".
    events->SendCumulativeTimeEvent();
    ASSERT_EQ(AttributionSdk::events().size(), 1u);
    EXPECT_EQ(AttributionSdk::events()[0].name, "cumulative_session_time");
    EXPECT_EQ(AttributionSdk::events()[0].values->at("timeInMinutes"), "3");
}

}  // namespace
