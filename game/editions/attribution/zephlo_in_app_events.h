#pragma once
// ZephloInAppEvents: sends the game's engagement milestones to the attribution SDK from its own
// persistent object: a login, the third and seventh consecutive day of play, the first minute of play
// on each new day, cumulative play-time milestones and the end of the tutorial. Its counters live in
// the global preference store and are written on focus loss. Dates are UTC ticks; frame time is
// unscaled.
//
// Sending can be held (the attribution provider holds it when it stops, and releases it once a player
// who allows attribution has become the customer): while held nothing is sent and play time is not
// counted, so no event goes out under a previous player's id.

#include <array>
#include <cstdint>
#include <map>
#include <string>
#include <string_view>

#include "tavik-common/core/General/service.h"

class ZephloInAppEvents : public Service<ZephloInAppEvents> {
  public:
    static constexpr const char* kObjectName = "ZephloInAppEvents";
    static constexpr const char* afLogin = "af_login";
    static constexpr const char* DATE_FORMAT = "MM/dd/yyyy";
    static constexpr const char* TimeStampKey = "af_timeStamp";
    static constexpr const char* RegularDaysKey = "af_regularDays";
    static constexpr const char* RegularDaysCountKey = "af_regularDaysCount";
    static constexpr const char* CumulativeSessionTime = "af_cumulativeSessionTime";
    static constexpr float maxEngagementTime = 60.0f;
    static constexpr int MaxCumulativeSessionTimeInMinutes = 60;
    static constexpr std::array<int, 10> kCumulativeMilestones = {2, 5, 10, 15, 20, 25, 30, 40, 50, 60};

    /// No effect; kept for the editor.
    bool ShowLogs = false;

    /// The live instance, else a new persistent object "ZephloInAppEvents" carrying a new one.
    static ZephloInAppEvents* CreateGameObject();

    /// "af_tutorial_completion".
    void SendTutorialCompleteEvent();
    /// "cumulative_session_time" with "timeInMinutes", only above the last milestone sent.
    void SendCumulativeTimeEvent();

    void Setup();
    void Load();
    void Save();
    void CheckRegularDaysEvent();
    void CheckRegularDaysEvent(std::int64_t today, bool runTests);
    void CheckEngagementEvent();
    void UpdateCumulativeTime(float frameTime);

    static bool IsSameDayAsToday(std::int64_t dateToCheck);
    static bool IsSameDayAsToday(std::int64_t dateToCheck, std::int64_t today);
    static bool IsYesterdayConsecutiveDay(std::int64_t dateToCheck);
    static bool IsYesterdayConsecutiveDay(std::int64_t dateToCheck, std::int64_t today);
    /// Now (UTC) minus one day.
    static std::int64_t Yesterday();
    /// The stored form of a date, and its exact reading (a text that does not parse gives `fallback`).
    static std::string DateText(std::int64_t date);
    static std::int64_t ReadDate(std::string_view text, std::int64_t fallback);

    /// A self-check of the day count without caller: yesterday, then today, tomorrow and three days on.
    void RunTests();
    void Log(std::string_view) {}

    static void HoldEvents();
    static void ReleaseEvents();
    static bool eventsHeld();

    void Start() override;
    void Update() override;
    void OnApplicationFocus(bool hasFocus) override;

    std::int64_t savedEngagementDate() const { return _savedEngagementDate; }
    std::int64_t savedRegularDate() const { return _savedRegularDate; }
    int regularDaysCount() const { return _regularDaysCount; }
    float cumulativeTime() const { return _cumulativeTime; }
    int lastSentCumulativeTime() const { return _lastSentCumulativeTime; }
    bool doneSetup() const { return _doneSetup; }

  private:
    static void Send(std::string_view name);
    static void Send(std::string_view name, const std::map<std::string, std::string>& values);

    std::int64_t _savedEngagementDate = 0;
    std::int64_t _savedRegularDate = 0;
    int _regularDaysCount = 0;
    float _cumulativeTime = 0.0f;
    int _lastSentCumulativeTime = 0;
    float _engagementTimeElapsed = 0.0f;
    bool _doneSetup = false;
};
