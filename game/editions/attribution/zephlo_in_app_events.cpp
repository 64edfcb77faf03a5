/*
 * Turns play time and dates of play into attribution events. Setup restores the counters from the
 * preference store and must finish before Update or a focus change does anything. From then on
 * Update feeds frame time to the daily engagement check and the cumulative milestones, while
 * gaining focus checks the run of consecutive days again and losing it saves. Events go out
 * through Send, which obeys one process-wide hold flag.
 */
#include "game/editions/attribution/zephlo_in_app_events.h"

#include "engine/core/engine.h"
#include "engine/core/game_object.h"
#include "engine/core/time.h"
#include "engine/io/player_prefs.h"
#include "engine/math/clock.h"
#include "platform/attribution/attribution_sdk.h"
#include "tavik-common/plenvo/plenvo_profile_handler.h"

using engine::Clock;
using platform::attribution::AttributionSdk;

namespace {

// The initializer runs on the first call only, so the hook that clears the hold on an engine reset
// is added once.
bool& Held() {
    static bool held = [] {
        engine::Engine::AddResetHook([] { Held() = false; });
        return false;
    }();
    return held;
}

}  // namespace

ZephloInAppEvents* ZephloInAppEvents::CreateGameObject() {
    if (ZephloInAppEvents* live = LiveInstance().Get()) return live;
    engine::GameObject* object = engine::GameObject::Create(kObjectName);
    auto* events = object->AddComponent<ZephloInAppEvents>();
    engine::GameObject::DontDestroyOnLoad(object);
    return events;
}

void ZephloInAppEvents::HoldEvents() {
    Held() = true;
}

void ZephloInAppEvents::ReleaseEvents() {
    Held() = false;
}

bool ZephloInAppEvents::eventsHeld() {
    return Held();
}

// An event sent during a hold is dropped, not queued, so releasing the hold does not replay it.
void ZephloInAppEvents::Send(std::string_view name) {
    if (!Held()) AttributionSdk::SendEvent(name);
}

void ZephloInAppEvents::Send(std::string_view name, const std::map<std::string, std::string>& values) {
    if (!Held()) AttributionSdk::SendEvent(name, values);
}

void ZephloInAppEvents::SendTutorialCompleteEvent() {
    Send("af_tutorial_completion");
}

// Reports whole minutes: 125 s gives 2. The last-sent mark is shared with UpdateCumulativeTime, so
// a report at 7 minutes leaves 10 as the next milestone.
void ZephloInAppEvents::SendCumulativeTimeEvent() {
    const int minutes = static_cast<int>(_cumulativeTime / 60.0f);
    if (minutes <= 0 || minutes <= _lastSentCumulativeTime) return;
    _lastSentCumulativeTime = minutes;
    Send("cumulative_session_time", {{"timeInMinutes", std::to_string(minutes)}});
}

void ZephloInAppEvents::Start() {
    Setup();
}

void ZephloInAppEvents::Setup() {
    if (TavikCommon::PlenvoGames::PlenvoProfileHandler::IsAuthenticated()) Send(afLogin);
    _engagementTimeElapsed = 0.0f;
    // Must come before the two steps below, which work from the restored time and dates. A stored
    // 7.5 minutes marks 7 as sent, so the next milestone is 10.
    Load();
    // Milestones already passed in earlier launches are not sent again.
    _lastSentCumulativeTime = static_cast<int>(_cumulativeTime / 60.0f);
    CheckRegularDaysEvent();
    _doneSetup = true;
}

// The format keeps no time of day, so a date read back stands for the start of its day.
std::string ZephloInAppEvents::DateText(std::int64_t date) {
    return Clock::FormatTicks(date, DATE_FORMAT);
}

std::int64_t ZephloInAppEvents::ReadDate(std::string_view text, std::int64_t fallback) {
    std::int64_t ticks = fallback;
    Clock::TryParseExact(text, DATE_FORMAT, ticks);
    return ticks;
}

// A missing date counts as yesterday, so a first launch already qualifies as a consecutive day and
// its first minute of play as a new engagement day.
void ZephloInAppEvents::Load() {
    const std::int64_t yesterday = Yesterday();
    _savedEngagementDate = engine::PlayerPrefs::HasKey(TimeStampKey)
                               ? ReadDate(engine::PlayerPrefs::GetString(TimeStampKey), yesterday)
                               : yesterday;
    _savedRegularDate = engine::PlayerPrefs::HasKey(RegularDaysKey)
                            ? ReadDate(engine::PlayerPrefs::GetString(RegularDaysKey), yesterday)
                            : yesterday;
    _regularDaysCount = engine::PlayerPrefs::GetInt(RegularDaysCountKey, 0);
    _cumulativeTime = engine::PlayerPrefs::GetFloat(CumulativeSessionTime, 0.0f);
}

