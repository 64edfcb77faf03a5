// AndroidJavaConverter: the profile, access and progression answers. Player ids reach the log only as
// digests.

#include "plenvo-sdk/android/android_java_converter.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games {
namespace {

using platform::android::JavaObject;
using platform::android::JavaValue;
using platform::android::Read;

// Shortens the failure returns below. T has to be named at each call, since it cannot be deduced
// from the error text.
template <class T>
Parsed<T> Fail(const std::string& why) {
    return Parsed<T>::Failed(why);
}

/// A required text field; null reads as empty.
bool Text(const JavaObject& object, std::string_view field, std::string& out, std::string& why) {
    Read<std::optional<std::string>> read = object.GetText(field);
    // On failure only why is written and out keeps its old value; on success it is the other way
    // round. Calls can therefore be chained with ||, and the first failing field decides the
    // message.
    if (!read) {
        why = read.error;
        return false;
    }
    out = read.value.value_or("");
    return true;
}

/// Walks a list with "size" and "get"(i); elements that are null are skipped, the others parsed.
template <class T, class Each>
Parsed<std::vector<T>> WalkList(const JavaObject& list, bool logIndex, Each each) {
    std::vector<T> items;
    // A null list counts as an empty one and succeeds, so callers that need a list to be present
    // must check for it themselves.
    if (list.IsNull()) return Parsed<std::vector<T>>::Of(std::move(items));
    Read<std::int32_t> size = list.CallInt("size");
    if (!size) return Fail<std::vector<T>>(size.error);
    for (std::int32_t i = 0; i < size.value; ++i) {
        if (logIndex) PvLog::Log("[" + std::to_string(i) + "]");
        Read<JavaObject> element = list.CallObject("get", {JavaValue::Int(i)});
        if (!element) return Fail<std::vector<T>>(element.error);
        // The skip comes before each, so the parsers given to this function can rely on a non-null
        // element. The result may be shorter than size: the elements {A, null, B} give two items,
        // while the index log still shows [0], [1] and [2].
        if (element.value.IsNull()) continue;
        Parsed<T> parsed = each(element.value);
        // One unreadable element fails the whole list, and the items parsed before it are
        // discarded.
        if (!parsed) return Fail<std::vector<T>>(parsed.error);
        items.push_back(std::move(*parsed.value));
    }
    return Parsed<std::vector<T>>::Of(std::move(items));
}

/// Walks a map with "entrySet", "iterator", "hasNext", "next", "getKey" and "getValue"; each value
/// gives an entry or nothing.
template <class T, class Each>
Parsed<std::map<std::string, T>> WalkMap(const JavaObject& map, Each each) {
    using Result = Parsed<std::map<std::string, T>>;
    std::map<std::string, T> entries;
    if (map.IsNull()) return Result::Of(std::move(entries));
    Read<JavaObject> set = map.CallObject("entrySet");
    // A failed call and a null answer are told apart here: the first brings its own error, the
    // second needs a fixed text. The iterator, the entry and the key below are handled the same
    // way.
    if (!set || set.value.IsNull()) return Fail<std::map<std::string, T>>(set ? "no entry set" : set.error);
    Read<JavaObject> iterator = set.value.CallObject("iterator");
    if (!iterator || iterator.value.IsNull())
        return Fail<std::map<std::string, T>>(iterator ? "no iterator" : iterator.error);
    for (;;) {
        Read<bool> more = iterator.value.CallBool("hasNext");
        // A failed hasNext must not be taken for a false one, or a walk that broke off halfway
        // would pass for a complete map.
        if (!more) return Fail<std::map<std::string, T>>(more.error);
        if (!more.value) break;
        Read<JavaObject> entry = iterator.value.CallObject("next");
        if (!entry || entry.value.IsNull())
            return Fail<std::map<std::string, T>>(entry ? "a null entry" : entry.error);
        Read<std::optional<std::string>> key = entry.value.CallText("getKey");
        if (!key || !key.value) return Fail<std::map<std::string, T>>(key ? "a null key" : key.error);
        Read<JavaObject> value = entry.value.CallObject("getValue");
        // Unlike a null key, a null value is let through: each decides what it means, and the two
        // parsers that use this walk leave such an entry out.
        if (!value) return Fail<std::map<std::string, T>>(value.error);
        Parsed<std::optional<T>> parsed = each(value.value);
        if (!parsed) return Fail<std::map<std::string, T>>(parsed.error);
        // The value is an optional within an optional. An empty outer one is a failure and has
        // ended the walk above; an empty inner one means there is nothing to add for this key.
        // Should a key come twice, the later value replaces the earlier.
        if (*parsed.value) entries.insert_or_assign(std::move(*key.value), std::move(**parsed.value));
    }
    return Result::Of(std::move(entries));
}

/// An entry's "error" object, when it has one; `why` is set for an unreadable one.
std::optional<PlenvoError> EntryError(const JavaObject& value, std::string& why) {
    // The caller must have ruled out a null value already. As with ReadError, an empty return
    // means either no error or an unreadable one, so why has to be tested before the result.
    Read<JavaObject> error = value.GetObject("error");
    if (!error) {
        why = error.error;
        return std::nullopt;
    }
    if (error.value.IsNull()) return std::nullopt;
    Read<std::int32_t> code = error.value.GetInt("code");
    Read<std::optional<std::string>> message = error.value.GetText("message");
    // Both fields are read before either is checked; when both fail, the error of the code is the
    // one reported.
    if (!code || !message) {
        why = !code ? code.error : message.error;
        return std::nullopt;
    }
    return PlenvoError(code.value, message.value.value_or(""));
}

// Shared by the profile map, the leaderboard entries and the friends list. It does not test for
// null itself: the list walk skips null elements, and the other two callers check the object
// first. A null playerId or handle still gives a profile, with an empty text in its place.
Parsed<AndroidJavaConverter::Profile> ToProfile(const JavaObject& object) {
    std::string why;
    std::string playerId;
    std::string handle;
    if (!Text(object, "playerId", playerId, why) || !Text(object, "handle", handle, why))
        return Fail<AndroidJavaConverter::Profile>(why);
    return Parsed<AndroidJavaConverter::Profile>::Of(AndroidJavaConverter::Profile(playerId, handle));
}

}  // namespace

