/*
 * Ties each answer type to the converter that reads it from the data object and to a callback
 * name, all fixed at compile time as template arguments. Most converters are passed directly. The
 * aggregated stat and the unlocked achievement go through detail::Required, because their
 * converters may succeed with nothing while the callback's result type has no room for an absent
 * value.
 */
#pragma once
// The result callbacks of the social and progression answers (friends, presence, statistics,
// leaderboards, achievements). No operation of this program makes them yet.

#include <map>
#include <string>
#include <vector>

#include "plenvo-sdk/android/android_data_callback.h"

namespace Plenvo::Games {

namespace detail {

/// A required stat: the converters give none for null data, which here is a failure.
template <class T, Parsed<std::optional<T>> (*Converter)(const platform::android::JavaObject&)>
Parsed<T> Required(const platform::android::JavaObject& data) {
    // Two levels are unwrapped in order: the outer one says whether the data could be read, the
    // inner one whether there was anything in it. A failed parse keeps its own error, a parse that
    // gave an empty optional becomes "no data", and a present value is moved out. The outer check
    // must come first, since the value is dereferenced after it.
    Parsed<std::optional<T>> parsed = Converter(data);
    if (!parsed) return Parsed<T>::Failed(parsed.error);
    if (!*parsed.value) return Parsed<T>::Failed("no data");
    return Parsed<T>::Of(std::move(**parsed.value));
}

}  // namespace detail

namespace callback_names {
// These are named arrays because a string literal cannot be a template argument. Being inline,
// each has one address in the whole program, so an alias means the same type wherever the header
// is included.
inline constexpr char kGetFriends[] = "AndroidGetFriendsCallback";
inline constexpr char kGetPresenceInfo[] = "AndroidGetPresenceInfoCallback";
inline constexpr char kGetAggregatedStat[] = "AndroidGetAggregatedStatCallback";
inline constexpr char kSubmitStat[] = "AndroidSubmitStatCallback";
// Goes with a page of entries, the next name with a single entry. Swapping them would still
// compile.
inline constexpr char kLeaderboardEntries[] = "AndroidLeaderboardEntriesCallback";
inline constexpr char kLeaderboardEntry[] = "AndroidLeaderboardEntryCallback";
inline constexpr char kLeaderboardInfo[] = "AndroidLeaderboardInfoCallback";
inline constexpr char kGetAchievements[] = "AndroidGetAchievementsCallback";
inline constexpr char kUnlockAchievement[] = "AndroidUnlockAchievementCallback";
}  // namespace callback_names

using AndroidGetFriendsCallback =
    AndroidDataCallback<std::vector<AndroidJavaConverter::Profile>, AndroidJavaConverter::ToFriendsResult,
                        callback_names::kGetFriends>;
using AndroidGetPresenceInfoCallback =
    AndroidDataCallback<std::map<std::string, PresenceInfoResult>, AndroidJavaConverter::ToPresenceResult,
                        callback_names::kGetPresenceInfo>;
using AndroidGetAggregatedStatCallback = AndroidDataCallback<
    AndroidJavaConverter::AggregatedStat,
    detail::Required<AndroidJavaConverter::AggregatedStat, AndroidJavaConverter::ToAggregatedStat>,
    callback_names::kGetAggregatedStat>;
using AndroidSubmitStatCallback =
    AndroidDataCallback<AndroidJavaConverter::SubmitStatRecordResult,
                        AndroidJavaConverter::ToSubmitStatResult, callback_names::kSubmitStat>;
using AndroidLeaderboardEntriesCallback =
    AndroidDataCallback<AndroidJavaConverter::LeaderboardEntryPage,
                        AndroidJavaConverter::ToLeaderboardEntriesResult,
                        callback_names::kLeaderboardEntries>;
using AndroidLeaderboardEntryCallback =
    AndroidDataCallback<AndroidJavaConverter::LeaderboardEntry, AndroidJavaConverter::ToLeaderboardEntry,
                        callback_names::kLeaderboardEntry>;
using AndroidLeaderboardInfoCallback =
    AndroidDataCallback<AndroidJavaConverter::LeaderboardInfo, AndroidJavaConverter::ToLeaderboardInfo,
                        callback_names::kLeaderboardInfo>;
using AndroidGetAchievementsCallback =
    AndroidDataCallback<std::vector<AndroidJavaConverter::Achievement>,
                        AndroidJavaConverter::ToAchievementsResult, callback_names::kGetAchievements>;
using AndroidUnlockAchievementCallback = AndroidDataCallback<
    AndroidJavaConverter::Achievement,
    detail::Required<AndroidJavaConverter::Achievement, AndroidJavaConverter::ToAchievementEntry>,
    callback_names::kUnlockAchievement>;

}  // namespace Plenvo::Games
