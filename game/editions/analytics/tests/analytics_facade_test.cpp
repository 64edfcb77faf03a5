/*
 * Drives the analytics facade and checks which calls reach the recorded analytics service, from
 * set-up through sessions, a stop and a change of player. Facade spawns a GameAnalytics in a test
 * world; the tests then start sessions on its provider, step frames until the scripted
 * initialisation ends, and compare the service's record. The provider and that record are reached
 * through static calls, so order matters: an event posted before the services are ready leaves no
 * line. The closing tests check event-name fixing and the verbose entry text on plain values,
 * without a world.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/game_object.h"
#include "engine/core/object_search.h"
#include "game/editions/analytics/analytics_event_entry.h"
#include "game/editions/analytics/game_analytics.h"
#include "game/editions/analytics/string_extensions.h"
#include "game/editions/analytics/tavik_analytics_provider.h"
#include "game/editions/analytics/tavik_service_initialiser.h"
#include "game/editions/analytics/varrow_analytics_provider.h"
#include "game/editions/analytics/zephlo_provider.h"
#include "game/editions/register_editions_types.h"
#include "platform/analytics/analytics_service.h"
#include "platform/attribution/attribution_sdk.h"
#include "testkit/content_resources.h"
#include "testkit/test_world.h"

namespace {

using platform::analytics::AnalyticsService;
using Lines = std::vector<std::string>;

/// The facade set up on "GlobalComponents", with the services' initialisation taking two frames.
struct Facade {
    // Declared first, so it is built before the content and torn down after it, and the
    // constructor body can already spawn into it.
    testkit::TestWorld world;
    testkit::ContentResources content;  // the shipped attribution settings
    GameAnalytics* analytics = nullptr;

    Facade() {
        RegisterEditionsTypes();
        // The script must be in place before a session asks for the services; its two frames leave
        // a gap in which a test can post too early.
        AnalyticsService::ScriptInitialisation(2);
        analytics = world.Spawn<GameAnalytics>("GlobalComponents");
    }
    static Lines Recorded() {
        Lines out;
        // With position 0, rfind can match only at the start of the line, so this keeps the lines
        // beginning with "recordEvent " in call order and drops the id and initialisation calls.
        for (const std::string& call : AnalyticsService::calls())
            if (call.rfind("recordEvent ", 0) == 0) out.push_back(call);
        return out;
    }
    // Counts by object name: the search finds initialisers under other names too, but for those
    // the comparison adds 0.
    static int Initialisers() {
        std::vector<TavikServiceInitialiser*> found;
        engine::FindObjectsOfType(found);
        int count = 0;
        for (TavikServiceInitialiser* initialiser : found)
            count += initialiser->gameObject()->name == TavikServiceInitialiser::kObjectName;
        return count;
    }
};

// The key and value alternate in the list. It arrives as "levelName=L1": the key's first letter is
// lowered, the value is kept.
void PostLevelComplete() {
    GameAnalytics::LogEventWithVars("levelComplete", {"LevelName", "L1"});
}

TEST(AnalyticsFacade, SetUpMakesBothMembersAndSendsNothingUntilAPlayerIsReady) {
    Facade f;
    auto* provider = dynamic_cast<VarrowAnalyticsProvider*>(GameAnalytics::analyticsProvider());
    ASSERT_NE(provider, nullptr);
    // Asserted, not merely expected, because the next two lines index the list.
    ASSERT_EQ(provider->providers().size(), 2u);
    EXPECT_NE(dynamic_cast<TavikAnalyticsProvider*>(provider->providers()[0].get()), nullptr);
    EXPECT_NE(dynamic_cast<ZephloProvider*>(provider->providers()[1].get()), nullptr);
    EXPECT_TRUE(provider->isInitialised);
    // The empty id of the set-up starts neither member.
    EXPECT_TRUE(AnalyticsService::calls().empty());
    EXPECT_FALSE(platform::attribution::AttributionSdk::initialised());
    PostLevelComplete();

    provider->StartSession("p1");
    // The id reaches the service inside StartSession itself, before any frame has run; the
    // initialiser object begins its work only on the next step.
    EXPECT_EQ(AnalyticsService::externalUserId(), "p1");
    EXPECT_EQ(Facade::Initialisers(), 1);
    PostLevelComplete();  // the services are not ready yet: lost
    f.world.Step();       // the initialiser's start step asks for the services
    // First of the two scripted frames after the request, so the services are still not ready when
    // it ends.
    f.world.Step();
    EXPECT_TRUE(Facade::Recorded().empty());
    f.world.Step();  // ready in this frame
    PostLevelComplete();
    // The whole record is compared, so it also proves that the two earlier posts were lost: of
    // three posts only the last one appears.
    EXPECT_EQ(AnalyticsService::calls(),
              (Lines{"setExternalUserId p1", "initialize", "initialized", "startDataCollection",
                     "recordEvent levelComplete levelName=L1"}));

    // A profile switch stops, then starts: the engine-analytics side keeps sending until the new id,
    // which the same call sets at once; a later player only changes the id and starts collection again.
    AnalyticsService::ClearRecord();
    GameAnalytics::Stop();
    EXPECT_TRUE(AnalyticsService::calls().empty());
    provider->StartSession("p2");
    EXPECT_EQ(AnalyticsService::calls(), (Lines{"setExternalUserId p2", "startDataCollection"}));
    EXPECT_EQ(Facade::Initialisers(), 1);
}

TEST(AnalyticsFacade, AFailedInitialisationStillTurnsTheProviderReady) {
    Facade f;
    // Replaces the fixture's script before the session starts: one frame, then the error
    // "offline". One step asks and the next answers, hence the two steps below.
    AnalyticsService::ScriptInitialisation(1, "offline");
    GameAnalytics::analyticsProvider()->StartSession("p1");
    f.world.Step(2);
    PostLevelComplete();
    EXPECT_EQ(Facade::Recorded(), (Lines{"recordEvent levelComplete levelName=L1"}));
}

TEST(AnalyticsFacade, TwoStartsBeforeReadinessMakeTwoInitialisersEachRunningItsCallback) {
    Facade f;
    GameAnalytics::analyticsProvider()->StartSession("p1");
    // No frame has run since the first start, so the services are not ready and even the same id
    // makes a second initialiser.
    GameAnalytics::analyticsProvider()->StartSession("p1");
    EXPECT_EQ(Facade::Initialisers(), 2);
    // One step for the request and two for the scripted initialisation.
    f.world.Step(3);
    int collections = 0;
    for (const std::string& call : AnalyticsService::calls()) collections += call == "startDataCollection";
    EXPECT_EQ(collections, 2);

    // A completed initialiser answers at once.
    auto* initialiser = engine::GameObject::Find(TavikServiceInitialiser::kObjectName)
                            ->GetComponent<TavikServiceInitialiser>();
    ASSERT_TRUE(initialiser->Completed());
    bool called = false;
    // The callback has to run inside this call, since no frame is stepped before the check.
    initialiser->ReturnWhenReady([&] { called = true; });
    EXPECT_TRUE(called);
}

TEST(AnalyticsFacade, EmptyNamesAndEmptyParameterArraysSendNothingAndValuesAreKept) {
    Facade f;
    GameAnalytics::analyticsProvider()->StartSession("p1");
    f.world.Step(3);
    GameAnalytics::LogEvent("");
    // An empty array drops the event altogether, whereas LogEvent, which takes no array, sends the
    // bare name.
    GameAnalytics::LogEventWithVars("chunkComplete", {});
    GameAnalytics::LogEvent("ResetPlayerProgress");
    // Only the key is rewritten: "Page.Url" becomes page_Url, while the value keeps its capitals,
    // dots and dash.
    GameAnalytics::LogEventWithVars("visitPage", {"Page.Url", "https://Example.org/a-b.C"});
    EXPECT_EQ(Facade::Recorded(), (Lines{"recordEvent resetPlayerProgress",
                                         "recordEvent visitPage page_Url=https://Example.org/a-b.C"}));
}

TEST(AnalyticsFacade, EventsBeforeTheSetUpOrWithoutAProviderAreLost) {
    // A bare world with no GameAnalytics in it, so the provider slot is null and both static calls
    // must simply return.
    testkit::TestWorld world;
    PostLevelComplete();
    GameAnalytics::Stop();
    EXPECT_EQ(GameAnalytics::analyticsProvider(), nullptr);
    EXPECT_TRUE(AnalyticsService::calls().empty());
}

// The first character is lowered if it is a letter, also a non-ASCII one, and is otherwise left
// alone; after it each '.' and '-' becomes '_'. So ".a." gives ".a_": the leading dot stays and
// the last one changes. Later capitals are kept, as in "isAudioOn".
TEST(StringExtensions, FixEventNameForTA) {
    const struct {
        const char* in;
        const char* out;
    } cases[] = {{"IsAudioOn", "isAudioOn"},
                 {"a.b-c.d", "a_b_c_d"},
                 {"X", "x"},
                 {"-x.y", "-x_y"},
                 {".a.", ".a_"},
                 {"Über.Ab", "über_Ab"},
                 {"", ""}};
    for (const auto& c : cases) EXPECT_EQ(StringExtensions::FixEventNameForTA(c.in), c.out) << c.in;
}

TEST(AnalyticsEventEntry, ToStringVerboseNamesTheFourFieldsInOrder) {
    // The fields are filled in the order id, name, scene, event, but the text puts the event name
    // first, so "E" moves to the front.
    const AnalyticsEventEntry entry{"I", "N", "S", "E"};
    EXPECT_EQ(entry.ToStringVerbose(),
              "AnalyticsEventEntry\n\teventName: E\n\ttriggerId: I\n\ttriggerName: N\n\tscene: S");
}

}  // namespace