Parsed<std::string> AndroidJavaConverter::ToText(const JavaObject& data) {
    if (data.IsNull()) return Fail<std::string>("no data");
    // Every Java object has toString, so this does not depend on the class of the data. A null
    // returned by it becomes an empty text rather than a failure.
    Read<std::optional<std::string>> text = data.CallText("toString");
    if (!text) return Fail<std::string>(text.error);
    return Parsed<std::string>::Of(text.value.value_or(""));
}

Parsed<Player::Access::PlayerAccessInfo> AndroidJavaConverter::ToPlayerAccessInfo(const JavaObject& data) {
    if (data.IsNull()) return Fail<Player::Access::PlayerAccessInfo>("no data");
    std::string why;
    std::string playerId;
    // A playerId that is present but null passes as an empty id; the failure here is for a field
    // that cannot be read.
    if (!Text(data, "playerId", playerId, why)) return Fail<Player::Access::PlayerAccessInfo>(why);
    return Parsed<Player::Access::PlayerAccessInfo>::Of(Player::Access::PlayerAccessInfo(playerId));
}

Parsed<std::map<std::string, AndroidJavaConverter::ProfileResult>> AndroidJavaConverter::ToProfilesResult(
    const JavaObject& data) {
    return WalkMap<ProfileResult>(data, [](const JavaObject& value) -> Parsed<std::optional<ProfileResult>> {
        if (value.IsNull()) return Parsed<std::optional<ProfileResult>>::Of(std::nullopt);
        std::string why;
        std::optional<PlenvoError> error = EntryError(value, why);
        if (!why.empty()) return Fail<std::optional<ProfileResult>>(why);
        // The error is looked at before the profile, so an entry carrying both becomes a failed
        // one. To the walk it is still a success: one player's error stays in the map under its
        // key, while an unreadable field fails the map as a whole.
        if (error) return Parsed<std::optional<ProfileResult>>::Of(ProfileResult(std::move(*error)));
        Read<JavaObject> profile = value.GetObject("profile");
        if (!profile) return Fail<std::optional<ProfileResult>>(profile.error);
        if (profile.value.IsNull()) return Parsed<std::optional<ProfileResult>>::Of(std::nullopt);
        Parsed<Profile> parsed = ToProfile(profile.value);
        if (!parsed) return Fail<std::optional<ProfileResult>>(parsed.error);
        return Parsed<std::optional<ProfileResult>>::Of(ProfileResult(std::move(*parsed.value)));
    });
}

