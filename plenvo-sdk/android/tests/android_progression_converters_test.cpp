/*
 * Feeds hand-built Java records to the result callbacks for stats, leaderboards, achievements,
 * friends and presence, and checks the C++ value or error that comes out. Small builders make the
 * records, which are wrapped as the data of an answer and run through one callback type at a time.
 * The first test covers well-formed answers, including null parts that are allowed. The second
 * runs a table of malformed ones, each of which must give the parse error code and exactly one
 * error line.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "platform/android/java_enum.h"
#include "platform/android/java_list.h"
#include "platform/android/java_map.h"
#include "plenvo-sdk/android/android_progression_callbacks.h"
#include "plenvo-sdk/android/tests/android_fixture.h"
#include "plenvo-sdk/common/pv_log.h"

namespace Plenvo::Games::testing {
namespace {

using platform::android::AndroidObject;
using platform::android::JavaEnum;
using platform::android::JavaList;
using platform::android::JavaMap;

// Records built here all carry the same class name, whatever they stand for, so these tests tell
// them apart by field names and value kinds alone. A field left out of the list is absent, which
// differs from one set to a null JavaValue; both forms are used below.
std::shared_ptr<JavaRecord> Record(std::initializer_list<std::pair<const char*, JavaValue>> fields) {
    auto record = std::make_shared<JavaRecord>("sdk.Record");
    for (const auto& [name, value] : fields) record->Set(name, value);
    return record;
}

// Serves two purposes: a valid stat, and an object of the wrong shape where a list is expected.
std::shared_ptr<JavaRecord> Stat(const char* name, int value) {
    return Record({{"name", JavaValue::Text(name)}, {"value", JavaValue::Int(value)}});
}

// The handle is derived from the ID, so "p2" gets "h-p2" and a mix-up between entries would show.
// The score is a Java long, while position and rank are ints.
std::shared_ptr<JavaRecord> Entry(int position, int rank, std::int64_t score, const char* playerId) {
    return Record({{"position", JavaValue::Int(position)},
                   {"rank", JavaValue::Int(rank)},
                   {"score", JavaValue::Long(score)},
                   {"profile", Object(Record({{"playerId", JavaValue::Text(playerId)},
                                              {"handle", JavaValue::Text(std::string("h-") + playerId)}}))}});
}

// Takes any Java object as the entries, so a test can pass a list, null or something that is not a
// list. The two page flags are set as getter methods, not fields, and have opposite values so that
// swapping them would be noticed.
std::shared_ptr<JavaRecord> Page(std::shared_ptr<AndroidObject> entries) {
    auto page = Record({{"leaderboardEntries", Object(std::move(entries))},
                        {"startCursor", JavaValue::Text("s1")},
                        {"endCursor", JavaValue::Text("e1")}});
    page->SetGetter("getHasPreviousPage", JavaValue::Bool(false));
    page->SetGetter("getHasNextPage", JavaValue::Bool(true));
    return page;
}

std::shared_ptr<JavaRecord> Achievement(const char* name, bool locked) {
    return Record({{"name", JavaValue::Text(name)}, {"isLocked", JavaValue::Bool(locked)}});
}

// Holds just the test world, whose log the tests read. Nothing here starts the SDK layer.
class Converters : public ::testing::Test {
  protected:
    testkit::TestWorld world;
};

TEST_F(Converters, StatsLeaderboardsAchievementsFriendsAndPresenceAreRead) {
    auto stat = Answer<AndroidGetAggregatedStatCallback>(DataAnswer(Object(Stat("kills", 5))));
    ASSERT_FALSE(stat.Error());
    EXPECT_EQ(stat.Data().Name(), "kills");
    EXPECT_EQ(stat.Data().Value(), 5);

    // The two stats share a name but differ in value, 2 and 7, so reading one in place of the
    // other would fail the checks.
    auto submitted = Answer<AndroidSubmitStatCallback>(DataAnswer(Object(Record(
        {{"submittedStat", Object(Stat("kills", 2))}, {"aggregatedStat", Object(Stat("kills", 7))}}))));
    ASSERT_FALSE(submitted.Error());
    EXPECT_EQ(submitted.Data().SubmittedStat()->Value(), 2);
    EXPECT_EQ(submitted.Data().AggregatedStat()->Value(), 7);
    // A null aggregated stat is allowed: the accessor gives an empty value and the submitted stat
    // can still be delivered.
    auto halfSubmitted = Answer<AndroidSubmitStatCallback>(DataAnswer(
        Object(Record({{"submittedStat", Object(Stat("kills", 2))}, {"aggregatedStat", JavaValue()}}))));
    EXPECT_FALSE(halfSubmitted.Data().AggregatedStat());

    // The log is compared as an exact list below, so lines from the stat answers must go first.
    world.log().Clear();
    auto page = Answer<AndroidLeaderboardEntriesCallback>(
        DataAnswer(Object(Page(std::make_shared<JavaList>(std::vector<JavaValue>{
            Object(Entry(0, 1, 900, "p1")), JavaValue(), Object(Entry(1, 2, 800, "p2"))})))));
    ASSERT_FALSE(page.Error());
    ASSERT_EQ(page.Data().LeaderboardEntries().size(), 2u);  // the absent entry is skipped
    EXPECT_EQ(page.Data().LeaderboardEntries()[1].Score(), 800);
    EXPECT_EQ(page.Data().LeaderboardEntries()[1].Profile().Handle(), "h-p2");
    EXPECT_EQ(page.Data().StartCursor(), "s1");
    EXPECT_EQ(page.Data().EndCursor(), "e1");
    EXPECT_FALSE(page.Data().HasMoreBeforeStart());
    EXPECT_TRUE(page.Data().HasMoreAfterEnd());
    // The bracketed numbers count slots of the Java list, not results. The null slot still logs
    // "[1]" but no details, so p2 is logged under "[2]" although it ends up at index 1 of the
    // result. In "rank= 2,(1)" the rank comes first and the position is in brackets.
    EXPECT_EQ(world.log().Messages(engine::LogLevel::Info),
              (std::vector<std::string>{
                  "[0]", "rank= 1,(0), score:900, playerID=" + PvLog::IdDigest("p1") + ", handle=h-p1", "[1]",
                  "[2]", "rank= 2,(1), score:800, playerID=" + PvLog::IdDigest("p2") + ", handle=h-p2"}));
    // Null entries mean an empty page, not a failure. An object that is not a list does fail, as
    // the next test shows.
    auto noEntries = Answer<AndroidLeaderboardEntriesCallback>(DataAnswer(Object(Page(nullptr))));
    EXPECT_TRUE(noEntries.Data().LeaderboardEntries().empty());

    // 1LL << 40 is 1,099,511,627,776, which does not fit in 32 bits. A score cut down to an int on
    // the way would come out as 0.
    auto entry = Answer<AndroidLeaderboardEntryCallback>(DataAnswer(Object(Entry(4, 5, 1LL << 40, "p3"))));
    EXPECT_EQ(entry.Data().Score(), 1LL << 40);
    EXPECT_EQ(entry.Data().Rank(), 5);
    EXPECT_EQ(entry.Data().Position(), 4);
    EXPECT_EQ(entry.Data().Profile().PlayerID(), "p3");

    // The Java field is entryCount, while the C++ accessor is Count().
    auto info = Answer<AndroidLeaderboardInfoCallback>(DataAnswer(
        Object(Record({{"entryCount", JavaValue::Int(12)}, {"name", JavaValue::Text("weekly")}}))));
    EXPECT_EQ(info.Data().Count(), 12);
    EXPECT_EQ(info.Data().Name(), "weekly");

    world.log().Clear();
    // As with leaderboard entries, a null slot is skipped: three slots give two achievements, and
    // "all" moves up to index 1.
    auto achievements = Answer<AndroidGetAchievementsCallback>(
        DataAnswer(Object(std::make_shared<JavaList>(std::vector<JavaValue>{
            Object(Achievement("first", false)), JavaValue(), Object(Achievement("all", true))}))));
    ASSERT_EQ(achievements.Data().size(), 2u);
    EXPECT_FALSE(achievements.Data()[0].IsLocked());
    EXPECT_TRUE(achievements.Data()[1].IsLocked());
    EXPECT_TRUE(world.log().Contains("ToAchievementEntry name: all, isLocked: True"));
    EXPECT_TRUE(world.log().Contains("ToAchievementsResult achievements: "));
    auto unlocked = Answer<AndroidUnlockAchievementCallback>(DataAnswer(Object(Achievement("first", false))));
    EXPECT_EQ(unlocked.Data().Name(), "first");

    auto friends =
        Answer<AndroidGetFriendsCallback>(DataAnswer(Object(std::make_shared<JavaList>(std::vector<JavaValue>{
            Object(Record({{"playerId", JavaValue::Text("f1")}, {"handle", JavaValue::Text("Cy")}}))}))));
    ASSERT_EQ(friends.Data().size(), 1u);
    EXPECT_EQ(friends.Data()[0].Handle(), "Cy");
    EXPECT_TRUE(world.log().Contains("ToFriendsResult friends: "));

    auto error = Record({{"code", JavaValue::Int(-9)}, {"message", JavaValue::Text("hidden")}});
    auto presence =
        Record({{"status", Object(std::make_shared<JavaEnum>("sdk.PresenceStatus", "Offline", 1))},
                {"playerId", JavaValue::Text("p2")}});
    // Entry "a" has no presence field and entry "b" has a null error, so each gives only the side
    // it holds. One player's error stays in that player's entry and does not fail the whole map.
    auto map = std::make_shared<JavaMap>(JavaMap::Entries{
        {JavaValue::Text("a"), Object(Record({{"error", Object(error)}}))},
        {JavaValue::Text("b"), Object(Record({{"error", JavaValue()}, {"presence", Object(presence)}}))}});
    auto presences = Answer<AndroidGetPresenceInfoCallback>(DataAnswer(Object(map)));
    ASSERT_FALSE(presences.Error());
    ASSERT_EQ(presences.Data().size(), 2u);
    EXPECT_EQ(*presences.Data().at("a").Error(), PlenvoError(-9, "hidden"));
    EXPECT_EQ(presences.Data().at("b").PresenceInfo()->Status(), PresenceStatus::Offline);
    EXPECT_EQ(presences.Data().at("b").PresenceInfo()->PlayerID(), "p2");
}

TEST_F(Converters, AnAnswerOfTheWrongShapeFailsWithOneLineAndNeverCrashes) {
    // One expected text serves the whole table, so a failure from each callback type has to
    // contain these words.
    world.log().ExpectError("cannot be read");
    // One malformed answer. The name labels a failure in the test output, and run returns the
    // answer's error, which is empty if the answer was wrongly accepted.
    struct Case {
        const char* name;
        std::function<std::optional<PlenvoError>()> run;
    };
    // Keeps a valid name and varies only the value, so a failure can come from nothing else.
    auto statAs = [](JavaValue value) {
        return Answer<AndroidGetAggregatedStatCallback>(
                   DataAnswer(
                       Object(Record({{"name", JavaValue::Text("kills")}, {"value", std::move(value)}}))))
            .Error();
    };
    auto badList = [](std::shared_ptr<AndroidObject> list) {
        return Answer<AndroidGetAchievementsCallback>(DataAnswer(Object(std::move(list)))).Error();
    };
    // Some of these lambdas hold references to statAs and badList, so the table may be used only
    // inside this test.
    const Case cases[] = {
        {"a stat value as text", [&] { return statAs(JavaValue::Text("5")); }},
        {"a stat without a value", [&] { return statAs(JavaValue()); }},
        {"no stat", [] { return Answer<AndroidGetAggregatedStatCallback>(DataAnswer(JavaValue())).Error(); }},
        {"a size past the list's end",
         [&] {
             // The list holds one element but reports a size of 3. Reading beyond the first must
             // end in a failed answer, not be treated like the null slots that are skipped.
             return badList(
                 std::make_shared<JavaList>(std::vector<JavaValue>{Object(Achievement("a", true))}, 3));
         }},
        {"a list that is not a list", [&] { return badList(Stat("kills", 5)); }},
        {"a locked flag as text",
         [&] {
             // Text is not converted to a flag, just as the text "5" above is not converted to a
             // number.
             return badList(std::make_shared<JavaList>(std::vector<JavaValue>{
                 Object(Record({{"name", JavaValue::Text("a")}, {"isLocked", JavaValue::Text("yes")}}))}));
         }},
        {"an entry without its profile",
         [] {
             // The three numbers are valid and only the profile is null. An entry needs its
             // profile, although a whole entry may be null inside a list.
             return Answer<AndroidLeaderboardEntryCallback>(
                        DataAnswer(Object(Record({{"position", JavaValue::Int(1)},
                                                  {"rank", JavaValue::Int(1)},
                                                  {"score", JavaValue::Long(1)},
                                                  {"profile", JavaValue()}}))))
                 .Error();
         }},
        {"entries that are not a list",
         [] {
             // A stat record stands where the list should be. Only null counts as an empty page.
             return Answer<AndroidLeaderboardEntriesCallback>(DataAnswer(Object(Page(Stat("x", 1))))).Error();
         }},
        {"an unknown presence status",
         [] {
             // The enum object is well formed but its name matches no known status. It must not
             // fall back to some default, and here the bad value fails the whole map, unlike an
             // entry that carries its own error.
             auto presence =
                 Record({{"status", Object(std::make_shared<JavaEnum>("sdk.PresenceStatus", "Away", 5))},
                         {"playerId", JavaValue::Text("p2")}});
             auto map = std::make_shared<JavaMap>(JavaMap::Entries{
                 {JavaValue::Text("b"),
                  Object(Record({{"error", JavaValue()}, {"presence", Object(presence)}}))}});
             return Answer<AndroidGetPresenceInfoCallback>(DataAnswer(Object(map))).Error();
         }},
        {"a presence map key that is not a text",
         [] {
             // The integer key 1 is not turned into the text "1"; the answer fails instead.
             auto map = std::make_shared<JavaMap>(JavaMap::Entries{{JavaValue::Int(1), JavaValue()}});
             return Answer<AndroidGetPresenceInfoCallback>(DataAnswer(Object(map))).Error();
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Cleared for each case, so the count below cannot include a line from an earlier one.
        world.log().Clear();
        const std::optional<PlenvoError> failed = c.run();
        // Has to stop the test here, because the next line dereferences the error. The remaining
        // cases are then not run.
        ASSERT_TRUE(failed);
        EXPECT_EQ(failed->code(), AndroidJavaConverter::kParseErrorCode);
        EXPECT_EQ(world.log().Count(engine::LogLevel::Error), 1);
    }
}

}  // namespace
}  // namespace Plenvo::Games::testing