void ZephloInAppEvents::Save() {
    engine::PlayerPrefs::SetString(TimeStampKey, DateText(_savedEngagementDate));
    engine::PlayerPrefs::SetString(RegularDaysKey, DateText(_savedRegularDate));
    engine::PlayerPrefs::SetInt(RegularDaysCountKey, _regularDaysCount);
    // From 61 minutes on, the stored play time stays at the last value saved.
    if (static_cast<int>(_cumulativeTime / 60.0f) <= MaxCumulativeSessionTimeInMinutes)
        engine::PlayerPrefs::SetFloat(CumulativeSessionTime, _cumulativeTime);
    engine::PlayerPrefs::Save();
}

void ZephloInAppEvents::CheckRegularDaysEvent() {
    CheckRegularDaysEvent(Clock::UtcNowTicks(), false);
}

void ZephloInAppEvents::CheckRegularDaysEvent(std::int64_t today, bool runTests) {
    // This test reads the real clock and not `today`, so RunTests has to bypass it to get its
    // made-up days through.
    if (IsSameDayAsToday(_savedRegularDate) && !runTests) return;
    if (IsYesterdayConsecutiveDay(_savedRegularDate, today)) {
        // The count before today's increment decides the event: from a first launch it is 0, 1,
        // then 2 on the third day, which sends D3_regular, and 6 on the seventh.
        const int count = _regularDaysCount;
        _savedRegularDate = today;
        _regularDaysCount = count + 1;
        if (count == 6) Send("D7_regular");
        if (count == 2) Send("D3_regular");
        return;
    }
    _regularDaysCount = 0;
    _savedRegularDate = today;
}

void ZephloInAppEvents::CheckEngagementEvent() {
    if (IsSameDayAsToday(_savedEngagementDate)) return;
    _savedEngagementDate = Clock::UtcNowTicks();
    Send("Game_engagement_day");
}

void ZephloInAppEvents::UpdateCumulativeTime(float frameTime) {
    _cumulativeTime += frameTime;
    const int minutes = static_cast<int>(_cumulativeTime / 60.0f);
    if (minutes <= _lastSentCumulativeTime) return;
    // The highest milestone reached: one long frame (a return from the background) that jumps over a
    // milestone still sends the one it landed past, instead of none.
    int milestone = 0;
    // The last match wins, so the table must stay in ascending order. A jump from 4 to 11 minutes
    // ends on 10, and 5 is never sent.
    for (int m : kCumulativeMilestones)
        if (m <= minutes) milestone = m;
    if (milestone <= _lastSentCumulativeTime) return;
    _lastSentCumulativeTime = milestone;
    Send("Cumulative_session_time_" + std::to_string(milestone) + "mins");
}

void ZephloInAppEvents::Update() {
    // Returning before either counter moves keeps a hold from using up the day's engagement event.
    if (!_doneSetup || Held()) return;
    const float frameTime = engine::Time::unscaledDeltaTime();
    _engagementTimeElapsed += frameTime;
    if (_engagementTimeElapsed >= maxEngagementTime) {
        _engagementTimeElapsed = 0.0f;
        CheckEngagementEvent();
    }
    UpdateCumulativeTime(frameTime);
}

void ZephloInAppEvents::OnApplicationFocus(bool hasFocus) {
    if (!_doneSetup) return;
    // The game can return from the background on a later day without a new Start, so the day is
    // checked here too.
    if (hasFocus)
        CheckRegularDaysEvent();
    else
        Save();
}

bool ZephloInAppEvents::IsSameDayAsToday(std::int64_t dateToCheck) {
    return IsSameDayAsToday(dateToCheck, Clock::UtcNowTicks());
}

// Measures elapsed time, not calendar dates: 23 hours either way is the same day, 25 hours is not.
bool ZephloInAppEvents::IsSameDayAsToday(std::int64_t dateToCheck, std::int64_t today) {
    // Whole days, truncated towards zero.
    return (today - dateToCheck) / Clock::kTicksPerDay == 0;
}

bool ZephloInAppEvents::IsYesterdayConsecutiveDay(std::int64_t dateToCheck) {
    return IsYesterdayConsecutiveDay(dateToCheck, Clock::UtcNowTicks());
}

// True from 24 up to but not including 48 hours: 30 hours passes, 48 does not.
bool ZephloInAppEvents::IsYesterdayConsecutiveDay(std::int64_t dateToCheck, std::int64_t today) {
    const std::int64_t difference = today - dateToCheck;
    return difference / Clock::kTicksPerDay == 1 && difference >= Clock::kTicksPerDay;
}

std::int64_t ZephloInAppEvents::Yesterday() {
    return Clock::UtcNowTicks() - Clock::kTicksPerDay;
}

// Works on the live counters and can send real events. The count rises by one twice, then the
// two-day gap before the last call sets it to 0.
void ZephloInAppEvents::RunTests() {
    _savedRegularDate = Yesterday();
    const std::int64_t now = Clock::UtcNowTicks();
    CheckRegularDaysEvent(now, true);
    CheckRegularDaysEvent(now + Clock::kTicksPerDay, true);
    CheckRegularDaysEvent(now + 3 * Clock::kTicksPerDay, true);
}