Parsed<std::optional<AndroidJavaConverter::StatRecord>> AndroidJavaConverter::ToStatItem(
    const JavaObject& object) {
    using Result = Parsed<std::optional<StatRecord>>;
    // Absence is a successful parse with an empty optional inside, so callers need two tests: the
    // Parsed itself for failure, then *value for absence.
    if (object.IsNull()) return Result::Of(std::nullopt);
    std::string why;
    std::string name;
    if (!Text(object, "name", name, why)) return Result::Failed(why);
    Read<std::int32_t> value = object.GetInt("value");
    if (!value) return Result::Failed(value.error);
    return Result::Of(StatRecord(name, value.value));
}

Parsed<std::optional<AndroidJavaConverter::AggregatedStat>> AndroidJavaConverter::ToAggregatedStat(
    const JavaObject& object) {
    using Result = Parsed<std::optional<AggregatedStat>>;
    // An aggregated stat has the same two fields as a stat record, so ToStatItem reads it and its
    // three outcomes are passed on: failure, absence, or a record rebuilt in the other type. A
    // name "wins" with the value 12 becomes AggregatedStat("wins", 12).
    Parsed<std::optional<StatRecord>> stat = ToStatItem(object);
    if (!stat) return Result::Failed(stat.error);
    if (!*stat.value) return Result::Of(std::nullopt);
    return Result::Of(AggregatedStat((*stat.value)->Name(), (*stat.value)->Value()));
}

Parsed<AndroidJavaConverter::SubmitStatRecordResult> AndroidJavaConverter::ToSubmitStatResult(
    const JavaObject& data) {
    using Result = Parsed<SubmitStatRecordResult>;
    if (data.IsNull()) return Result::Failed("no data");
    Read<JavaObject> submitted = data.GetObject("submittedStat");
    if (!submitted) return Result::Failed(submitted.error);
    Read<JavaObject> aggregated = data.GetObject("aggregatedStat");
    if (!aggregated) return Result::Failed(aggregated.error);
    Parsed<std::optional<StatRecord>> stat = ToStatItem(submitted.value);
    Parsed<std::optional<AggregatedStat>> total = ToAggregatedStat(aggregated.value);
    // Either stat may be null in a good answer and then reaches the result as an empty optional.
    // When both are unreadable, the error of the submitted one is reported.
    if (!stat || !total) return Result::Failed(!stat ? stat.error : total.error);
    return Result::Of(SubmitStatRecordResult(std::move(*stat.value), std::move(*total.value)));
}

