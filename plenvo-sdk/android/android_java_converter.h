#pragma once
// AndroidJavaConverter: the service's answer objects as PlenvoResult records. An answer holds "error"
// (an object with the int "code" and the text "message", null on success) and "data" (the payload).
//
// A parser turns the data object into a T, or says why it cannot; an answer that cannot be understood
// (a field missing or of the wrong kind, anywhere) becomes a failed result with kParseErrorCode and one
// error line, so that no request is left without an answer. An answer with an error never reaches the
// parser.

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "platform/android/java_object.h"
#include "plenvo-sdk/api/player_access_records.h"
#include "plenvo-sdk/api/plenvo_result.h"
#include "plenvo-sdk/api/presence_records.h"
#include "plenvo-sdk/api/profile_records.h"
#include "plenvo-sdk/api/progression_records.h"

namespace Plenvo::Games {

/// What a parser makes of a data object: the value, or why there is none.
template <class T>
struct Parsed {
    std::optional<T> value;
    std::string error;
    /// The failed result to answer with, when the parser names one (else: an unreadable answer).
    std::optional<PlenvoError> answer;

    static Parsed Of(T made) { return Parsed{std::move(made), {}, std::nullopt}; }
    static Parsed Failed(std::string why) { return Parsed{std::nullopt, std::move(why), std::nullopt}; }
    static Parsed FailedWith(PlenvoError answer) {
        std::string why = answer.message();
        return Parsed{std::nullopt, std::move(why), std::move(answer)};
    }
    explicit operator bool() const { return value.has_value(); }
};

class AndroidJavaConverter {
  public:
    /// The code of a result whose answer could not be understood (also "Failed to parse ReadslotResult").
    static constexpr int kParseErrorCode = -1100;
    /// The code of a request the bridge could not hand to the service (the call itself failed).
    static constexpr int kBridgeErrorCode = -1101;

    /// The data object may be null (a success without data); parsers say what that means for them.
    template <class T>
    using DataParser = std::function<Parsed<T>(const platform::android::JavaObject& data)>;

    template <class T>
    static PlenvoResult<T> toPlenvoResult(const platform::android::JavaObject& answer,
                                          const DataParser<T>& parser, std::string_view what) {
        std::string why;
        std::optional<PlenvoError> error = ReadError(answer, why);
        if (!why.empty()) return Unreadable<T>(what, why);
        if (error) return PlenvoResult<T>(std::move(*error));
        platform::android::Read<platform::android::JavaObject> data = answer.GetObject("data");
        if (!data) return Unreadable<T>(what, data.error);
        Parsed<T> parsed = parser(data.value);
        if (parsed.answer) {
            LogUnreadable(what, parsed.error);
            return PlenvoResult<T>(std::move(*parsed.answer));
        }
        if (!parsed) return Unreadable<T>(what, parsed.error);
        return PlenvoResult<T>(std::move(*parsed.value));
    }

    static PlenvoResult<void> toUntypedPlenvoResult(const platform::android::JavaObject& answer,
                                                    std::string_view what);

    /// The answer's error, none on success; `why` is set when the answer cannot be read.
    static std::optional<PlenvoError> ReadError(const platform::android::JavaObject& answer,
                                                std::string& why);

    /// A failed result for an answer that could not be understood, with its one log line.
    template <class T>
    static PlenvoResult<T> Unreadable(std::string_view what, const std::string& why) {
        LogUnreadable(what, why);
        return PlenvoResult<T>(kParseErrorCode, "Unreadable answer to " + std::string(what));
    }
    static void LogUnreadable(std::string_view what, const std::string& why);

    // --- Data parsers of the profile, access and progression answers -----------------------------
    // Missing or mistyped fields fail the whole answer; absent (null) elements of lists are skipped.

    using JavaObject = platform::android::JavaObject;
    using StatRecord = Progression::Stats::StatRecord;
    using AggregatedStat = Progression::Stats::AggregatedStat;
    using SubmitStatRecordResult = Progression::Stats::SubmitStatRecordResult;
    using LeaderboardEntry = Progression::Leaderboards::LeaderboardEntry;
    using LeaderboardEntryPage = Progression::Leaderboards::LeaderboardEntryPage;
    using LeaderboardInfo = Progression::Leaderboards::LeaderboardInfo;
    using Achievement = Progression::Achievements::Achievement;
    using Profile = Player::Profiles::Profile;
    using ProfileResult = Player::Profiles::ProfileResult;

    /// The data object's text ("toString"); null data fails.
    static Parsed<std::string> ToText(const JavaObject& data);
    /// The text field "playerId".
    static Parsed<Player::Access::PlayerAccessInfo> ToPlayerAccessInfo(const JavaObject& data);
    /// A map of profile answers: "error" gives a failed entry, "profile" ("handle", "playerId") a profile,
    /// neither adds nothing.
    static Parsed<std::map<std::string, ProfileResult>> ToProfilesResult(const JavaObject& data);

    /// None for null; else "name" and the int "value".
    static Parsed<std::optional<StatRecord>> ToStatItem(const JavaObject& object);
    static Parsed<std::optional<AggregatedStat>> ToAggregatedStat(const JavaObject& object);
    /// "submittedStat" and "aggregatedStat".
    static Parsed<SubmitStatRecordResult> ToSubmitStatResult(const JavaObject& data);
    /// The int fields "position" and "rank", the long "score", the "profile" ("playerId", "handle").
    static Parsed<LeaderboardEntry> ToLeaderboardEntry(const JavaObject& object);
    /// "leaderboardEntries" (absent ones skipped), the cursors, "getHasPreviousPage", "getHasNextPage".
    static Parsed<LeaderboardEntryPage> ToLeaderboardEntriesResult(const JavaObject& object);
    /// The int "entryCount" and the text "name".
    static Parsed<LeaderboardInfo> ToLeaderboardInfo(const JavaObject& data);
    /// None for null; else "name" and the bool "isLocked".
    static Parsed<std::optional<Achievement>> ToAchievementEntry(const JavaObject& object);
    static Parsed<std::vector<Achievement>> ToAchievementsResult(const JavaObject& data);
    /// Profiles of "playerId" and "handle".
    static Parsed<std::vector<Profile>> ToFriendsResult(const JavaObject& data);
    /// A map of presence answers: "error", or "presence" with the enumeration "status" (its ordinal) and
    /// "playerId"; neither adds nothing.
    static Parsed<std::map<std::string, PresenceInfoResult>> ToPresenceResult(const JavaObject& data);
};

}  // namespace Plenvo::Games