Parsed<AndroidJavaConverter::LeaderboardEntry> AndroidJavaConverter::ToLeaderboardEntry(
    const JavaObject& object) {
    using Result = Parsed<LeaderboardEntry>;
    if (object.IsNull()) return Result::Failed("no entry");
    Read<std::int32_t> position = object.GetInt("position");
    Read<std::int32_t> rank = object.GetInt("rank");
    Read<std::int64_t> score = object.GetLong("score");
    // The nested choice names the first failing field in the order position, rank, score, although
    // all three have been read by then.
    if (!position || !rank || !score)
        return Result::Failed(!position ? position.error : !rank ? rank.error : score.error);
    Read<JavaObject> profileObject = object.GetObject("profile");
    // A profile is required here, unlike in the profile map, where a missing one just leaves the
    // entry out. Through the list walk, one entry without a profile fails the whole page.
    if (!profileObject || profileObject.value.IsNull())
        return Result::Failed(profileObject ? "no profile" : profileObject.error);
    Parsed<Profile> profile = ToProfile(profileObject.value);
    if (!profile) return Result::Failed(profile.error);
    PvLog::Log("rank= " + std::to_string(rank.value) + ",(" + std::to_string(position.value) + "), score:" +
               std::to_string(score.value) + ", playerID=" + PvLog::IdDigest(profile.value->PlayerID()) +
               ", handle=" + profile.value->Handle());
    // Position and rank are both 32-bit integers, so swapping them would still compile. The
    // constructor takes the position first while the log line above starts with the rank: position
    // 3, rank 2 and score 900 are logged as "rank= 2,(3), score:900".
    return Result::Of(LeaderboardEntry(position.value, rank.value, score.value, std::move(*profile.value)));
}

Parsed<AndroidJavaConverter::LeaderboardEntryPage> AndroidJavaConverter::ToLeaderboardEntriesResult(
    const JavaObject& object) {
    using Result = Parsed<LeaderboardEntryPage>;
    if (object.IsNull()) return Result::Failed("no page");
    Read<JavaObject> list = object.GetObject("leaderboardEntries");
    if (!list) return Result::Failed(list.error);
    // A null list gives a page without entries, not a failure. The walk logs each index before its
    // element is parsed, so "[0]" stands directly above the line of the first entry.
    Parsed<std::vector<LeaderboardEntry>> entries =
        WalkList<LeaderboardEntry>(list.value, true, ToLeaderboardEntry);
    if (!entries) return Result::Failed(entries.error);
    std::string why;
    std::string start;
    std::string end;
    // A null cursor becomes an empty text, so the page itself cannot tell a null cursor from an
    // empty one.
    if (!Text(object, "startCursor", start, why) || !Text(object, "endCursor", end, why))
        return Result::Failed(why);
    Read<bool> before = object.CallBool("getHasPreviousPage");
    Read<bool> after = object.CallBool("getHasNextPage");
    if (!before || !after) return Result::Failed(!before ? before.error : after.error);
    return Result::Of(LeaderboardEntryPage(start, end, before.value, after.value, std::move(*entries.value)));
}

Parsed<AndroidJavaConverter::LeaderboardInfo> AndroidJavaConverter::ToLeaderboardInfo(
    const JavaObject& data) {
    using Result = Parsed<LeaderboardInfo>;
    if (data.IsNull()) return Result::Failed("no data");
    Read<std::int32_t> count = data.GetInt("entryCount");
    if (!count) return Result::Failed(count.error);
    std::string why;
    std::string name;
    if (!Text(data, "name", name, why)) return Result::Failed(why);
    return Result::Of(LeaderboardInfo(count.value, name));
}

Parsed<std::optional<AndroidJavaConverter::Achievement>> AndroidJavaConverter::ToAchievementEntry(
    const JavaObject& object) {
    using Result = Parsed<std::optional<Achievement>>;
    if (object.IsNull()) return Result::Of(std::nullopt);
    std::string why;
    std::string name;
    if (!Text(object, "name", name, why)) return Result::Failed(why);
    Read<bool> locked = object.GetBool("isLocked");
    if (!locked) return Result::Failed(locked.error);
    PvLog::Log("ToAchievementEntry name: " + name + ", isLocked: " + PvLog::Text(locked.value));
    return Result::Of(Achievement(name, locked.value));
}

Parsed<std::vector<AndroidJavaConverter::Achievement>> AndroidJavaConverter::ToAchievementsResult(
    const JavaObject& data) {
    Parsed<std::vector<Achievement>> achievements =
        WalkList<Achievement>(data, true, [](const JavaObject& element) -> Parsed<Achievement> {
            // ToAchievementEntry can answer "absent" but the list walk wants a plain Achievement,
            // so this unwraps it. The double dereference below holds because the walk has skipped
            // null elements and ToAchievementEntry gives an empty optional for null alone;
            // returning one in another case would break it.
            Parsed<std::optional<Achievement>> entry = ToAchievementEntry(element);
            if (!entry) return Parsed<Achievement>::Failed(entry.error);
            return Parsed<Achievement>::Of(std::move(**entry.value));  // the element is not null here
        });
    // Logged on success only. The count leaves out skipped null elements, so it can be lower than
    // the indexes logged during the walk suggest.
    if (achievements)
        PvLog::Log("ToAchievementsResult achievements: [" + std::to_string(achievements.value->size()) +
                   " achievements]");
    return achievements;
}

Parsed<std::vector<AndroidJavaConverter::Profile>> AndroidJavaConverter::ToFriendsResult(
    const JavaObject& data) {
    // ToProfile already returns a plain Profile, so it goes to the walk directly, without the
    // unwrapping that achievements need.
    Parsed<std::vector<Profile>> friends = WalkList<Profile>(data, true, ToProfile);
    if (friends)
        PvLog::Log("ToFriendsResult friends: [" + std::to_string(friends.value->size()) + " profiles]");
    return friends;
}

Parsed<std::map<std::string, PresenceInfoResult>> AndroidJavaConverter::ToPresenceResult(
    const JavaObject& data) {
    return WalkMap<PresenceInfoResult>(
        data, [](const JavaObject& value) -> Parsed<std::optional<PresenceInfoResult>> {
            using Result = Parsed<std::optional<PresenceInfoResult>>;
            if (value.IsNull()) return Result::Of(std::nullopt);
            std::string why;
            std::optional<PlenvoError> error = EntryError(value, why);
            if (!why.empty()) return Result::Failed(why);
            // As in the profile map, an error takes precedence over a presence and becomes an
            // entry of its own instead of failing the parse.
            if (error) return Result::Of(PresenceInfoResult(std::move(*error)));
            Read<JavaObject> presence = value.GetObject("presence");
            if (!presence) return Result::Failed(presence.error);
            if (presence.value.IsNull()) return Result::Of(std::nullopt);
            Read<JavaObject> status = presence.value.GetObject("status");
            // A missing presence leaves the player out, but a presence without a status fails the
            // whole map, since no default status is assumed.
            if (!status || status.value.IsNull()) return Result::Failed(status ? "no status" : status.error);
            // A Java enumeration's ordinal is its constant's place in the declaration, counted
            // from zero. The values of PresenceStatus have to follow that order: reordering the
            // constants on one side alone could swap the states without an error.
            Read<std::int32_t> ordinal = status.value.CallInt("ordinal");
            if (!ordinal) return Result::Failed(ordinal.error);
            // Keeps the cast below to the two named states. Any other ordinal, such as that of a
            // constant added to the Java enumeration, fails the whole answer and not just this
            // player's entry.
            if (ordinal.value != static_cast<int>(PresenceStatus::Online) &&
                ordinal.value != static_cast<int>(PresenceStatus::Offline))
                return Result::Failed("presence status " + std::to_string(ordinal.value) + " is not known");
            std::string playerId;
            if (!Text(presence.value, "playerId", playerId, why)) return Result::Failed(why);
            return Result::Of(
                PresenceInfoResult(PresenceInfo(playerId, static_cast<PresenceStatus>(ordinal.value))));
        });
}

}  // namespace Plenvo::Games
